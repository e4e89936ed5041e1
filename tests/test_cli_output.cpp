// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// What nivo-darura-cli prints on stdout, byte for byte, in each format:
// the fields a device reported and no others, units lined up in tables,
// CSV quoted where needed, and nothing a device sent reaches a terminal
// as a control character.
#include <QtTest>

#include "cli/output.h"

namespace {
// A discovered corvanta unit. Its local address shows up as local_address in JSON and CSV but not
// in the table rows.
DeviceRecord corvantaUnit()
{
    DeviceRecord unit;
    unit.address = QHostAddress(QStringLiteral("10.77.0.30"));
    unit.localAddress = QHostAddress(QStringLiteral("10.77.0.1"));
    unit.mac = QByteArray::fromHex("a1b2c3d4e5f6");
    // The 16-byte name field is padded with NUL bytes, and the expected outputs show only "SER-1".
    unit.nameField = QByteArray("SER-1").leftJustified(16, '\0');
    return unit;
}

// A vortelan board that reports hostname, type, serial id, mask and gateway but no MAC. In the
// expected rows its serial id gives it the role "main".
DeviceRecord board()
{
    DeviceRecord board;
    board.address = QHostAddress(QStringLiteral("10.77.0.10"));
    board.hostname = QStringLiteral("ast3-kvm1");
    board.type = QStringLiteral("RX");
    board.serialId = QStringLiteral("BRD10010");
    board.netmask = QStringLiteral("255.255.255.0");
    board.gateway = QStringLiteral("10.77.0.254");
    return board;
}

// A record with only an address, so its telvo line holds just the family and the address. The
// table line ends right after the address, with no padding.
DeviceRecord probeDevice()
{
    DeviceRecord device;
    device.address = QHostAddress(QStringLiteral("10.77.0.20"));
    return device;
}

// Settings as a unit reports them. In the expected outputs, ipModeFlag "80" shows as dhcp no,
// while "00" shows as dhcp yes in a later test.
hexproto::UnitSettings settings()
{
    hexproto::UnitSettings s;
    s.network.ipModeFlag = QStringLiteral("80");
    s.network.address = QStringLiteral("10.77.0.30");
    s.network.subnetMask = QStringLiteral("255.255.255.0");
    s.network.gateway = QStringLiteral("10.77.0.254");
    // Record bytes that no field of the protocol defines: never shown.
    s.name = QByteArray(16, '\0');
    // Zeroed like the name: the settings output takes its MAC from the discovery record, so these
    // bytes must never appear.
    s.mac = QByteArray(6, '\0');
    s.baudRate = BaudRate::Bps115200;
    s.flowControl = FlowControl::Rs485;
    // The digit 3 prints as "3 (TCP Server)" in the table and as the plain number 3 in JSON and
    // CSV.
    s.workModeDigit = 3;
    return s;
}

// Builds the full discover output: the header, then one line per device. families is indexed
// alongside devices, so both lists must have the same length.
QString lines(OutputFormat format, const QList<DeviceRecord> &devices, const QStringList &families)
{
    QString text = output::deviceHeader(format);
    for (int i = 0; i < devices.size(); ++i) {
        output::Fields fields = output::deviceFields(families.at(i), devices.at(i));
        // Boards pair: their role, and the partner the search listed.
        if (families.at(i) == QLatin1String("vortelan"))
            output::addBoardFields(fields, devices.at(i), QStringLiteral("10.77.0.40"));
        text += output::deviceLine(format, fields);
    }
    return text;
}

// The order matches the three devices that discoveredDevices passes to lines.
const QStringList kFamilyKeys{"corvanta", "vortelan", "telvo"};
}

class TestCliOutput : public QObject
{
    Q_OBJECT

private slots:
    // The table pads each column to a fixed width, e.g. FAMILY to 10 so "corvanta" gets two
    // spaces, and trims the trailing blanks of each line. It leaves out mask, gateway and
    // local_address. JSON carries only the keys a device has values for, while CSV keeps all
    // twelve columns with empty cells.
    void discoveredDevices_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QString>("text");

        QTest::newRow("table")
            << OutputFormat::Table
            << "FAMILY    ADDRESS          MAC                NAME              TYPE  SERIAL ID   ROLE       "
               "PAIRED WITH\n"
               "corvanta  10.77.0.30       a1:b2:c3:d4:e5:f6  SER-1\n"
               "vortelan  10.77.0.10                          ast3-kvm1         RX    BRD10010    main       "
               "10.77.0.40\n"
               "telvo     10.77.0.20\n";
        QTest::newRow("json") << OutputFormat::Json
                              << "{\"family\":\"corvanta\",\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\","
                                 "\"name\":\"SER-1\",\"local_address\":\"10.77.0.1\"}\n"
                                 "{\"family\":\"vortelan\",\"address\":\"10.77.0.10\",\"hostname\":\"ast3-kvm1\","
                                 "\"type\":\"RX\",\"serial_id\":\"BRD10010\",\"mask\":\"255.255.255.0\","
                                 "\"gateway\":\"10.77.0.254\",\"role\":\"main\",\"paired_with\":\"10.77.0.40\"}\n"
                                 "{\"family\":\"telvo\",\"address\":\"10.77.0.20\"}\n";
        QTest::newRow("csv")
            << OutputFormat::Csv
            << "family,address,mac,name,hostname,type,serial_id,mask,gateway,local_address,role,paired_with\n"
               "corvanta,10.77.0.30,a1:b2:c3:d4:e5:f6,SER-1,,,,,,10.77.0.1,,\n"
               "vortelan,10.77.0.10,,,ast3-kvm1,RX,BRD10010,255.255.255.0,10.77.0.254,,main,10.77.0.40\n"
               "telvo,10.77.0.20,,,,,,,,,,\n";
    }

    // The whole text is compared, header included, so column order and padding are checked byte
    // for byte.
    void discoveredDevices()
    {
        QFETCH(OutputFormat, format);
        QFETCH(QString, text);
        QCOMPARE(lines(format, {corvantaUnit(), board(), probeDevice()}, kFamilyKeys), text);
    }

    // A board's role is its serial id's role digit; a board that reported
    // no serial id gets no role at all.
    void aBoardsRoleIsItsSerialIdsRoleDigit_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("role");
        // These rows differ in their fourth character: 1 gives main, 2 gives secondary, and 9
        // gives none.
        QTest::newRow("main") << "BRD10012"
                              << "main";
        QTest::newRow("secondary") << "BTD20012"
                                   << "secondary";
        QTest::newRow("other digit") << "BRS90012"
                                     << "none";
        // "BRS" has no fourth character, so the role is "none" rather than missing.
        QTest::newRow("too short") << "BRS"
                                   << "none";
        QTest::newRow("no serial id") << ""
                                      << "";
    }

    // The board has an empty partner, so no paired_with key appears. The role is read back from
    // the JSON line, and the key must be absent exactly when the expected role is empty.
    void aBoardsRoleIsItsSerialIdsRoleDigit()
    {
        QFETCH(QString, serial);
        QFETCH(QString, role);
        DeviceRecord listed = board();
        listed.serialId = serial;
        output::Fields fields = output::deviceFields(QStringLiteral("vortelan"), listed);
        output::addBoardFields(fields, listed, QString());
        const QJsonObject json
            = QJsonDocument::fromJson(output::deviceLine(OutputFormat::Json, fields).toUtf8()).object();
        QCOMPARE(json.value(QLatin1String("role")).toString(), role);
        QCOMPARE(json.contains(QLatin1String("role")), !role.isEmpty());
        QVERIFY(!json.contains(QLatin1String("paired_with")));
    }

    // A name field of only NUL bytes still yields "name":"" and does not drop the key, unlike
    // fields a device did not report.
    void aUnitWithAnEmptyNameStillHasTheField()
    {
        DeviceRecord unit = corvantaUnit();
        unit.nameField = QByteArray(16, '\0');
        QCOMPARE(output::deviceLine(OutputFormat::Json, output::deviceFields(QStringLiteral("corvanta"), unit)),
                 QStringLiteral("{\"family\":\"corvanta\",\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\","
                                "\"name\":\"\",\"local_address\":\"10.77.0.1\"}\n"));
    }

    void whatADeviceSentIsNeverAControlCharacter()
    {
        DeviceRecord unit = corvantaUnit();
        unit.nameField = QByteArray("\x1b]2;owned\x07x").leftJustified(16, '\0');
        const output::Fields fields = output::deviceFields(QStringLiteral("corvanta"), unit);
        const QString table = output::deviceLine(OutputFormat::Table, fields);
        const QString csv = output::deviceLine(OutputFormat::Csv, fields);
        const QString json = output::deviceLine(OutputFormat::Json, fields);
        for (const QString &text : {table, csv, json}) {
            // The loop stops before the last character, which is the line's own newline and is
            // itself a control character.
            for (int i = 0; i + 1 < text.size(); ++i)
                QVERIFY2(text.at(i).category() != QChar::Other_Control, qPrintable(text));
        }
        QVERIFY(table.contains(QStringLiteral("\ufffd]2;owned\ufffdx")));
        QVERIFY(csv.contains(QStringLiteral(",\ufffd]2;owned\ufffdx,")));
        QVERIFY(json.contains(QStringLiteral("\"name\":\"\\u001b]2;owned\\u0007x\"")));
    }

    // A device's text reaches a spreadsheet as text, and a terminal as
    // what it says: nothing in it runs, reorders or hides.
    void spreadsheetAndTerminalSafeText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("csv");
        // In CSV, a value starting with =, +, - or @ gets a leading apostrophe so a spreadsheet
        // reads it as text. The table shows it unchanged.
        QTest::newRow("formula") << "=HYPERLINK(1)"
                                 << "=HYPERLINK(1)"
                                 << "'=HYPERLINK(1)";
        QTest::newRow("plus") << "+1+2"
                              << "+1+2"
                              << "'+1+2";
        QTest::newRow("minus") << "-2"
                               << "-2"
                               << "'-2";
        QTest::newRow("at") << "@SUM(1)"
                            << "@SUM(1)"
                            << "'@SUM(1)";
        // A leading tab or carriage return becomes U+FFFD, and in CSV that value still gets the
        // apostrophe.
        QTest::newRow("tab") << "\t=1"
                             << "\ufffd=1"
                             << "'\ufffd=1";
        QTest::newRow("carriage return") << "\r=1"
                                         << "\ufffd=1"
                                         << "'\ufffd=1";
        // Bidirectional overrides, zero-width characters, isolates and tag characters are replaced
        // by U+FFFD in both table and CSV. They are not at the start of the value, so no
        // apostrophe is added.
        QTest::newRow("right-to-left override") << "ab\u202ecd"
                                                << "ab\ufffdcd"
                                                << "ab\ufffdcd";
        QTest::newRow("zero width and isolate") << "a\u200bb\u2067c"
                                                << "a\ufffdb\ufffdc"
                                                << "a\ufffdb\ufffdc";
        // U+E0041 lies outside the Basic Multilingual Plane, so it is a surrogate pair in QString,
        // yet it becomes a single U+FFFD.
        QTest::newRow("tag") << QString::fromUtf8("a\U000E0041") << "a\ufffd"
                             << "a\ufffd";
        QTest::newRow("plain") << "Rack-1"
                               << "Rack-1"
                               << "Rack-1";
    }

    // The expected table line pads the expected name to 16 characters and then trims the blanks
    // before the newline, matching how real table rows end.
    void spreadsheetAndTerminalSafeText()
    {
        QFETCH(QString, name);
        QFETCH(QString, table);
        QFETCH(QString, csv);
        DeviceRecord unit = corvantaUnit();
        unit.nameField = name.toUtf8().leftJustified(16, '\0');
        const output::Fields fields = output::deviceFields(QStringLiteral("corvanta"), unit);
        QCOMPARE(output::deviceLine(OutputFormat::Table, fields),
                 QStringLiteral("corvanta  10.77.0.30       a1:b2:c3:d4:e5:f6  %1\n")
                     .arg(table.leftJustified(16))
                     .replace(QRegularExpression(" +\n"), "\n"));
        QCOMPARE(output::deviceLine(OutputFormat::Csv, fields),
                 QStringLiteral("corvanta,10.77.0.30,a1:b2:c3:d4:e5:f6,%1,,,,,,10.77.0.1,,\n").arg(csv));
        // JSON is for programs: the text exactly.
        const QString json = output::deviceLine(OutputFormat::Json, fields);
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(object.value(QStringLiteral("name")).toString(), name);
    }

    // Line-based tools end a line at U+0085, U+2028 and U+2029; a JSON
    // record must stay on its line, and still read back exactly.
    void jsonRecordsStayOnTheirLine()
    {
        // The name takes 12 UTF-8 bytes, so it fits the 16-byte field: three ASCII letters of one
        // byte, two characters of three bytes, one of two bytes, and the final "d".
        DeviceRecord unit = corvantaUnit();
        const QString name = QString::fromUtf8("a\u2028b\u2029c\u0085d");
        unit.nameField = name.toUtf8().leftJustified(16, '\0');
        const QString json
            = output::deviceLine(OutputFormat::Json, output::deviceFields(QStringLiteral("corvanta"), unit));
        QVERIFY2(json.contains(QLatin1String("\"name\":\"a\\u2028b\\u2029c\\u0085d\"")), qPrintable(json));
        for (QChar c : {QChar(0x2028), QChar(0x2029), QChar(0x0085)})
            QVERIFY(!json.contains(c));
        QCOMPARE(QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("name")).toString(), name);
    }

    void unitSettings_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QString>("text");

        // The key column is 11 wide, from "work_mode" plus two spaces. The name's comma and quotes
        // print as they are here.
        QTest::newRow("table") << OutputFormat::Table
                               << "address    10.77.0.30\n"
                                  "mac        a1:b2:c3:d4:e5:f6\n"
                                  "name       Hall, \"east\"\n"
                                  "dhcp       no\n"
                                  "ip         10.77.0.30\n"
                                  "mask       255.255.255.0\n"
                                  "gateway    10.77.0.254\n"
                                  "baud       115200\n"
                                  "flow       rs485\n"
                                  "work_mode  3 (TCP Server)\n";
        // JSON escapes the quotes with backslashes and writes dhcp as a boolean and baud and
        // work_mode as numbers.
        QTest::newRow("json")
            << OutputFormat::Json
            << "{\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\",\"name\":\"Hall, \\\"east\\\"\","
               "\"dhcp\":false,\"ip\":\"10.77.0.30\",\"mask\":\"255.255.255.0\","
               "\"gateway\":\"10.77.0.254\",\"baud\":115200,\"flow\":\"rs485\",\"work_mode\":3}\n";
        // CSV wraps the name in quotes because it holds a comma, and doubles each quote inside it.
        QTest::newRow("csv") << OutputFormat::Csv
                             << "address,mac,name,dhcp,ip,mask,gateway,baud,flow,work_mode\n"
                                "10.77.0.30,a1:b2:c3:d4:e5:f6,\"Hall, \"\"east\"\"\",false,10.77.0.30,255.255.255.0,"
                                "10.77.0.254,115200,rs485,3\n";
    }

    void unitSettings()
    {
        QFETCH(OutputFormat, format);
        QFETCH(QString, text);
        // The unit's MAC and name are those of its discovery reply.
        DeviceRecord unit = corvantaUnit();
        unit.nameField = QByteArray("Hall, \"east\"").leftJustified(16, '\0');
        QCOMPARE(output::settingsText(format, output::settingsFields(unit, settings())), text);
    }

    // With flag "00", dhcp shows yes. Work mode digit 7 is labelled in the table as one the
    // program does not write, while JSON still gives the raw 7.
    void settingsOfADhcpUnitInAWorkModeTheWindowDoesNotOffer()
    {
        hexproto::UnitSettings s = settings();
        s.network.ipModeFlag = QStringLiteral("00");
        s.baudRate = BaudRate::Bps9600;
        s.flowControl = FlowControl::None;
        s.workModeDigit = 7;
        const QString table = output::settingsText(OutputFormat::Table, output::settingsFields(corvantaUnit(), s));
        QVERIFY(table.contains(QLatin1String("dhcp       yes\n")));
        QVERIFY(table.contains(QLatin1String("baud       9600\n")));
        QVERIFY(table.contains(QLatin1String("flow       none\n")));
        QVERIFY(table.contains(QLatin1String("work_mode  7 (not one the program writes)\n")));
        const QString json = output::settingsText(OutputFormat::Json, output::settingsFields(corvantaUnit(), s));
        QVERIFY(json.contains(QLatin1String("\"dhcp\":true")));
        QVERIFY(json.contains(QLatin1String("\"work_mode\":7}")));
    }

    void results_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QString>("text");

        // The UNIT column is the given width plus two: 17 + 2 = 19. A successful row ends after
        // "done", with no details.
        QTest::newRow("table") << OutputFormat::Table
                               << "UNIT               RESULT   DETAILS\n"
                                  "10.77.0.30         done\n"
                                  "a1:b2:c3:d4:e5:f7  failed   Bad credentials\n";
        QTest::newRow("json")
            << OutputFormat::Json
            << "{\"unit\":\"10.77.0.30\",\"result\":\"done\"}\n"
               "{\"unit\":\"a1:b2:c3:d4:e5:f7\",\"result\":\"failed\",\"error\":\"Bad credentials\"}\n";
        // CSV always keeps the error column, empty for a success, while JSON adds the error key
        // only when there is one.
        QTest::newRow("csv") << OutputFormat::Csv
                             << "unit,result,error\n"
                                "10.77.0.30,done,\n"
                                "a1:b2:c3:d4:e5:f7,failed,Bad credentials\n";
    }

    void results()
    {
        QFETCH(OutputFormat, format);
        QFETCH(QString, text);
        output::UnitResult done;
        done.unit = QStringLiteral("10.77.0.30");
        output::UnitResult refused;
        refused.unit = QStringLiteral("a1:b2:c3:d4:e5:f7");
        refused.ok = false;
        refused.error = Message::same(QStringLiteral("Bad credentials"));
        // The caller supplies the unit column width, here the longer unit's 17 characters. done
        // keeps the default ok, which prints as "done".
        const int width = int(refused.unit.size());
        QCOMPARE(output::resultHeader(format, false, width) + output::resultLine(format, false, done, width)
                     + output::resultLine(format, false, refused, width),
                 text);
    }

    void dryRunResults_data()
    {
        QTest::addColumn<OutputFormat>("format");
        QTest::addColumn<QString>("text");

        // The false flag used elsewhere selects the plain result layout, and true selects this
        // dry-run layout. Width 12 is the length of each unit string, giving a UNIT column of 14.
        QTest::newRow("table")
            << OutputFormat::Table
            << "UNIT          RESULT   DETAILS\n"
               "a1b2c3d4e5f6  planned  dhcp=false ip=10.0.0.5 name=Lab-1 baud=9600 flow=none work_mode=0\n"
               "a1b2c3d4e5f7  failed   No such device\n";
        // JSON merges the writes into the record with their types kept: false as a boolean and
        // 9600 and 0 as numbers.
        QTest::newRow("json") << OutputFormat::Json
                              << "{\"unit\":\"a1b2c3d4e5f6\",\"result\":\"planned\",\"dhcp\":false,\"ip\":\"10.0.0.5\","
                                 "\"name\":\"Lab-1\",\"baud\":9600,\"flow\":\"none\",\"work_mode\":0}\n"
                                 "{\"unit\":\"a1b2c3d4e5f7\",\"result\":\"failed\",\"error\":\"No such device\"}\n";
        // CSV has a fixed column for each write in its own order, with name after gateway. Writes
        // that are not given, like mask and gateway, and every write on a failed row, stay empty.
        QTest::newRow("csv") << OutputFormat::Csv
                             << "unit,result,error,dhcp,ip,mask,gateway,name,baud,flow,work_mode\n"
                                "a1b2c3d4e5f6,planned,,false,10.0.0.5,,,Lab-1,9600,none,0\n"
                                "a1b2c3d4e5f7,failed,No such device,,,,,,,,\n";
    }

    void dryRunResults()
    {
        QFETCH(OutputFormat, format);
        QFETCH(QString, text);
        output::UnitResult planned;
        planned.unit = QStringLiteral("a1b2c3d4e5f6");
        planned.planned = true;
        planned.writes = {{"dhcp", false}, {"ip", "10.0.0.5"}, {"name", "Lab-1"},
                          {"baud", 9600},  {"flow", "none"},   {"work_mode", 0}};
        output::UnitResult missing;
        missing.unit = QStringLiteral("a1b2c3d4e5f7");
        missing.ok = false;
        missing.error = Message::same(QStringLiteral("No such device"));
        QCOMPARE(output::resultHeader(format, true, 12) + output::resultLine(format, true, planned, 12)
                     + output::resultLine(format, true, missing, 12),
                 text);
    }
};

QTEST_GUILESS_MAIN(TestCliOutput)
#include "test_cli_output.moc"
