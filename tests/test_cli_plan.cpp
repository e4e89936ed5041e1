// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Provisioning plans: CSV with a `mac` column and any of the settings
// columns; an empty cell leaves the setting alone; every error names its
// line and column.
#include <QtTest>

#include "cli/plan.h"

// Checks parsePlan on CSV bytes held in memory. Each slot feeds it one plan and compares the rows,
// the line each row came from, the parsed changes, or the exact text of each problem it reports.
class TestCliPlan : public QObject
{
    Q_OBJECT

private slots:
    // One plan that uses every settings column and three MAC notations, to check that each cell
    // reaches the matching field of UnitChanges.
    void everyColumn()
    {
        // The header is written as "MAC" and " ip " and still parses, so header names are matched
        // without regard to case or surrounding spaces. The lines end in CRLF. The three rows
        // write their MACs with colons, as bare upper-case hex, and with dashes.
        const PlanResult result = parsePlan("MAC, ip ,mask,gateway,dhcp,name,baud,flow,work_mode\r\n"
                                            "a1:b2:c3:d4:e5:f6,10.0.0.5,255.255.255.0,10.0.0.1,,Lab-1,9600,RS485,3\r\n"
                                            "A1B2C3D4E5F7,,,,yes,,115200,,\r\n"
                                            "a1-b2-c3-d4-e5-f8,,,,,\"Hall, \"\"east\"\"\",,,\r\n");
        // QVERIFY2 prints the parser's own error text if the plan is refused, so a failure here
        // says which cell was rejected.
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QList<PlanRow> &rows = result.plan.rows;
        QCOMPARE(rows.size(), 3);

        QCOMPARE(rows[0].line, 2);
        // unit.text keeps the MAC exactly as the cell spelled it. unit.mac holds the six parsed
        // bytes, and toHex prints them in lower case whatever case the cell used.
        QCOMPARE(rows[0].unit.text, QStringLiteral("a1:b2:c3:d4:e5:f6"));
        QCOMPARE(rows[0].unit.mac.toHex(), QByteArray("a1b2c3d4e5f6"));
        const UnitChanges &first = rows[0].changes;
        // An ip cell with an empty dhcp cell is enough for Static addressing. The mask and gateway
        // cells fill the other two fields.
        QCOMPARE(first.addressing.mode, Addressing::Mode::Static);
        QCOMPARE(first.addressing.address, QStringLiteral("10.0.0.5"));
        QCOMPARE(first.addressing.mask, QStringLiteral("255.255.255.0"));
        QCOMPARE(first.addressing.gateway, QStringLiteral("10.0.0.1"));
        QCOMPARE(first.name, std::optional<QString>(QStringLiteral("Lab-1")));
        QCOMPARE(first.baudRate, std::optional<BaudRate>(BaudRate::Bps9600));
        QCOMPARE(first.flowControl, std::optional<FlowControl>(FlowControl::Rs485));
        // The work_mode cell "3" gives TcpServer. workModesByNumberOrName shows the same digit
        // accepted in the "3 (TCP Server)" form.
        QCOMPARE(first.workMode, std::optional<WorkMode>(WorkMode::TcpServer));

        // Empty cells: unchanged.
        const UnitChanges &second = rows[1].changes;
        // dhcp "yes" gives Dhcp mode even though every address cell on the row is empty.
        QCOMPARE(second.addressing.mode, Addressing::Mode::Dhcp);
        // An empty cell leaves its optional disengaged, so the unit's current value for that
        // setting is kept.
        QVERIFY(!second.name && !second.flowControl && !second.workMode);
        QCOMPARE(second.baudRate, std::optional<BaudRate>(BaudRate::Bps115200));

        const UnitChanges &third = rows[2].changes;
        // With no ip, mask, gateway or dhcp cell, addressing stays at Mode::None rather than
        // becoming Static or Dhcp.
        QCOMPARE(third.addressing.mode, Addressing::Mode::None);
        // CSV quoting: the quoted cell keeps its comma, and each doubled quote inside it becomes a
        // single quote character.
        QCOMPARE(third.name, std::optional<QString>(QStringLiteral("Hall, \"east\"")));
        // The row has no baud, flow or work_mode cell, so nothing on the serial side is due to
        // change.
        QVERIFY(!third.changesSerialPort());
    }

    // Each row gives a plan layout, the number of rows it should yield, and the line number the
    // last row should report.
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastLine");

        QTest::newRow("mac only") << QByteArray("mac\na1b2c3d4e5f6\n") << 1 << 2;
        QTest::newRow("no final line end") << QByteArray("mac,name\na1b2c3d4e5f6,x") << 1 << 2;
        QTest::newRow("blank lines") << QByteArray("\nmac,name\n\na1b2c3d4e5f6,x\n\n") << 1 << 4;
        // The UTF-8 byte-order mark in front of the header is dropped, so the first column is
        // still read as "mac".
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfmac\na1b2c3d4e5f6\n") << 1 << 2;
        // A row shorter than the header is accepted, and its missing cells are read as empty.
        QTest::newRow("fewer cells than columns") << QByteArray("mac,name,baud\na1b2c3d4e5f6\n") << 1 << 2;
        QTest::newRow("quoted cells") << QByteArray("mac,name\n\"a1b2c3d4e5f6\",\"x, y\"\na1b2c3d4e5f7,z\n") << 2 << 3;
        // Spreadsheets export an empty row as commas only.
        QTest::newRow("comma-only lines")
            << QByteArray("mac,ip,name\n,,\na1b2c3d4e5f6,,x\n , ,\r\na1b2c3d4e5f7,,z\n,,\n") << 2 << 5;
    }

    // Compares only the row count and the last row's line. The cell contents are covered by the
    // other slots.
    void layouts()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, rows);
        QFETCH(int, lastLine);
        const PlanResult result = parsePlan(csv);
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.plan.rows.size(), rows);
        QCOMPARE(result.plan.rows.last().line, lastLine);
    }

    // The mac column does not have to come first, and a dhcp "no" cell with no address cells is
    // enough to give Static mode.
    void staticWithoutAddress()
    {
        // "dhcp no" alone: static, at the addresses the unit holds.
        const PlanResult result = parsePlan("dhcp,mac\nno,a1b2c3d4e5f6\n");
        QVERIFY(result.ok());
        QCOMPARE(result.plan.rows[0].changes.addressing.mode, Addressing::Mode::Static);
        // The address stays empty rather than being invented. An empty address is what stands for
        // the unit's current address here.
        QVERIFY(result.plan.rows[0].changes.addressing.address.isEmpty());
    }

    // What show --format csv prints is read back as it stands.
    void showsCsvIsAPlan()
    {
        // Parses the CSV header that show prints, including its leading address column. dhcp is
        // given as "false"/"true" and flow as a word ("hardware", "none"), both forms that show
        // uses, and both are accepted here.
        const PlanResult result = parsePlan(
            "address,mac,name,dhcp,ip,mask,gateway,baud,flow,work_mode\n"
            "10.77.0.30,a1:b2:c3:d4:e5:f6,BENCH-07,false,10.77.0.30,255.255.255.0,10.77.0.254,115200,hardware,2\n"
            "10.77.0.31,a1:b2:c3:d4:e5:f7,'=SUM(1),true,10.77.0.31,255.255.255.0,10.77.9.9,9600,none,7\n");
        QVERIFY2(result.ok(), qPrintable(result.error));
        const UnitChanges &onStatic = result.plan.rows[0].changes;
        QCOMPARE(onStatic.addressing.mode, Addressing::Mode::Static);
        QCOMPARE(onStatic.addressing.address, QStringLiteral("10.77.0.30"));
        // The work_mode digit 2 maps to UdpServer.
        QCOMPARE(onStatic.workMode, std::optional<WorkMode>(WorkMode::UdpServer));
        // On DHCP the address cells are what the unit was given, not asked
        // for (this gateway is outside the subnet, and no problem).
        const UnitChanges &onDhcp = result.plan.rows[1].changes;
        // With dhcp "true", the ip, mask and gateway cells are read but not kept as requested
        // values.
        QCOMPARE(onDhcp.addressing.mode, Addressing::Mode::Dhcp);
        QVERIFY(onDhcp.addressing.address.isEmpty() && onDhcp.addressing.gateway.isEmpty());
        // The spreadsheet guard is taken off; a digit no mode has is kept.
        QCOMPARE(onDhcp.name, std::optional<QString>(QStringLiteral("=SUM(1)")));
        QVERIFY(!onDhcp.workMode);
        // The digit 7 matches no WorkMode. Instead of being refused, it goes to heldWorkModeDigit
        // and workMode stays empty. Compare the "two-digit work mode" row in errors_data, where
        // "12" is refused.
        QCOMPARE(onDhcp.heldWorkModeDigit, std::optional<int>(7));
    }

    // Each row pairs a work_mode cell with the WorkMode number it should give.
    void workModesByNumberOrName_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("mode");
        QTest::newRow("number") << "4" << 4;
        // Names are accepted as well as digits: "TCP Client" gives 1.
        QTest::newRow("name") << "TCP Client" << 1;
        QTest::newRow("name in another case") << "udp server" << 2;
        // The "digit (name)" text that show's table prints is read back as that digit.
        QTest::newRow("as show's table prints it") << "3 (TCP Server)" << 3;
    }

    void workModesByNumberOrName()
    {
        QFETCH(QString, cell);
        QFETCH(int, mode);
        // Builds a two-column plan around the cell. The QString is turned into UTF-8 so it can be
        // joined to the byte literal.
        const PlanResult result = parsePlan("mac,work_mode\na1b2c3d4e5f6," + cell.toUtf8() + "\n");
        QVERIFY2(result.ok(), qPrintable(result.error));
        // WorkMode(mode) turns the expected int into the enum so it compares directly with the
        // parsed optional.
        QCOMPARE(result.plan.rows[0].changes.workMode, std::optional<WorkMode>(WorkMode(mode)));
    }

    // Every problem of a plan is found in one reading, each at its cell.
    void everyProblemAtOnce()
    {
        const PlanResult result = parsePlan("mac,colour,ip,baud\n"
                                            "a1b2c3d4e5f6,red,10.0.0.300,4800\n"
                                            "a1b2c3d4e5f7,,10.0.0.5,9600\n"
                                            ",,,\n"
                                            "a1b2c3d4e5f8,,,9600\n"
                                            "A1B2C3D4E5F6,,,\n");
        QStringList texts;
        for (const PlanProblem &problem : result.plan.problems)
            texts << problem.text().local;
        // The unknown-column message lists every accepted column name, in the order the plan
        // reports them.
        QCOMPARE(texts,
                 (QStringList{"line 1, column 2: unknown column 'colour' (the plan takes "
                              "address,mac,ip,mask,gateway,dhcp,name,baud,flow,work_mode)",
                              "line 2, column 3 (ip): '10.0.0.300' is not an IPv4 address",
                              "line 2, column 4 (baud): '4800' is no baud rate (9600 or 115200)",
                              "line 6: a1:b2:c3:d4:e5:f6 is planned on line 2 already"}));
        QCOMPARE(result.plan.problems[1].line, 2);
        QCOMPARE(result.plan.problems[1].column, 3);
        QCOMPARE(result.plan.problems[1].field, QStringLiteral("ip"));
        // result.error carries the first problem's text, so callers that read only error still see
        // the earliest problem.
        QCOMPARE(result.error, texts.first());
        // Nothing of a plan with problems is acted on.
        QVERIFY(result.plan.rows.isEmpty());
    }

    // The expected texts are compared as prefixes by errors(), so a row may give just the start of
    // a longer message.
    void errors_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");

        // A plan holding only blank lines counts as empty. This check comes before the header is
        // even looked for.
        QTest::newRow("empty") << QByteArray("\n\n") << "the plan is empty";
        // A header with no data rows is refused with a message of its own.
        QTest::newRow("no rows") << QByteArray("mac,ip\n") << "the plan names no unit";
        QTest::newRow("no mac column") << QByteArray("ip,name\n10.0.0.5,x\n")
                                       << "line 1: the header names no 'mac' column";
        QTest::newRow("unknown column") << QByteArray("mac,colour\n") << "line 1, column 2: unknown column 'colour'";
        // Duplicate columns are detected without regard to case. "IP" at column 3 is reported
        // under its lower-case name.
        QTest::newRow("column twice") << QByteArray("mac,ip,IP\n") << "line 1, column 3: column 'ip' is named twice";
        // "a1b2c3" has only three bytes, so it is not taken as a MAC. The mac column being second
        // changes nothing.
        QTest::newRow("bad MAC") << QByteArray("ip,mac\n10.0.0.5,a1b2c3\n")
                                 << "line 2, column 2 (mac): 'a1b2c3' is not a MAC address";
        // A row with content but an empty mac cell is refused. A row of commas only, by contrast,
        // is skipped.
        QTest::newRow("no MAC") << QByteArray("mac,ip\n,10.0.0.5\n") << "line 2, column 1 (mac): no MAC";
        QTest::newRow("bad address") << QByteArray("mac,ip\na1b2c3d4e5f6,10.0.0.5\na1b2c3d4e5f7,10.0.0.300\n")
                                     << "line 3, column 2 (ip): '10.0.0.300' is not an IPv4 address";
        QTest::newRow("bad mask") << QByteArray("mac,mask\na1b2c3d4e5f6,255.255.0\n")
                                  << "line 2, column 2 (mask): '255.255.0' is not an IPv4 address";
        QTest::newRow("bad dhcp") << QByteArray("mac,dhcp\na1b2c3d4e5f6,maybe\n")
                                  << "line 2, column 2 (dhcp): 'maybe' is neither yes nor no";
        // "seventeen-chars-x" is 17 bytes, one more than the 16-byte limit.
        QTest::newRow("long name") << QByteArray("mac,name\na1b2c3d4e5f6,seventeen-chars-x\n")
                                   << "line 2, column 2 (name): a name takes at most 16 bytes";
        QTest::newRow("bad baud") << QByteArray("mac,baud\na1b2c3d4e5f6,4800\n")
                                  << "line 2, column 2 (baud): '4800' is no baud rate (9600 or 115200)";
        QTest::newRow("bad flow") << QByteArray("mac,flow\na1b2c3d4e5f6,xon\n")
                                  << "line 2, column 2 (flow): 'xon' is no flow control (none, hardware or rs485)";
        QTest::newRow("bad work mode")
            << QByteArray("mac,work_mode\na1b2c3d4e5f6,TCP Listener\n")
            << "line 2, column 2 (work_mode): 'TCP Listener' is no work mode (0 to 4, or its name)";
        // Unlike the single digit 7 that showsCsvIsAPlan keeps, a two-digit value is refused.
        QTest::newRow("two-digit work mode")
            << QByteArray("mac,work_mode\na1b2c3d4e5f6,12\n") << "line 2, column 2 (work_mode): '12' is no work mode";
        // Three cells under a two-column header: the error points at the extra cell in column 3.
        QTest::newRow("too many cells") << QByteArray("mac,ip\na1b2c3d4e5f6,10.0.0.5,x\n")
                                        << "line 2, column 3: the header names only 2 columns";
        // MACs are compared as bytes, so colon and bare notations or different case still clash.
        // The message prints the colon form in lower case.
        QTest::newRow("same unit twice") << QByteArray("mac\na1b2c3d4e5f6\nA1:B2:C3:D4:E5:F6\n")
                                         << "line 3: a1:b2:c3:d4:e5:f6 is planned on line 2 already";
        QTest::newRow("open quote") << QByteArray("mac,name\na1b2c3d4e5f6,\"Hall\n")
                                    << "line 2, column 2: a quote is never closed";
        QTest::newRow("text after quote")
            << QByteArray("mac,name\na1b2c3d4e5f6,\"Hall\"x\n") << "line 2, column 2: text after a closing quote";
        // A line break, NUL or escape never reaches a unit's name.
        QTest::newRow("line break in a name") << QByteArray("mac,name\na1b2c3d4e5f6,\"a\nb\"\nzz,x\n")
                                              << "line 2, column 2 (name): The text contains control characters";
        // The explicit length 25 (9 for the header line, 13 for the MAC and comma, 3 for "a", NUL,
        // "b") keeps the embedded NUL and leaves off the final newline, which layouts shows is
        // allowed.
        QTest::newRow("NUL in a name") << QByteArray("mac,name\na1b2c3d4e5f6,a\0b\n", 25)
                                       << "line 2, column 2 (name): The text contains control characters";
        QTest::newRow("escape in a name") << QByteArray("mac,name\na1b2c3d4e5f6,a\x1b[2Jb\n")
                                          << "line 2, column 2 (name): The text contains control characters";
        // The FF FE mark placed in front of otherwise UTF-8 text is enough for the plan to be
        // reported as UTF-16.
        QTest::newRow("UTF-16") << QString("mac,name\na1b2c3d4e5f6,x\n").toUtf8().prepend("\xff\xfe")
                                << "the plan is not UTF-8 text (it looks like UTF-16)";
        // Without any mark: the 17 characters of the string as raw 16-bit code units are 34 bytes,
        // and these are still recognised as UTF-16.
        QTest::newRow("UTF-16 without mark")
            << QByteArray(reinterpret_cast<const char *>(QStringLiteral("mac\na1b2c3d4e5f6\n").utf16()), 34)
            << "the plan is not UTF-8 text (it looks like UTF-16)";
        QTest::newRow("addressing that cannot work")
            << QByteArray("mac,gateway,mask,ip\na1b2c3d4e5f6,10.0.1.1,255.255.255.0,10.0.0.5\n")
            << "line 2, column 2 (gateway): The gateway is outside the device's subnet";
        QTest::newRow("mask with holes") << QByteArray(
            "mac,ip,mask,gateway\na1b2c3d4e5f6,10.0.0.5,255.0.255.0,10.0.0.1\n")
                                         << "line 2, column 3 (mask): The subnet mask is not valid";
    }

    // Every row must be refused, and the error must begin with the expected text. The full error
    // is printed when it does not.
    void errors()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const PlanResult result = parsePlan(csv);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.startsWith(error), qPrintable(result.error));
    }
};

QTEST_GUILESS_MAIN(TestCliPlan)
#include "test_cli_plan.moc"
