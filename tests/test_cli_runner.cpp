// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Each command of nivo-darura-cli over the in-memory network, as a user
// runs it: what it printed, its exit code, and what reached the simulated
// devices. Refusals, missing units and commands a family does not take
// end the run with 1 or 2; a dry run writes nothing.
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include "cli/runner.h"
#include "cli/unit_job.h"
#include "frontend/display_width.h"
#include "frontend/operation_pool.h"
#include "fake_network.h"
#include "temp_files.h"

namespace {
// The settable unit most slots use, in the fake network's "kind key=value" description. Unlike
// kLockedUnit, it gives no user or pass.
const char *const kUnit = "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mode=static mask=255.255.255.0 gw=10.77.0.254";
// A unit that gives user and pass, so runs without that pair end in "Bad credentials" for it.
const char *const kLockedUnit = "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=SER-2 user=admin pass=secret";

// One simulated network plus in-memory stdout and stderr. run() may be called several times on the
// same Run: device state carries over, and the buffers keep what earlier runs wrote unless a slot
// clears and rewinds them.
struct Run
{
    // Opens both buffers for writing so the runner's output collects in their data().
    explicit Run(const QStringList &devices)
    {
        network.setDevices(devices);
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
    }

    // Runs the command line as the program does, with a short discovery
    // unless the arguments say otherwise; the exit code, or -1 when the
    // run never ended.
    int run(QStringList arguments, const QStringList &env = {}, const QStringList &typed = {})
    {
        // Adds "--wait 0.3" unless the caller already gave --wait, so discovery ends quickly.
        if (!arguments.contains(QLatin1String("--wait")))
            arguments << "--wait"
                      << "0.3";
        // The program name is put in front as argv[0], as the real command line has it.
        const ParsedCommandLine line = parseCliArguments(QStringList{"nivo-darura-cli"} + arguments);
        // Help or a usage error ends the parse without a run. Its text goes to err and its exit
        // code is returned unchanged, which is how eachCommandHasItsOwnHelp expects 0 with the
        // help on stderr.
        if (line.action != ParsedCommandLine::Action::Run) {
            err.write(line.text.toUtf8());
            return line.exitCode;
        }
        // Each "NAME=value" entry is split at its first '='. section(…, 1) keeps the rest, so a
        // value that itself contains '=' survives.
        QProcessEnvironment environment;
        for (const QString &assignment : env)
            environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        // A copy that the prompt callback takes from front to back. Each prompt gets the next
        // string of typed, and once the list is used up it gets nullopt.
        QStringList answers = typed;
        const GatheredInputs gathered
            = gatherInputs(line.options, QStringLiteral("zudor"), environment, [&answers](const QString &) {
                  return answers.isEmpty() ? std::nullopt : std::optional(answers.takeFirst());
              });
        // An input error, such as a rejected --credentials file, is written to err and ends the
        // run with kExitUsage before any Runner exists, so nothing reaches the network.
        if (!gathered.error.isEmpty()) {
            err.write(gathered.error.toUtf8());
            return kExitUsage;
        }
        Runner runner(line.options, gathered.inputs, network, out, err);
        // -1 means finished has not been emitted. Exit codes are 0 or more, so the wait below can
        // tell the two apart.
        int code = -1;
        QObject::connect(&runner, &Runner::finished, [&](int exitCode) { code = exitCode; });
        runner.start();
        // qWaitFor keeps the event loop running for up to 20 s until finished sets code. On
        // timeout the -1 is returned and fails the caller's comparison.
        if (!QTest::qWaitFor([&] { return code >= 0; }, 20000))
            qWarning("the run did not end");
        // The last datagrams reach the devices after the run ended.
        if (!network.settle())
            qWarning("datagrams never reached the devices");
        // Returned only after settle(), so every check that follows sees the datagrams sent at the
        // end of the run.
        return code;
    }

    QString stdoutText() const { return QString::fromUtf8(out.data()); }
    QString stderrText() const { return QString::fromUtf8(err.data()); }
    // SkipEmptyParts drops the empty piece after the final newline, so the list holds one entry
    // per printed line.
    QStringList stdoutLines() const { return stdoutText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Hex frames that reached the units' port, as "ff1303/22"; a read sent
    // again because its answer came late is one frame.
    QStringList hexFrames() const
    {
        // Builds each entry from the first three bytes of the frame in hex and its length field.
        // firstReceived counts a resent read only once.
        QStringList kinds;
        for (const SimEvent &e : network.matching(sim::firstReceived(1901, QStringLiteral("ff"))))
            kinds << e["hex"].left(6) + QLatin1Char('/') + e["len"];
        return kinds;
    }

    // Every datagram that asks a device to change or do something: all but
    // searches and reads.
    QList<QByteArray> writes() const
    {
        QList<QByteArray> found;
        for (const FakeNetwork::Sent &sent : network.sent()) {
            const QByteArray &data = sent.data;
            // The classification used by every writes() check: data starting ff010102, exactly
            // "sm01", or containing "REQUEST = TimeoutReset" counts as a search. Data starting
            // ff1303 counts as a read. Everything else counts as a write.
            const bool search = data.startsWith(QByteArray::fromHex("ff010102")) || data == "sm01"
                || data.contains("REQUEST = TimeoutReset");
            const bool read = data.startsWith(QByteArray::fromHex("ff1303"));
            if (!search && !read)
                found << data;
        }
        return found;
    }

    // The simulated devices' "act" events of one kind (for example "restart", "settings" or
    // "serial"). Each event's fields, such as "dev", are read by key.
    QList<SimEvent> acts(const QString &kind) const
    {
        return network.matching(
            [kind](const SimEvent &e) { return e.word == QLatin1String("act") && e["kind"] == kind; });
    }

    FakeNetwork network;
    QBuffer out;
    QBuffer err;
};

// Log lines of every category, caught while a run is at debug level.
QStringList logged;
// Puts the category name in front of each message. A null category gives an empty prefix, so the
// line is still recorded.
void catchLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    logged << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message;
}

// Every form a secret could take in a line of output.
QStringList formsOf(const QString &secret)
{
    // Returns the secret as typed, as lower- and upper-case hex of its UTF-8 bytes, and
    // percent-encoded; for example "q7,w9z" becomes "q7%2Cw9z". The leak check compares without
    // regard to case, so the upper-case hex form adds nothing beyond the lower-case one.
    const QByteArray bytes = secret.toUtf8();
    return {secret, QString::fromLatin1(bytes.toHex()), QString::fromLatin1(bytes.toHex()).toUpper(),
            QString::fromLatin1(bytes.toPercentEncoding())};
}

// A file of --credentials with `text`, readable by its owner alone.
std::unique_ptr<QTemporaryFile> credentialsFile(const QByteArray &text)
{
    // Returns nullptr when the file cannot be opened, and callers QVERIFY that. The text is
    // flushed before the owner-only permissions are set, so the runner reads the whole file. The
    // file is removed when the pointer is destroyed.
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open())
        return nullptr;
    file->write(text);
    file->flush();
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
}

// The user and password fields of the reads for the unit of MAC `mac`
// (hex), as "user/password".
QStringList readPairs(const FakeNetwork &network, const char *mac)
{
    QStringList pairs;
    // In each read sent to the units' port, payload bytes 3 to 8 are compared with the MAC. Bytes
    // 9 to 20 split into a 6-byte user and a 6-byte password, and the NUL padding is removed from
    // each. The list keeps the order in which the reads arrived.
    for (const SimEvent &read : network.matching(sim::firstReceived(1901, "ff1303"))) {
        if (read.payload().mid(3, 6) != QByteArray::fromHex(mac))
            continue;
        const QByteArray fields = read.payload().mid(9, 12);
        pairs << QString::fromUtf8(fields.left(6)).remove(QChar(0)) + QLatin1Char('/')
                + QString::fromUtf8(fields.mid(6)).remove(QChar(0));
    }
    return pairs;
}

// The display column where `text` starts in `line`.
int columnOf(const QString &line, const QString &text)
{
    // Measures in terminal columns rather than characters, so wide characters count as two and
    // combining marks as none.
    return displaywidth::of(line.left(line.indexOf(text)));
}
}

// Runs the command-line tool against the fake network, one slot per command behaviour. The last
// three slots drive OperationPool directly.
class TestCliRunner : public QObject
{
    Q_OBJECT

private slots:
    // Registers both types with Qt's meta-type system so signals carrying them can be queued and
    // recorded.
    void initTestCase()
    {
        qRegisterMetaType<DeviceRecord>();
        qRegisterMetaType<SearchSummary>();
    }

    void discoverListsEveryFamilyAtOnce()
    {
        // One device of each family. Their JSON lines are sorted, since the order of arrival is
        // not fixed.
        Run run({kUnit, "board ip=10.77.0.10 host=ast3-kvm1 type=RX serial=BRD10010", "probe ip=10.77.0.20"});
        QCOMPARE(run.run({"discover", "--format", "json"}), 0);
        QStringList lines = run.stdoutLines();
        lines.sort();
        QCOMPARE(lines,
                 (QStringList{"{\"family\":\"corvanta\",\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\","
                              "\"name\":\"SER-1\",\"local_address\":\"10.77.0.1\"}",
                              "{\"family\":\"telvo\",\"address\":\"10.77.0.20\"}",
                              "{\"family\":\"vortelan\",\"address\":\"10.77.0.10\",\"hostname\":\"ast3-kvm1\","
                              "\"type\":\"RX\",\"serial_id\":\"BRD10010\",\"mask\":\"255.255.255.0\","
                              "\"gateway\":\"10.77.0.254\",\"role\":\"main\"}"}));
        // Each family's search went out: two kinds of search datagram on port 1901 and at least
        // one datagram on port 1900.
        QVERIFY(run.network.count(sim::received(1901, "ff010102")) > 0);
        QVERIFY(run.network.count(sim::received(1901, QString::fromLatin1(QByteArray("sm01").toHex()))) > 0);
        QVERIFY(run.network.count(sim::received(1900)) > 0);
        // Discovery sends searches only. Nothing the writes() classification counts as a change is
        // sent.
        QVERIFY(run.writes().isEmpty());
        // The device count is printed on stderr, which keeps stdout a pure JSON stream.
        QVERIFY(run.stderrText().contains(QLatin1String("3 devices found")));
    }

    void discoverOneFamilyTouchesNoOther()
    {
        Run run({kUnit, "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010"});
        // --family limits the search. The CSV header still lists every family's columns and leaves
        // the board's empty ones blank.
        QCOMPARE(run.run({"discover", "--family", "vortelan", "--format", "csv"}), 0);
        QCOMPARE(run.stdoutText(),
                 QStringLiteral("family,address,mac,name,hostname,type,serial_id,mask,gateway,local_address,role,"
                                "paired_with\n"
                                "vortelan,10.77.0.10,,,kvm1,RX,BRD10010,255.255.255.0,10.77.0.254,,main,\n"));
        // No datagram went to port 1901, the port the corvanta search and reads use in these
        // slots.
        QVERIFY(run.network.sentTo(1901).isEmpty());
    }

    // With a 60 s window, a device's line must appear while the run is still listening, not after
    // the window ends.
    void discoverPrintsADeviceTheMomentItAnswers()
    {
        Run run({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010"});
        QProcessEnvironment none;
        const ParsedCommandLine line
            = parseCliArguments({"nivo-darura-cli", "discover", "--family", "vortelan", "--wait", "60"});
        // An empty callback is given, since this command prompts for nothing.
        Runner runner(line.options, gatherInputs(line.options, "zudor", none, {}).inputs, run.network, run.out,
                      run.err);
        bool ended = false;
        connect(&runner, &Runner::finished, this, [&] { ended = true; });
        runner.start();
        // QTRY_VERIFY keeps the event loop running until the board's table line appears or its
        // default timeout passes.
        QTRY_VERIFY(run.stdoutText().contains(QLatin1String("vortelan  10.77.0.10")));
        QVERIFY(!ended);
    }

    void showReadsTheUnitOnce_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("json") << "json"
                              << "{\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\",\"name\":\"SER-1\","
                                 "\"dhcp\":false,\"ip\":\"10.77.0.30\",\"mask\":\"255.255.255.0\","
                                 "\"gateway\":\"10.77.0.254\",\"baud\":115200,\"flow\":\"hardware\",\"work_mode\":2}\n";
        QTest::newRow("table") << "table"
                               << "address    10.77.0.30\nmac        a1:b2:c3:d4:e5:f6\nname       SER-1\n"
                                  "dhcp       no\nip         10.77.0.30\nmask       255.255.255.0\n"
                                  "gateway    10.77.0.254\nbaud       115200\nflow       hardware\n"
                                  "work_mode  2 (UDP Server)\n";
    }

    void showReadsTheUnitOnce()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        // The unit is given baud, flow and work values. flow=1 prints as "hardware" and work=2 as
        // "2 (UDP Server)" in both expected outputs.
        Run run({QString::fromLatin1(kUnit) + " baud=115200 flow=1 work=2", kLockedUnit});
        // By MAC, in another notation than the one printed.
        QCOMPARE(run.run({"show", "A1B2.C3D4.E5F6", "--format", format}), 0);
        QCOMPARE(run.stdoutText(), text);
        // Exactly one read frame of 22 bytes went out, however the unit was looked up.
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{"ff1303/22"});
        QVERIFY(run.writes().isEmpty());
        // The locked unit answered the search but was never read, since it was not named.
        QCOMPARE(run.network.count(sim::acted("10.77.0.31", "read")), 0);
    }

    void aMissingUnitIsNamed()
    {
        Run run({kUnit});
        // An address no device answered gives exit 1, nothing on stdout, and a note on stderr.
        QCOMPARE(run.run({"show", "10.77.0.99"}), 1);
        QVERIFY(run.stdoutText().isEmpty());
        QVERIFY2(run.stderrText().contains(QLatin1String("no such unit: 10.77.0.99")), qPrintable(run.stderrText()));
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{});
    }

    void aRefusalIsBadCredentialsForTheUnit()
    {
        Run run({kUnit, kLockedUnit});
        // Refused credentials give exit 1 with the unit's address in the message.
        QCOMPARE(run.run({"show", "10.77.0.31"}), 1);
        QVERIFY(run.stdoutText().isEmpty());
        QVERIFY2(run.stderrText().contains(QLatin1String("10.77.0.31: Bad credentials")), qPrintable(run.stderrText()));

        // Clears the first run's device events and empties and rewinds the stdout buffer.
        // Otherwise the second run's output would follow the first's and the CSV comparison would
        // fail. stderr is left as it was, since it is not checked again.
        run.network.clearEvents();
        run.out.buffer().clear();
        run.out.seek(0);
        // One unit done and one refused still exits 1. The CSV gives one row per unit in the order
        // named.
        QCOMPARE(run.run({"restart", "10.77.0.30", "10.77.0.31", "--format", "csv"}), 1);
        QCOMPARE(run.stdoutText(),
                 QStringLiteral("unit,result,error\n10.77.0.30,done,\n10.77.0.31,failed,Bad credentials\n"));
        // Only the reachable unit was restarted, so the refused one did not stop the other's
        // command.
        QCOMPARE(run.acts("restart").size(), 1);
        QCOMPARE(run.acts("restart").first()["dev"], QStringLiteral("10.77.0.30"));
    }

    void aLoginIsTakenFromTheEnvironment()
    {
        Run run({kLockedUnit});
        // --user with the password taken from NIVO_DARURA_PASSWORD, and the unit named by MAC with
        // colons.
        QCOMPARE(run.run({"restart", "0a:0b:0c:0d:0e:0f", "--user", "admin"}, {"NIVO_DARURA_PASSWORD=secret"}), 0);
        // waitFor, because the restart act may reach the device only after the run has ended.
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.31", "restart")));
        // One read, with the pair given: the factory pair was never tried.
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{"ff1303/22"});
        // The expected 12 bytes: "admin" padded with NULs to 6 bytes, then "secret", which is
        // exactly 6.
        const QByteArray adminField = QByteArray("admin").leftJustified(6, '\0') + QByteArray("secret");
        for (const SimEvent &read : run.network.matching(sim::received(1901, "ff1303")))
            QVERIFY(read.payload().mid(9, 12) == adminField);
        // The result line names the unit as the user typed it.
        QCOMPARE(run.stdoutLines().last(), QStringLiteral("0a:0b:0c:0d:0e:0f  done"));

        Run wrong({kLockedUnit});
        // A wrong password from the environment gives exit 1, and no restart reaches the device.
        QCOMPARE(wrong.run({"restart", "10.77.0.31", "--user", "admin"}, {"NIVO_DARURA_PASSWORD=wrong1"}), 1);
        QCOMPARE(wrong.stdoutLines().last(), QStringLiteral("10.77.0.31  failed   Bad credentials"));
        QVERIFY(wrong.acts("restart").isEmpty());
    }

    void setWritesWhatIsGivenAndKeepsTheRest()
    {
        Run run({kUnit});
        // --ip and --name given; every other setting must come from the unit as it was read.
        QCOMPARE(run.run({"set", "10.77.0.30", "--ip", "10.77.0.44", "--name", "Lab-1"}), 0);
        QCOMPARE(run.stdoutLines(), (QStringList{"UNIT        RESULT   DETAILS", "10.77.0.30  done"}));
        // The name write leaves no record: the addressing reads the unit again.
        QCOMPARE(
            run.hexFrames(),
            (QStringList{"ff0101/4", "ff1303/22", "ff5605/89", "ff1304/22", "ff1303/22", "ff5605/89", "ff1304/22"}));
        // Two settings writes: the name alone at the old address, then the new address, which
        // carries the name too.
        const QList<SimEvent> settings = run.acts("settings");
        QCOMPARE(settings.size(), 2);
        // The name first, at the unit's own address; then the address.
        QCOMPARE(settings[0]["name"], QStringLiteral("Lab-1"));
        QCOMPARE(settings[0]["ip"], QStringLiteral("10.77.0.30"));
        QCOMPARE(settings[1]["name"], QStringLiteral("Lab-1"));
        QCOMPARE(settings[1]["ip"], QStringLiteral("10.77.0.44"));
        QCOMPARE(settings[1]["mask"], QStringLiteral("255.255.255.0"));
        QCOMPARE(settings[1]["gw"], QStringLiteral("10.77.0.254"));
        // Only the values in ip, name, mask, gw, mode and user are checked; mask and gateway are
        // the ones kept from the unit's discovery.
        QCOMPARE(settings[1]["mode"], QStringLiteral("80"));
        QCOMPARE(settings[1]["user"], QStringLiteral("zudor"));
    }

    void setSerialTakesTheRestFromTheUnit()
    {
        // The unit starts with flow=2 and work=3, and only --baud is given.
        Run run({QString::fromLatin1(kUnit) + " flow=2 work=3"});
        QCOMPARE(run.run({"set", "10.77.0.30", "--baud", "115200"}), 0);
        const QList<SimEvent> serial = run.acts("serial");
        QCOMPARE(serial.size(), 1);
        // 115200 is written as "1", while flow "2" and work "3" are copied from the unit, so one
        // serial write carries all three.
        QCOMPARE(serial[0]["baud"], QStringLiteral("1"));
        QCOMPARE(serial[0]["flow"], QStringLiteral("2"));
        QCOMPARE(serial[0]["work"], QStringLiteral("3"));

        // A work mode the program cannot write must be given.
        Run odd({QString::fromLatin1(kUnit) + " work=7"});
        // Changing flow needs the whole serial record, and the unit's work mode 7 cannot be
        // written back. The run fails with error_code "invalid", exit 1, and sends no write.
        QCOMPARE(odd.run({"set", "10.77.0.30", "--flow", "rs485", "--format", "json"}), 1);
        QCOMPARE(odd.stdoutText(),
                 QStringLiteral("{\"unit\":\"10.77.0.30\",\"result\":\"failed\",\"error\":\"Select work "
                                "mode: the unit's work mode 7 is not one the program writes; give one\","
                                "\"error_code\":\"invalid\"}\n"));
        QVERIFY(odd.writes().isEmpty());
        // Giving --work-mode supplies the missing value, so the same flow change succeeds with
        // work "4".
        QCOMPARE(odd.run({"set", "10.77.0.30", "--flow", "rs485", "--work-mode", "4"}), 0);
        QCOMPARE(odd.acts("serial").first()["work"], QStringLiteral("4"));
    }

    void setOnBoardsAndProbeDevices()
    {
        Run run({"board ip=10.77.0.10 host=ast3-kvm1 type=RX serial=BRD10010 mask=255.255.0.0 gw=10.77.255.254",
                 "probe ip=10.77.0.20"});
        // A board is named by its host name, and --hwid gives its hwid.
        QCOMPARE(run.run({"set", "ast3-kvm1", "--family", "vortelan", "--hwid", "0042"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.10", "hwid")));
        QCOMPARE(run.acts("hwid").first()["value"], QStringLiteral("0042"));

        // The mask and gateway left out are the ones the board reported.
        QCOMPARE(run.run({"set", "10.77.0.10", "--family", "vortelan", "--ip", "10.77.0.50"}), 0);
        // waitFor, because the board's act may come after the run ends.
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.10", "newip")));
        const SimEvent newIp = run.acts("newip").first();
        QCOMPARE(newIp["value"], QStringLiteral("10.77.0.50"));
        QCOMPARE(newIp["mask"], QStringLiteral("255.255.0.0"));
        QCOMPARE(newIp["gw"], QStringLiteral("10.77.255.254"));

        run.network.clearEvents();
        // For a telvo device, --dhcp is sent as a newip act whose value is "dhcp".
        QCOMPARE(run.run({"set", "10.77.0.20", "--family", "telvo", "--dhcp"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.20", "newip")));
        QCOMPARE(run.acts("newip").first()["value"], QStringLiteral("dhcp"));

        // A range the board's kind does not take: the family says so.
        QCOMPARE(run.run({"set", "ast3-kvm1", "--family", "vortelan", "--hwid", "0"}), 1);
        // hwid 0 is outside the board's accepted range. The refusal text comes from the family and
        // lands on stdout with exit 1.
        QVERIFY(run.stdoutText().contains(QLatin1String("Data should be from 1 to 9999")));
    }

    // Each row asks a family for a command or option it lacks. Each must give exit 2 with the
    // message, and nothing may be sent.
    void whatAFamilyDoesNotTakeIsAUsageErrorBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("show a board") << QStringList{"show", "kvm1", "--family", "vortelan"}
                                      << "show: not supported by VORTELAN Devices";
        QTest::newRow("name of a probe device") << QStringList{"set", "10.77.0.20", "--family", "telvo", "--name", "x"}
                                                << "--name: not supported by TELVO/QDX";
        QTest::newRow("restart a probe device")
            << QStringList{"restart", "10.77.0.20", "--family", "telvo"} << "restart: not supported by TELVO/QDX";
        QTest::newRow("hwid of a unit") << QStringList{"set", "10.77.0.30", "--hwid", "12"}
                                        << "--hwid: not supported by Corvanta Devices";
        QTest::newRow("pair units") << QStringList{"pair", "10.77.0.30", "10.77.0.31", "--family", "corvanta"}
                                    << "pair: not supported by Corvanta Devices";
        QTest::newRow("login to a board") << QStringList{"restart", "kvm1", "--family", "vortelan", "--user", "admin"}
                                          << "--user: not supported by VORTELAN Devices";
    }

    void whatAFamilyDoesNotTakeIsAUsageErrorBeforeAnythingIsSent()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        Run run({kUnit, "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010", "probe ip=10.77.0.20"});
        // Exit 2 is the usage code, distinct from the 1 used when a unit fails.
        QCOMPARE(run.run(arguments, {"NIVO_DARURA_PASSWORD=secret"}), 2);
        QVERIFY2(run.stderrText().contains(says), qPrintable(run.stderrText()));
        // A short wait lets any datagram still queued arrive before sent() is checked.
        QTest::qWait(50);
        QVERIFY(run.network.sent().isEmpty());
    }

    void restartAndResetEachUnitInTheOrderGiven()
    {
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10"});
        // Three units in order, the middle one missing. Results keep the order given, the missing
        // unit fails in place, and the run exits 1.
        QCOMPARE(run.run({"restart", "10.77.0.32", "10.77.0.99", "a1:b2:c3:d4:e5:f6"}), 1);
        QCOMPARE(run.stdoutLines(),
                 (QStringList{"UNIT               RESULT   DETAILS", "10.77.0.32         done",
                              "10.77.0.99         failed   No such device", "a1:b2:c3:d4:e5:f6  done"}));
        // The two units that exist were both restarted despite the failure between them.
        QCOMPARE(run.acts("restart").size(), 2);
        QVERIFY(run.stderrText().contains(QLatin1String("no such unit: 10.77.0.99")));

        // factory-reset takes --yes and, with it, runs without prompting.
        QCOMPARE(run.run({"factory-reset", "10.77.0.30", "--yes"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.30", "factory-reset")));
        QCOMPARE(run.acts("factory-reset").size(), 1);
    }

    void credentialsWriteTheNewPair()
    {
        Run run({kLockedUnit});
        // The new password comes from two typed answers, which match. The old password comes from
        // the environment.
        QCOMPARE(run.run({"credentials", "10.77.0.31", "--user", "admin", "--new-user", "ops"},
                         {"NIVO_DARURA_PASSWORD=secret"}, {"n3w", "n3w"}),
                 0);
        const QList<SimEvent> settings = run.acts("settings");
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings[0]["user"], QStringLiteral("ops"));
        QCOMPARE(settings[0]["pass"], QStringLiteral("n3w"));
        // The name SER-2 read from the unit is written back along with the new pair.
        QCOMPARE(settings[0]["name"], QStringLiteral("SER-2"));
        // The settings write is followed by a commit act that reports applied "1".
        QCOMPARE(run.acts("commit").first()["applied"], QStringLiteral("1"));
        // No credential ever reaches the output.
        for (const QString &text : {run.stdoutText(), run.stderrText()}) {
            // Neither the old nor the new password appears on stdout or stderr.
            QVERIFY(!text.contains(QLatin1String("secret")));
            QVERIFY(!text.contains(QLatin1String("n3w")));
        }
    }

    void pairAndUnpairBoards()
    {
        // Two RX boards and one TX board, each with the serial it starts with.
        Run run({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012",
                 "board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040",
                 "board ip=10.77.0.41 host=kvm3 type=TX serial=BRS10041"});
        // The first board is named by host name and its partner by address.
        QCOMPARE(run.run({"pair", "kvm1", "10.77.0.40"}), 0);
        QStringList serials;
        for (const SimEvent &e : run.acts("serial"))
            serials << e["dev"] + QLatin1Char('=') + e["value"];
        // Pairing rewrites the serial of both boards; the expected values are exactly those the
        // simulated boards recorded.
        QCOMPARE(serials, (QStringList{"10.77.0.12=BRD10012", "10.77.0.40=BRD20012"}));
        QCOMPARE(run.stdoutLines().last(), QStringLiteral("kvm1  done"));

        // A transmitter is no partner for a receiver.
        run.network.clearEvents();
        // kvm3 is of type TX, so it is refused as a partner for the RX board kvm1, and no serial
        // is written.
        QCOMPARE(run.run({"pair", "kvm1", "kvm3"}), 1);
        QVERIFY(run.acts("serial").isEmpty());
        QVERIFY(run.stdoutLines().last().contains(QLatin1String("is not a free main head of type RX")));

        // The boards now carry their pair; unpairing finds the partner.
        run.network.clearEvents();
        // Given only kvm1, unpair finds the partner from the boards' current serials and restores
        // both boards to the serials they started with.
        QCOMPARE(run.run({"unpair", "kvm1"}), 0);
        serials.clear();
        for (const SimEvent &e : run.acts("serial"))
            serials << e["dev"] + QLatin1Char('=') + e["value"];
        QCOMPARE(serials, (QStringList{"10.77.0.12=BRS10012", "10.77.0.40=BRS10040"}));

        run.network.clearEvents();
        // A second unpair finds no partner: exit 1 and no serial write.
        QCOMPARE(run.run({"unpair", "kvm1"}), 1);
        QVERIFY(run.stdoutLines().last().contains(QLatin1String("kvm1 (10.77.0.12) is not paired")));
        QVERIFY(run.acts("serial").isEmpty());
    }

    void applyProvisionsEveryUnitOfThePlan()
    {
        QTemporaryDir dir;
        // writePlan puts the CSV in the temporary directory and returns its path, or an empty
        // string on failure.
        const QString plan = writePlan(dir,
                                       "mac,ip,name,baud\n"
                                       "a1:b2:c3:d4:e5:f6,10.77.0.44,Lab-1,\n"
                                       "0a0b0c0d0e99,,Lab-9,\n"
                                       "0a0b0c0d0e10,,,115200\n");
        QVERIFY(!plan.isEmpty());
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 flow=1 work=2"});
        // One row names a MAC no device has, so the run ends with 1 after the other rows are done.
        QCOMPARE(run.run({"apply", plan, "--format", "json"}), 1);
        QCOMPARE(
            run.stdoutLines(),
            (QStringList{"{\"unit\":\"a1:b2:c3:d4:e5:f6\",\"mac\":\"a1:b2:c3:d4:e5:f6\",\"address\":\"10.77.0.30\","
                         "\"result\":\"done\",\"changes\":{\"ip\":{\"from\":\"10.77.0.30\",\"to\":\"10.77.0.44\"},"
                         "\"name\":{\"from\":\"SER-1\",\"to\":\"Lab-1\"}}}",
                         "{\"unit\":\"0a0b0c0d0e99\",\"mac\":\"0a:0b:0c:0d:0e:99\",\"result\":\"failed\","
                         "\"error\":\"No such device\",\"error_code\":\"not_found\"}",
                         "{\"unit\":\"0a0b0c0d0e10\",\"mac\":\"0a:0b:0c:0d:0e:10\",\"address\":\"10.77.0.32\","
                         "\"result\":\"done\",\"changes\":{\"baud\":{\"from\":9600,\"to\":115200}}}"}));
        // The summary goes to stderr, which keeps stdout a pure JSON stream.
        QVERIFY2(run.stderrText().endsWith(QLatin1String("nivo-darura-cli: 2 done, 0 unchanged, 1 failed\n")),
                 qPrintable(run.stderrText()));
        const QList<SimEvent> settings = run.acts("settings");
        // The first unit gets the same two settings writes as in the set test: the name first,
        // then the address.
        QCOMPARE(settings.size(), 2);
        QCOMPARE(settings.last()["ip"], QStringLiteral("10.77.0.44"));
        QCOMPARE(settings.last()["name"], QStringLiteral("Lab-1"));
        const QList<SimEvent> serial = run.acts("serial");
        QCOMPARE(serial.size(), 1);
        QCOMPARE(serial[0]["dev"], QStringLiteral("10.77.0.32"));
        // "112": baud 115200 is written as "1", and the unit's flow=1 and work=2 are kept.
        QCOMPARE(serial[0]["baud"] + serial[0]["flow"] + serial[0]["work"], QStringLiteral("112"));
        // One discovery only.
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff0101")).size(), 1);
    }

    void aDryRunWritesNothing()
    {
        QTemporaryDir dir;
        // The first unit's row changes addressing, name and flow. The second row targets the
        // locked unit.
        const QString plan
            = writePlan(dir, "mac,dhcp,ip,name,flow\na1b2c3d4e5f6,no,10.77.0.44,Lab-1,rs485\n0a0b0c0d0e0f,yes,,,\n");
        QVERIFY(!plan.isEmpty());
        Run run({QString::fromLatin1(kUnit) + " baud=115200 work=3", kLockedUnit});
        // The dry run still reads both units, so the locked one fails and the run exits 1.
        QCOMPARE(run.run({"apply", plan, "--dry-run"}), 1);
        // A dry run reports each change as from → to. The row's dhcp "no" is absent because the
        // unit is already static.
        QCOMPARE(run.stdoutLines(),
                 (QStringList{"UNIT          RESULT   DETAILS",
                              QString::fromUtf8("a1b2c3d4e5f6  planned  ip: 10.77.0.30 \u2192 10.77.0.44, "
                                                "name: SER-1 \u2192 Lab-1, flow: none \u2192 rs485"),
                              "0a0b0c0d0e0f  failed   Bad credentials"}));
        QTest::qWait(50);
        // No write went out even after the short wait.
        QVERIFY(run.writes().isEmpty());
        // The first unit was read exactly once, counted by the read frame followed by its MAC.
        QCOMPARE(run.network.count(sim::firstReceived(1901, QStringLiteral("ff1303a1b2c3d4e5f6"))), 1);
    }

    // Several units: one document; a unit that cannot be read is a record
    // too, and every one that could be read is printed.
    void showReadsManyUnits()
    {
        Run run({kUnit, kLockedUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 mode=dhcp work=7"});
        // Four units: one readable, one locked, one missing, one on DHCP. Any failure makes the
        // exit code 1.
        QCOMPARE(run.run({"show", "10.77.0.30", "10.77.0.31", "0a0b0c0d0e99", "10.77.0.32", "--format", "json"}), 1);
        const QStringList lines = run.stdoutLines();
        // Failures are records in the same JSON stream, so there are four lines in the order
        // named.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(QLatin1String("{\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\"")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1],
                 QStringLiteral("{\"unit\":\"10.77.0.31\",\"mac\":\"0a:0b:0c:0d:0e:0f\",\"result\":\"failed\","
                                "\"error\":\"Bad credentials\",\"error_code\":\"bad_credentials\"}"));
        QCOMPARE(lines[2],
                 QStringLiteral("{\"unit\":\"0a0b0c0d0e99\",\"result\":\"failed\",\"error\":\"No such device\","
                                "\"error_code\":\"not_found\"}"));
        QVERIFY2(lines[3].startsWith(QLatin1String(
                     "{\"address\":\"10.77.0.32\",\"mac\":\"0a:0b:0c:0d:0e:10\",\"name\":\"Corvanta\",\"dhcp\":true")),
                 qPrintable(lines[3]));

        // --all: every unit that answered, one CSV document; the unit that
        // cannot be read is said on stderr.
        Run all({kUnit, kLockedUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 mode=dhcp work=7"});
        // With --all, only the units that could be read become CSV rows. The locked unit's refusal
        // goes to stderr, and the exit code is 1.
        QCOMPARE(all.run({"show", "--all", "--format", "csv"}), 1);
        QStringList rows = all.stdoutLines();
        QCOMPARE(rows.takeFirst(), QStringLiteral("address,mac,name,dhcp,ip,mask,gateway,baud,flow,work_mode"));
        // Rows are sorted because --all prints units in the order they answered.
        rows.sort();
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows[0].startsWith(QLatin1String("10.77.0.30,a1:b2:c3:d4:e5:f6,SER-1,false,10.77.0.30,")),
                 qPrintable(rows[0]));
        // The unit with work=7 prints the bare digit, which a plan accepts back.
        QVERIFY2(rows[1].startsWith(QLatin1String("10.77.0.32,0a:0b:0c:0d:0e:10,Corvanta,true,"))
                     && rows[1].endsWith(QLatin1String(",7")),
                 qPrintable(rows[1]));
        QVERIFY2(all.stderrText().contains(QLatin1String("0a:0b:0c:0d:0e:0f: Bad credentials")),
                 qPrintable(all.stderrText()));
        QVERIFY(all.writes().isEmpty());

        // As a table: one header, one line a unit.
        Run table({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 work=2"});
        QCOMPARE(table.run({"show", "10.77.0.30", "10.77.0.32"}), 0);
        // One header line and one line for each of the two units.
        QCOMPARE(table.stdoutLines().size(), 3);
        QVERIFY(table.stdoutLines()[0].startsWith(QLatin1String("ADDRESS          MAC                NAME")));
        QVERIFY2(table.stdoutLines()[2].endsWith(QLatin1String("2 (UDP Server)")), qPrintable(table.stdoutLines()[2]));
    }

    // show's CSV applied as it stands restores what changed since, and only
    // that; a second run writes nothing. The plan comes on standard input.
    void aBackupRestoresWhatChanged()
    {
        // Four units: one static, one DHCP, one with work mode 7, and one static with flow=3.
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 name=SER-2 mode=dhcp flow=1 work=2",
                 "hex ip=10.77.0.33 mac=0a0b0c0d0e11 name=SER-3 mode=static mask=255.255.255.0 gw=10.77.0.254 work=7",
                 "hex ip=10.77.0.34 mac=0a0b0c0d0e12 name=SER-4 mode=static mask=255.255.255.0 gw=10.77.0.254 flow=3"});
        QCOMPARE(run.run({"show", "--all", "--format", "csv"}), 0);
        QTemporaryDir dir;
        // writeFile stores show's CSV as it was printed and returns its path, or an empty string
        // on failure.
        const QString backup = writeFile(dir, QStringLiteral("backup.csv"), run.out.data());
        QVERIFY(!backup.isEmpty());

        // Three units are changed after the backup: a name, a baud rate, and a switch to DHCP.
        QCOMPARE(run.run({"set", "10.77.0.30", "--name", "DRIFTED"}), 0);
        QCOMPARE(run.run({"set", "10.77.0.32", "--baud", "115200"}), 0);
        QCOMPARE(run.run({"set", "10.77.0.34", "--dhcp"}), 0);
        // Events, stdout and stderr are cleared so the apply below is judged on its own output.
        run.network.clearEvents();
        run.out.buffer().clear();
        run.out.seek(0);
        run.err.buffer().clear();
        run.err.seek(0);

        QCOMPARE(run.run({"apply", backup, "--format", "json"}), 0);
        QStringList lines = run.stdoutLines();
        // Sorting the text puts the units in MAC order: .32 (baud), .33 (unchanged), .34 (dhcp)
        // and .30 (name), matching the indexes below.
        lines.sort();
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].contains(
                     QLatin1String("\"result\":\"done\",\"changes\":{\"baud\":{\"from\":115200,\"to\":9600}}")),
                 qPrintable(lines[0]));
        // The unit with work mode 7 reads back unchanged, because the plan keeps that digit as it
        // was and does not treat it as a change.
        QVERIFY2(lines[1].contains(QLatin1String("\"result\":\"unchanged\",\"changes\":{}")), qPrintable(lines[1]));
        QVERIFY2(lines[2].contains(QLatin1String("\"changes\":{\"dhcp\":{\"from\":true,\"to\":false}")),
                 qPrintable(lines[2]));
        QVERIFY2(lines[3].contains(QLatin1String("\"changes\":{\"name\":{\"from\":\"DRIFTED\",\"to\":\"SER-1\"}}")),
                 qPrintable(lines[3]));
        // Three units changed and one unchanged, with exit 0.
        QVERIFY2(run.stderrText().endsWith(QLatin1String("3 done, 1 unchanged, 0 failed\n")),
                 qPrintable(run.stderrText()));
        const QList<SimEvent> settings = run.acts("settings");
        QCOMPARE(settings.size(), 2);
        for (const SimEvent &write : settings) {
            if (write["dev"] == QLatin1String("10.77.0.30")) {
                QCOMPARE(write["name"], QStringLiteral("SER-1"));
            } else {
                // The unit moved to DHCP is written back static at the address the backup
                // recorded.
                QCOMPARE(write["dev"], QStringLiteral("10.77.0.34"));
                QCOMPARE(write["mode"], QStringLiteral("80"));
                QCOMPARE(write["ip"], QStringLiteral("10.77.0.34"));
            }
        }
        const QList<SimEvent> serial = run.acts("serial");
        QCOMPARE(serial.size(), 1);
        QCOMPARE(serial[0]["dev"], QStringLiteral("10.77.0.32"));
        // "012": baud 9600 is written as "0", and flow 1 and work 2 are kept.
        QCOMPARE(serial[0]["baud"] + serial[0]["flow"] + serial[0]["work"], QStringLiteral("012"));

        // Again, from standard input: every unit matches, nothing is written.
        run.network.clearEvents();
        // Sent datagrams are cleared as well, so writes() covers only the second apply.
        run.network.clearSent();
        run.err.buffer().clear();
        run.err.seek(0);
        // Saves the real stdin, opens the backup, and puts it on descriptor 0 so "apply -" reads
        // it. Stdin is restored before either descriptor is closed, so later slots read the
        // original stdin.
        const int saved = dup(0);
        const int plan = ::open(QFile::encodeName(backup).constData(), O_RDONLY);
        QVERIFY(saved >= 0 && plan >= 0);
        dup2(plan, 0);
        const int code = run.run({"apply", "-"});
        dup2(saved, 0);
        ::close(plan);
        ::close(saved);
        QCOMPARE(code, 0);
        QVERIFY(run.writes().isEmpty());
        // Every unit already matches its row, so all four are unchanged and nothing is written.
        QVERIFY2(run.stderrText().endsWith(QLatin1String("0 done, 4 unchanged, 0 failed\n")),
                 qPrintable(run.stderrText()));
    }

    void twentyUnitsBackedUpFiveChangedAllRestored()
    {
        QStringList devices;
        for (int i = 0; i < 20; ++i)
            devices << QStringLiteral("hex ip=10.77.0.%1 mac=0a0b0c0d0f%2 name=U%3 mode=static work=2")
                           .arg(100 + i)
                           .arg(i, 2, 16, QLatin1Char('0'))
                           .arg(i);
        Run run(devices);
        QCOMPARE(run.run({"show", "--all", "--format", "csv"}), 0);
        // 21 lines: the CSV header plus one row per unit.
        QCOMPARE(run.stdoutLines().size(), 21);
        QTemporaryDir dir;
        const QString backup = writeFile(dir, QStringLiteral("backup.csv"), run.out.data());
        QVERIFY(!backup.isEmpty());

        // Names are changed on 100, 104 and 108.
        for (const int i : {0, 4, 8})
            QCOMPARE(run.run({"set", QStringLiteral("10.77.0.%1").arg(100 + i), "--name", "DRIFTED"}), 0);
        // The work mode is changed by name on 112 and 116.
        for (const int i : {12, 16})
            QCOMPARE(run.run({"set", QStringLiteral("10.77.0.%1").arg(100 + i), "--work-mode", "TCP Server"}), 0);
        run.network.clearEvents();
        run.err.buffer().clear();
        run.err.seek(0);

        // Only the five changed units are written back: 5 done, 15 unchanged.
        QCOMPARE(run.run({"apply", backup}), 0);
        QVERIFY2(run.stderrText().endsWith(QLatin1String("5 done, 15 unchanged, 0 failed\n")),
                 qPrintable(run.stderrText()));
        QStringList restored;
        for (const SimEvent &e : run.acts("settings"))
            restored << e["dev"] + QLatin1Char(' ') + e["name"];
        for (const SimEvent &e : run.acts("serial"))
            restored << e["dev"] + QLatin1Char(' ') + e["work"];
        restored.sort();
        // The names return to U0, U4 and U8, and work mode returns to 2.
        QCOMPARE(restored,
                 (QStringList{"10.77.0.100 U0", "10.77.0.104 U4", "10.77.0.108 U8", "10.77.0.112 2", "10.77.0.116 2"}));

        run.network.clearSent();
        // A second apply of the same backup finds nothing to change and sends no write.
        QCOMPARE(run.run({"apply", backup}), 0);
        QVERIFY(run.writes().isEmpty());
    }

    // A row that cannot be written to its unit fails before anything of the
    // run is written: its unit gets none of the row.
    void aRowThatCannotBeComposedWritesNothingToItsUnit()
    {
        QTemporaryDir dir;
        // The second row sets a name and a flow on a unit whose work mode 7 cannot be written
        // back.
        const QString plan = writePlan(dir, "mac,name,flow\na1b2c3d4e5f6,Lab-1,\n0a0b0c0d0e10,Lab-2,rs485\n");
        QVERIFY(!plan.isEmpty());
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 work=7"});
        // The failing row makes the exit code 1, while the valid row is still applied.
        QCOMPARE(run.run({"apply", plan}), 1);
        QCOMPARE(
            run.stdoutLines().last(),
            QStringLiteral("0a0b0c0d0e10  failed   Select work mode: the unit's work mode 7 is not one the program "
                           "writes; give one"));
        const QList<SimEvent> settings = run.acts("settings");
        // Only the first unit was written. The second unit's name was not written either, although
        // it needs no serial value.
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings[0]["dev"], QStringLiteral("10.77.0.30"));
        QVERIFY(run.acts("serial").isEmpty());
    }

    void aCheckListsEveryProblemAndSendsNothing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("lines");
        // Each row gives the same three problems in the form printed by that --format. Problems
        // that have no column leave the column and field empty.
        QTest::newRow("table") << "table"
                               << QStringList{"line 2, column 2 (ip): '10.0.0.300' is not an IPv4 address",
                                              "line 3, column 3 (baud): '4800' is no baud rate (9600 or 115200)",
                                              "line 4: a1:b2:c3:d4:e5:f6 is planned on line 2 already"};
        QTest::newRow("json") << "json"
                              << QStringList{
                                     "{\"line\":2,\"column\":2,\"field\":\"ip\",\"error\":\"'10.0.0.300' is not an "
                                     "IPv4 address\"}",
                                     "{\"line\":3,\"column\":3,\"field\":\"baud\",\"error\":\"'4800' is no baud rate "
                                     "(9600 or 115200)\"}",
                                     "{\"line\":4,\"error\":\"a1:b2:c3:d4:e5:f6 is planned on line 2 already\"}"};
        QTest::newRow("csv") << "csv"
                             << QStringList{"line,column,field,error", "2,2,ip,'10.0.0.300' is not an IPv4 address",
                                            "3,3,baud,'4800' is no baud rate (9600 or 115200)",
                                            "4,,,a1:b2:c3:d4:e5:f6 is planned on line 2 already"};
    }

    void aCheckListsEveryProblemAndSendsNothing()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QString plan
            = writePlan(dir, "mac,ip,baud\na1b2c3d4e5f6,10.0.0.300,\na1b2c3d4e5f7,,4800\nA1B2C3D4E5F6,,\n");
        QVERIFY(!plan.isEmpty());
        Run run({kUnit});
        // --check reports every problem and exits 2. The count goes to stderr prefixed by the plan
        // path, and nothing is sent.
        QCOMPARE(run.run({"apply", "--check", plan, "--format", format}), 2);
        QCOMPARE(run.stdoutLines(), lines);
        QVERIFY2(run.stderrText().contains(plan + ": 3 errors"), qPrintable(run.stderrText()));
        QVERIFY(run.network.sent().isEmpty());

        // A plan without problems: nothing sent either.
        QCOMPARE(writePlan(dir, "mac,ip\na1b2c3d4e5f6,10.77.0.44\n"), plan);
        Run fine({kUnit});
        // A clean plan gives exit 0 and a unit count, and still nothing is sent.
        QCOMPARE(fine.run({"apply", "--check", plan, "--format", format}), 0);
        QVERIFY2(fine.stderrText().contains(plan + ": 1 units, no errors"), qPrintable(fine.stderrText()));
        QVERIFY(fine.network.sent().isEmpty());
    }

    void aSearchThatCannotRunEndsTheCommand()
    {
        Run run({kUnit});
        // Occupying port 1888 on the local address makes the search unable to bind.
        run.network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        // "--port-wait 0" gives up at once, with exit 1 and the bind error on stderr.
        QCOMPARE(run.run({"restart", "10.77.0.30", "--port-wait", "0"}), 1);
        QVERIFY2(run.stderrText().contains(QLatin1String("Error binding to port: 1888")), qPrintable(run.stderrText()));
        QVERIFY(run.writes().isEmpty());
    }

    void aSearchForUnitsNamedByMacEndsOnceTheyAnswered()
    {
        // The window is a minute; the units answer at once.
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10"});
        // Every unit is named by MAC in a 60 s window. The run must finish once both have
        // answered, well within the 10 s wait below.
        const ParsedCommandLine line
            = parseCliArguments({"nivo-darura-cli", "restart", "a1:b2:c3:d4:e5:f6", "0a0b0c0d0e10", "--wait", "60"});
        Runner runner(line.options, gatherInputs(line.options, "zudor", QProcessEnvironment(), {}).inputs, run.network,
                      run.out, run.err);
        QSignalSpy finished(&runner, &Runner::finished);
        runner.start();
        QVERIFY(finished.wait(10000));
        // The exit code is the first argument of the first finished signal.
        QCOMPARE(finished.first().first().toInt(), 0);
    }

    // An address or a host name may fit a device that answers later: the
    // search listens out its window before it acts.
    void aSearchForUnitsNamedOtherwiseListensOutItsWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("address") << QStringList{"restart", "10.77.0.30"};
        QTest::newRow("host name") << QStringList{"restart", "kvm1", "--family", "vortelan"};
    }

    void aSearchForUnitsNamedOtherwiseListensOutItsWindow()
    {
        QFETCH(QStringList, arguments);
        Run run({kUnit, "board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012"});
        // A 2 s window, with the unit named by address in one row and by host name in the other.
        const ParsedCommandLine line
            = parseCliArguments(QStringList{"nivo-darura-cli"} + arguments + QStringList{"--wait", "2"});
        Runner runner(line.options, gatherInputs(line.options, "zudor", QProcessEnvironment(), {}).inputs, run.network,
                      run.out, run.err);
        QSignalSpy finished(&runner, &Runner::finished);
        QElapsedTimer clock;
        clock.start();
        runner.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toInt(), 0);
        // The run lasted at least the window, less 100 ms allowed for timer slack.
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
    }

    // Four units on one address, answering a few milliseconds apart; two
    // boards with one host name. Each is named so the user can choose, and
    // nothing is sent to any of them.
    void aNameThatFitsSeveralDevicesIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("named");
        // The expected list gives each device in the form the refusal prints, "mac (address)" or
        // "host (address)".
        const QStringList units{"a1:b2:c3:d4:e5:01 (10.77.0.50)", "a1:b2:c3:d4:e5:02 (10.77.0.50)",
                                "a1:b2:c3:d4:e5:03 (10.77.0.50)", "a1:b2:c3:d4:e5:04 (10.77.0.50)"};
        const QStringList boards{"kvm1 (10.77.0.12)", "kvm1 (10.77.0.13)"};
        QTest::newRow("show") << QStringList{"show", "10.77.0.50"} << units;
        QTest::newRow("set") << QStringList{"set", "10.77.0.50", "--name", "x"} << units;
        QTest::newRow("restart") << QStringList{"restart", "10.77.0.50"} << units;
        QTest::newRow("board") << QStringList{"restart", "KVM1", "--family", "vortelan"} << boards;
        QTest::newRow("pair") << QStringList{"pair", "kvm1", "kvm2"} << boards;
        QTest::newRow("unpair") << QStringList{"unpair", "kvm1"} << boards;
    }

    void aNameThatFitsSeveralDevicesIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, named);
        Run run({"hex ip=10.77.0.50 mac=a1b2c3d4e501 name=A", "hex ip=10.77.0.50 mac=a1b2c3d4e502 name=B delay=10",
                 "hex ip=10.77.0.50 mac=a1b2c3d4e503 name=C delay=25",
                 "hex ip=10.77.0.50 mac=a1b2c3d4e504 name=D delay=40",
                 "board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012",
                 "board ip=10.77.0.13 host=kvm1 type=RX serial=BRS10013",
                 "board ip=10.77.0.14 host=kvm2 type=RX serial=BRS10014"});
        QCOMPARE(run.run(arguments), 1);
        const QString said = run.stderrText() + run.stdoutText();
        // The count in the message is the number of matches; for units it is "names 4 devices: "
        // followed by all four, joined by ", ".
        QVERIFY2(said.contains(QStringLiteral("names 2 devices: ").replace('2', QString::number(named.size()))
                               + named.join(QStringLiteral(", "))),
                 qPrintable(said));
        // The refusal comes before any read or write.
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{});
        QVERIFY(run.writes().isEmpty());
    }

    void aUnitNamedTwiceIsActedOnOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("restart") << "restart";
        QTest::newRow("factory-reset") << "factory-reset";
    }

    void aUnitNamedTwiceIsActedOnOnce()
    {
        QFETCH(QString, command);
        Run run({kUnit});
        // One unit named three times, by address, by MAC with colons, and by bare upper-case MAC.
        QStringList arguments{command, "10.77.0.30", "a1:b2:c3:d4:e5:f6", "A1B2C3D4E5F6"};
        if (command == QLatin1String("factory-reset"))
            arguments << "--yes";
        QCOMPARE(run.run(arguments), 0);
        // The unit was acted on once, and a single result line is printed.
        QCOMPARE(run.acts(command).size(), 1);
        QCOMPARE(run.stdoutLines(), (QStringList{"UNIT        RESULT   DETAILS", "10.77.0.30  done"}));
        // Each repeat is noted on stderr, naming the unit's first form.
        QVERIFY2(run.stderrText().contains(QLatin1String("a1:b2:c3:d4:e5:f6 is the unit 10.77.0.30 names already")),
                 qPrintable(run.stderrText()));
    }

    // Boards answer to "all" as a whole, and a request without a host name
    // reaches every board without one: neither goes out.
    void noRequestNamesEveryBoard_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // A board whose host name is "all" cannot be told apart from every board, so no request
        // may go to it by that name.
        const QString all = QStringLiteral("Hostname \"all\" names every board");
        QTest::newRow("restart all") << QStringList{"restart", "all", "--family", "vortelan"} << all;
        QTest::newRow("factory-reset") << QStringList{"factory-reset", "10.77.0.10", "--family", "vortelan", "--yes"}
                                       << all;
        QTest::newRow("addressing") << QStringList{"set", "10.77.0.10", "--family", "vortelan", "--dhcp"} << all;
        QTest::newRow("hwid") << QStringList{"set", "10.77.0.10", "--family", "vortelan", "--hwid", "3"} << all;
        QTest::newRow("pair nameless") << QStringList{"pair", "kvmA", "10.77.0.11"} << "Hostname is empty";
        QTest::newRow("restart nameless")
            << QStringList{"restart", "10.77.0.11", "--family", "vortelan"} << "Hostname is empty";
    }

    void noRequestNamesEveryBoard()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        Run run({"board ip=10.77.0.10 host=all type=RX serial=BRS10010",
                 "board ip=10.77.0.11 host= type=RX serial=BRS10011",
                 "board ip=10.77.0.12 host=kvmA type=RX serial=BRS10012"});
        QCOMPARE(run.run(arguments), 1);
        // The message may come on stderr or on stdout, depending on where the command reports it.
        QVERIFY2(run.stderrText().contains(says) || run.stdoutText().contains(says), qPrintable(run.stderrText()));
        QVERIFY(run.writes().isEmpty());
    }

    // An addressing that cannot work is refused, naming the option, before
    // anything is written; with every field given, before anything is sent.
    void addressingThatCannotWorkIsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("searched");
        // searched is whether anything was sent. When ip, mask and gateway are all given, the
        // check runs before the search. Otherwise it needs the unit's current values, so the
        // search runs first.
        const QStringList unit{"set", "10.77.0.30"};
        QTest::newRow("mask with holes") << unit + QStringList{"--mask", "255.0.255.0"}
                                         << "--mask: The subnet mask is not valid" << true;
        QTest::newRow("mask 0") << unit
                + QStringList{"--ip", "10.77.0.40", "--mask", "0.0.0.0", "--gateway", "10.77.0.1"}
                                << "--mask: The subnet mask is not valid" << false;
        QTest::newRow("multicast") << unit + QStringList{"--ip", "224.0.0.1"} << "--ip: This IP address cannot be given"
                                   << true;
        QTest::newRow("broadcast of the /24") << unit + QStringList{"--ip", "10.77.0.255"}
                                              << "--ip: The IP address is the network or broadcast address" << true;
        QTest::newRow("network of the /24")
            << unit + QStringList{"--ip", "10.77.0.0", "--mask", "255.255.255.0", "--gateway", "10.77.0.1"}
            << "--ip: The IP address is the network or broadcast address" << false;
        QTest::newRow("gateway outside") << unit + QStringList{"--gateway", "10.99.0.1"}
                                         << "--gateway: The gateway is outside the device's subnet" << true;
        QTest::newRow("moved, gateway kept")
            << unit + QStringList{"--ip", "10.99.0.5", "--name", "x"}
            << "--gateway: The gateway is outside the device's subnet (10.77.0.254 is kept" << true;
        QTest::newRow("board moved") << QStringList{"set", "kvm1", "--family", "vortelan", "--ip", "10.99.0.5"}
                                     << "--gateway: The gateway is outside the device's subnet (10.77.0.254 is kept"
                                     << true;
        // All three fields are given for the probe device, so the refusal comes before any
        // traffic.
        QTest::newRow("probe device") << QStringList{"set",       "10.77.0.20", "--family", "telvo",
                                                     "--ip",      "10.77.0.21", "--mask",   "255.255.255.0",
                                                     "--gateway", "10.99.0.1"}
                                      << "--gateway: The gateway is outside" << false;
    }

    void addressingThatCannotWorkIsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        QFETCH(bool, searched);
        Run run({kUnit, "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010", "probe ip=10.77.0.20"});
        QCOMPARE(run.run(arguments), 2);
        QVERIFY2(run.stderrText().contains(says), qPrintable(run.stderrText()));
        QVERIFY(run.writes().isEmpty());
        // Whether anything was sent must match the row's searched flag.
        QCOMPARE(!run.network.sent().isEmpty(), searched);
    }

    void aPlanWithAddressingThatCannotWorkWritesNothing()
    {
        QTemporaryDir dir;
        // The first unit is fine; the second would strand its gateway.
        const QString plan
            = writePlan(dir, "mac,name,ip\na1b2c3d4e5f6,Lab-1,10.77.0.44\n0a0b0c0d0e10,Lab-2,10.99.0.5\n");
        QVERIFY(!plan.isEmpty());
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 mode=static mask=255.255.255.0 gw=10.77.0.254"});
        // The check needs the discovered gateway, so it runs after the search. It still comes
        // before any write, and the whole run exits 2.
        QCOMPARE(run.run({"apply", plan}), 2);
        QVERIFY2(run.stderrText().contains(plan + " line 3, column 3 (ip)") == false
                     && run.stderrText().contains(QLatin1String("0a0b0c0d0e10: ") + plan
                                                  + " line 3 (gateway): The gateway is outside the device's subnet"),
                 qPrintable(run.stderrText()));
        // Even the first, valid row is not written.
        QVERIFY(run.writes().isEmpty());

        // Every field given: refused as the plan is read, naming the cell.
        QCOMPARE(writePlan(dir, "mac,ip,mask,gateway\na1b2c3d4e5f6,10.77.0.44,255.255.255.0,10.78.0.1\n"), plan);
        // With every field given, the plan is refused while it is read, at the gateway cell, and
        // nothing is sent.
        Run read({kUnit});
        QCOMPARE(read.run({"apply", plan}), 2);
        QVERIFY2(read.stderrText().contains(QLatin1String("line 2, column 4 (gateway): The gateway is outside")),
                 qPrintable(read.stderrText()));
        QVERIFY(read.network.sent().isEmpty());
    }

    // Control characters never reach a device's name.
    void namesWithControlCharactersAreRefused_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("NUL") << QByteArray("a\0b", 3);
        QTest::newRow("newline") << QByteArray("a\nb");
        QTest::newRow("escape") << QByteArray("a\x1b[2Jb");
        // The literal is split after "\x9b" so the following "b" is not taken as a further hex
        // digit of the escape.
        QTest::newRow("C1") << QByteArray("a\xc2\x9b"
                                          "b");
    }

    void namesWithControlCharactersAreRefused()
    {
        QFETCH(QByteArray, name);
        Run run({kUnit});
        // A command-line argument cannot carry a NUL byte, so the NUL row is tried through the
        // plan only.
        if (!name.contains('\0')) {
            QCOMPARE(run.run({"set", "10.77.0.30", "--name", QString::fromUtf8(name)}), 2);
            QVERIFY2(run.stderrText().contains(QLatin1String("--name: The text contains control characters")),
                     qPrintable(run.stderrText()));
        }
        QTemporaryDir dir;
        // The name is quoted in the plan so the newline row stays within one cell.
        const QString plan = writePlan(dir, "mac,name\na1b2c3d4e5f6,\"" + name + "\"\n");
        QVERIFY(!plan.isEmpty());
        QCOMPARE(run.run({"apply", plan}), 2);
        QVERIFY2(
            run.stderrText().contains(QLatin1String("line 2, column 2 (name): The text contains control characters")),
            qPrintable(run.stderrText()));
        // Both refusals came before any traffic on this network.
        QVERIFY(run.network.sent().isEmpty());
    }

    // What the family cannot fill is a usage error before any traffic.
    void aMissingRequiredValueIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        // A probe device needs all three addressing values given, since nothing is filled in from
        // the device.
        QTest::newRow("probe device, ip only")
            << QStringList{"set", "10.77.0.20", "--family", "telvo", "--ip", "10.77.0.21"}
            << "needs --ip, --mask and --gateway";
        // For a board, a mask alone is refused because it needs an address.
        QTest::newRow("board, mask only")
            << QStringList{"set", "kvm1", "--family", "vortelan", "--mask", "255.255.0.0"} << "needs --ip";
    }

    void aMissingRequiredValueIsAUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        Run run({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010", "probe ip=10.77.0.20"});
        QCOMPARE(run.run(arguments), 2);
        QVERIFY2(run.stderrText().contains(says), qPrintable(run.stderrText()));
        QVERIFY(run.network.sent().isEmpty());
    }

    void showTellsTheUnitByItsDiscovery()
    {
        Run run({kUnit});
        QCOMPARE(run.run({"show", "10.77.0.30", "--format", "json"}), 0);
        // The unit found by address is printed with the MAC and name that came from the search.
        QVERIFY2(run.stdoutText().startsWith(
                     QLatin1String("{\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\",\"name\":\"SER-1\",")),
                 qPrintable(run.stdoutText()));
    }

    void csvOfWhatDevicesSentIsSafeInASpreadsheet()
    {
        Run run({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name==HYPERLINK(1)"});
        QCOMPARE(run.run({"discover", "--family", "corvanta", "--format", "csv"}), 0);
        // A name beginning with '=' is printed in CSV with a leading apostrophe. parsePlan strips
        // it again when the CSV is applied.
        QVERIFY2(run.stdoutText().contains(QLatin1String(",a1:b2:c3:d4:e5:f6,'=HYPERLINK(1),")),
                 qPrintable(run.stdoutText()));
    }

    // --credentials: each unit is tried with its own line's pair, then the
    // * line's, then the factory pair, and nothing of the file shows in
    // the output or in any log, even at debug level.
    void aCredentialsFileTriesEachUnitsPairsInTurn()
    {
        // Each unit accepts a different pair: its own line's, the * line's, and "zudor/zudor".
        Run run({"hex ip=10.77.0.40 mac=0a0b0c0d0e40 name=OWN user=owneru pass=k2j5h8",
                 "hex ip=10.77.0.41 mac=0a0b0c0d0e41 name=ANY user=fleetu pass=q7,w9z",
                 "hex ip=10.77.0.42 mac=0a0b0c0d0e42 name=FAC user=zudor pass=zudor"});
        // The credentials file has a UTF-8 byte-order mark, a comment line, CRLF line ends, an
        // upper-case dashed MAC and a blank line. Its * line has a password containing a comma, so
        // only the first two commas split the fields.
        const auto file
            = credentialsFile("\xef\xbb\xbf# the bench\r\n0A-0B-0C-0D-0E-40,owneru,k2j5h8\r\n\n*,fleetu,q7,w9z\n");
        QVERIFY(file);
        logged.clear();
        // Debug output is turned on for every category, and the handler captures it. Both are
        // undone right after the run so later slots log as usual.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        qInstallMessageHandler(catchLog);
        const int code = run.run({"restart", "0a0b0c0d0e40", "0a0b0c0d0e41", "0a0b0c0d0e42", "--credentials",
                                  file->fileName(), "--format", "json"});
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(code, 0);
        QCOMPARE(run.acts("restart").size(), 3);
        // The unit with its own line is read once, with that pair only.
        QCOMPARE(readPairs(run.network, "0a0b0c0d0e40"), QStringList{"owneru/k2j5h8"});
        QCOMPARE(readPairs(run.network, "0a0b0c0d0e41"), QStringList{"fleetu/q7,w9z"});
        // The third unit was tried with the * pair first and the factory pair second, in that
        // order.
        QCOMPARE(readPairs(run.network, "0a0b0c0d0e42"), (QStringList{"fleetu/q7,w9z", "zudor/zudor"}));
        // Something was logged, so the leak check below has text to search.
        QVERIFY(!logged.isEmpty());
        const QString said = run.stdoutText() + run.stderrText() + logged.join(QLatin1Char('\n'));
        // Each user and password is looked for in every encoding formsOf produces, without regard
        // to case.
        for (const char *secret : {"owneru", "k2j5h8", "fleetu", "q7,w9z"}) {
            for (const QString &form : formsOf(QString::fromLatin1(secret)))
                QVERIFY2(!said.contains(form, Qt::CaseInsensitive), secret);
        }

        // A plan alike: each unit is written with the pair it took.
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("plan.csv"));
        QFile planFile(plan);
        QVERIFY(planFile.open(QIODevice::WriteOnly));
        // One row for each of the three units, each setting a new name.
        planFile.write("mac,name\n0a0b0c0d0e40,Own-1\n0a0b0c0d0e41,Any-1\n0a0b0c0d0e42,Fac-1\n");
        planFile.close();
        run.network.clearEvents();
        QCOMPARE(run.run({"apply", plan, "--credentials", file->fileName()}), 0);
        QStringList named;
        for (const SimEvent &settings : run.acts("settings"))
            named << settings["dev"] + QLatin1Char('=') + settings["name"];
        named.sort();
        // Each unit was written, including the one reached only with the factory pair.
        QCOMPARE(named, (QStringList{"10.77.0.40=Own-1", "10.77.0.41=Any-1", "10.77.0.42=Fac-1"}));

        // A unit that takes none of them is refused; the others are done.
        Run locked({kUnit, kLockedUnit});
        // The locked unit accepts none of the file's pairs and fails. The other unit is still
        // restarted.
        QCOMPARE(locked.run({"restart", "10.77.0.30", "10.77.0.31", "--credentials", file->fileName()}), 1);
        QCOMPARE(locked.stdoutLines().mid(1),
                 (QStringList{"10.77.0.30  done", "10.77.0.31  failed   Bad credentials"}));
    }

    void aCredentialsFileThatIsNotTheOwnersAloneSendsNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("permissions");
        QTest::addColumn<QString>("said");
        const int own = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The file's permissions let its group or others read it.
        QTest::newRow("group reads") << QByteArray("*,fleetu,q7w9z1\n") << int(own | QFileDevice::ReadGroup)
                                     << "is readable by group or others";
        QTest::newRow("others read") << QByteArray("*,fleetu,q7w9z1\n") << int(own | QFileDevice::ReadOther)
                                     << "is readable by group or others";
        // A line with only two fields.
        QTest::newRow("no password") << QByteArray("*,fleetu\n") << own << ", line 1: not MAC-or-*,user,password";
        QTest::newRow("no mac") << QByteArray("\n10.77.0.30,fleetu,q7w9z1\n") << own
                                << ", line 2: the first field is neither a MAC nor *";
        // The password "q7w9z1xx" is 8 bytes, while reads carry a 6-byte password field.
        QTest::newRow("too long") << QByteArray("*,fleetu,q7w9z1xx\n") << own << ", line 1: Password is too long";
    }

    void aCredentialsFileThatIsNotTheOwnersAloneSendsNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, permissions);
        QFETCH(QString, said);
        Run run({kUnit});
        const auto file = credentialsFile(text);
        QVERIFY(file);
        // Replaces the owner-only permissions that credentialsFile set with the row's own.
        file->setPermissions(QFileDevice::Permissions(permissions));
        QCOMPARE(run.run({"show", "10.77.0.30", "--credentials", file->fileName()}), 2);
        // The error names the option and the file's path.
        QVERIFY2(run.stderrText().contains(QStringLiteral("--credentials ") + file->fileName()),
                 qPrintable(run.stderrText()));
        QVERIFY2(run.stderrText().contains(said), qPrintable(run.stderrText()));
        // No error text repeats the password from the file.
        QVERIFY(!run.stderrText().contains(QLatin1String("q7w9z1")));
        QVERIFY(run.network.sent().isEmpty());
    }

    // JSON results name each failure by a word a script can branch on.
    void jsonFailuresCarryAnErrorCode_data()
    {
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("code");
        QTest::newRow("not found") << QStringList{kUnit} << QStringList{"restart", "10.77.0.99"} << "not_found";
        QTest::newRow("ambiguous") << QStringList{"hex ip=10.77.0.50 mac=a1b2c3d4e501",
                                                  "hex ip=10.77.0.50 mac=a1b2c3d4e502"}
                                   << QStringList{"restart", "10.77.0.50"} << "ambiguous";
        QTest::newRow("bad credentials") << QStringList{kLockedUnit} << QStringList{"restart", "10.77.0.31"}
                                         << "bad_credentials";
        // silent=1 makes the unit not answer the command, giving "no_answer".
        QTest::newRow("no answer") << QStringList{QString::fromLatin1(kUnit) + " silent=1"}
                                   << QStringList{"set", "10.77.0.30", "--name", "x"} << "no_answer";
        QTest::newRow("unsupported") << QStringList{"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010"}
                                     << QStringList{"set", "kvm1", "--family", "vortelan", "--hwid", "0042"}
                                     << "unsupported";
        QTest::newRow("invalid") << QStringList{QString::fromLatin1(kUnit) + " work=7"}
                                 << QStringList{"set", "10.77.0.30", "--flow", "rs485"} << "invalid";
        QTest::newRow("port busy") << QStringList{kUnit} << QStringList{"restart", "10.77.0.30", "--port-wait", "0.3"}
                                   << "port_busy";
    }

    void jsonFailuresCarryAnErrorCode()
    {
        QFETCH(QStringList, devices);
        QFETCH(QStringList, arguments);
        QFETCH(QString, code);
        Run run(devices);
        // Only the port_busy row occupies the port.
        if (code == QLatin1String("port_busy"))
            run.network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        QCOMPARE(run.run(arguments + QStringList{"--format", "json"}), 1);
        // Exactly one JSON line: the failure record for the single unit.
        QCOMPARE(run.stdoutLines().size(), 1);
        const QJsonObject result = QJsonDocument::fromJson(run.stdoutLines().first().toUtf8()).object();
        QCOMPARE(result["result"].toString(), QStringLiteral("failed"));
        QVERIFY(!result["error"].toString().isEmpty());
        // The error_code word matches the row's code.
        QCOMPARE(result["error_code"].toString(), code);
    }

    // A second run finds port 1888 held by the first: it says so, waits
    // for it, and goes on once the port is free.
    void aSecondRunWaitsForThePort()
    {
        Run run({kUnit});
        const QHostAddress local(QStringLiteral("10.77.0.1"));
        run.network.occupy(local, 1888);
        // The timer's context is the network object, so the release cannot outlive the network.
        QTimer::singleShot(800, &run.network, [&run, local] { run.network.release(local, 1888); });
        // The port is freed after 800 ms, within the 5 s wait, so the restart goes ahead and exits
        // 0.
        QCOMPARE(run.run({"restart", "10.77.0.30", "--port-wait", "5"}), 0);
        QVERIFY2(run.stderrText().contains(
                     QLatin1String("port 1888 is in use, by another run or program: waiting up to 5 s")),
                 qPrintable(run.stderrText()));
        QCOMPARE(run.acts("restart").size(), 1);

        // discover waits alike.
        Run listing({kUnit});
        listing.network.occupy(local, 1888);
        QTimer::singleShot(800, &listing.network, [&listing, local] { listing.network.release(local, 1888); });
        QCOMPARE(listing.run({"discover", "--family", "corvanta", "--format", "csv", "--port-wait", "5"}), 0);
        QVERIFY(listing.stderrText().contains(QLatin1String("waiting up to 5 s")));
        // The CSV header plus the unit's row, once the port was free.
        QCOMPARE(listing.stdoutLines().size(), 2);

        // Past the wait it fails, and only then.
        Run late({kUnit});
        late.network.occupy(local, 1888);
        QElapsedTimer clock;
        clock.start();
        // The port is never freed: exit 1 after the 0.6 s wait.
        QCOMPARE(late.run({"discover", "--family", "corvanta", "--port-wait", "0.6"}), 1);
        // The failure comes only after the full 600 ms.
        QVERIFY(clock.elapsed() >= 600);
        QVERIFY(late.stderrText().contains(QLatin1String("Error binding to port: 1888")));
    }

    // The port may be taken between the search and a unit's command (a
    // second run starting): the command waits for it alike, and sends
    // once it is free.
    void aUnitsCommandWaitsForThePortToo()
    {
        Run run({kUnit});
        const QHostAddress local(QStringLiteral("10.77.0.1"));
        const ParsedCommandLine line = parseCliArguments(
            {"nivo-darura-cli", "restart", "a1:b2:c3:d4:e5:f6", "--wait", "0.3", "--port-wait", "5"});
        Runner runner(line.options, gatherInputs(line.options, "zudor", QProcessEnvironment(), {}).inputs, run.network,
                      run.out, run.err);
        // The port is occupied on unitsResolved, after the search has bound it and before the
        // unit's command is sent, and freed 800 ms later.
        connect(&runner, &Runner::unitsResolved, this, [&run, local] {
            run.network.occupy(local, 1888);
            QTimer::singleShot(800, &run.network, [&run, local] { run.network.release(local, 1888); });
        });
        int code = -1;
        connect(&runner, &Runner::finished, this, [&code](int exitCode) { code = exitCode; });
        runner.start();
        // Waits up to 10 s for finished.
        QTRY_VERIFY_WITH_TIMEOUT(code >= 0, 10000);
        QCOMPARE(code, 0);
        QVERIFY2(run.stderrText().contains(
                     QLatin1String("port 1888 is in use, by another run or program: waiting up to 5 s")),
                 qPrintable(run.stderrText()));
        // The restart datagram reaches the device only after the run ends, so the network is
        // settled first.
        QVERIFY(run.network.settle());
        QCOMPARE(run.acts("restart").size(), 1);
    }

    // Boards say their role and their partner, as the window's Paired
    // column does.
    void discoverTellsABoardsRoleAndPartner()
    {
        // The second board answers 100 ms later. The roles and partners expected below are those
        // the runner reports for these four serials.
        Run run({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012",
                 "board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012 delay=100",
                 "board ip=10.77.0.14 host=kvm3 type=TX serial=BTS10014",
                 "board ip=10.77.0.15 host=kvm4 type=TX serial=BTS00015"});
        QCOMPARE(run.run({"discover", "--family", "vortelan", "--format", "json"}), 0);
        QHash<QString, QJsonObject> boards;
        for (const QString &line : run.stdoutLines()) {
            const QJsonObject board = QJsonDocument::fromJson(line.toUtf8()).object();
            // Boards are keyed by host name, since the order of the lines is not fixed.
            boards.insert(board["hostname"].toString(), board);
        }
        QCOMPARE(boards.size(), 4);
        QCOMPARE(boards["kvm1"]["role"].toString(), QStringLiteral("main"));
        QCOMPARE(boards["kvm1"]["paired_with"].toString(), QStringLiteral("10.77.0.40"));
        QCOMPARE(boards["kvm2"]["role"].toString(), QStringLiteral("secondary"));
        QCOMPARE(boards["kvm2"]["paired_with"].toString(), QStringLiteral("10.77.0.12"));
        QCOMPARE(boards["kvm3"]["role"].toString(), QStringLiteral("main"));
        // A board with no partner has no paired_with key at all, rather than an empty one.
        QVERIFY(!boards["kvm3"].contains(QLatin1String("paired_with")));
        QCOMPARE(boards["kvm4"]["role"].toString(), QStringLiteral("none"));
        QVERIFY(!boards["kvm4"].contains(QLatin1String("paired_with")));

        QCOMPARE(run.run({"discover", "--family", "vortelan", "--format", "csv"}), 0);
        // In CSV, paired_with is the last column and holds the partner's address.
        QVERIFY2(run.stdoutText().contains(QLatin1String(
                     "vortelan,10.77.0.12,,,kvm1,RX,BRD10012,255.255.255.0,10.77.0.254,,main,10.77.0.40\n")),
                 qPrintable(run.stdoutText()));
    }

    // Wide characters take two columns of a terminal: the table counts
    // them so, and a column after a name in Chinese still lines up.
    void tablesLineUpByDisplayWidth()
    {
        Run run({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012",
                 "board ip=10.77.0.13 host=会议室一号 type=TX serial=BTS10013",
                 "board ip=10.77.0.14 host=cafe\u0301 type=TX serial=BTS10014"});
        // The family and format names are matched without regard to case.
        QCOMPARE(run.run({"discover", "--family", "VORTELAN", "--format", "Table"}), 0);
        const QStringList lines = run.stdoutLines();
        QCOMPARE(lines.size(), 4);
        // Every row's RX or TX must start at the same display column as the TYPE header.
        const int typeColumn = columnOf(lines.first(), QStringLiteral("TYPE"));
        for (const QString &line : lines.mid(1))
            QVERIFY2(columnOf(line, line.contains(QLatin1String("RX")) ? QStringLiteral("RX") : QStringLiteral("TX"))
                         == typeColumn,
                     qPrintable(line));
    }

    // "COMMAND --help": that command's usage and only the options it takes,
    // answered before anything is sent.
    void eachCommandHasItsOwnHelp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QStringList>("takes");
        QTest::addColumn<QStringList>("refuses");
        // Each row gives the expected start of the help text, options that must appear, and
        // options that must not.
        QTest::newRow("set") << QStringList{"set", "--help"} << "Usage: nivo-darura-cli set UNIT OPTIONS... [options]\n"
                             << QStringList{"--hwid <N>", "--work-mode <W>", "--credentials <FILE>",
                                            "--port-wait <SECONDS>"}
                             << QStringList{"--dry-run", "--yes", "--new-user", "--version"};
        QTest::newRow("discover")
            << QStringList{"discover", "--help", "--family", "vortelan"}
            << "Usage: nivo-darura-cli discover [--family F|all] [options]\nList the devices that answer.\n"
            << QStringList{"--family <F>", "--format <F>", "--wait <SECONDS>"}
            << QStringList{"--user", "--credentials", "--hwid", "Commands:"};
        // --help before the command name still gives that command's help.
        QTest::newRow("help first") << QStringList{"--help", "factory-reset"}
                                    << "Usage: nivo-darura-cli factory-reset UNIT... --yes [options]\n"
                                    << QStringList{"--yes", "--user <NAME>"} << QStringList{"--name", "--ip"};
    }

    void eachCommandHasItsOwnHelp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        QFETCH(QStringList, takes);
        QFETCH(QStringList, refuses);
        Run run({kUnit});
        // Help exits 0, prints on stderr, and sends nothing.
        QCOMPARE(run.run(arguments), 0);
        const QString help = run.stderrText();
        QVERIFY2(help.startsWith(usage), qPrintable(help));
        for (const QString &option : takes)
            QVERIFY2(help.contains(option), qPrintable(option));
        for (const QString &option : refuses)
            QVERIFY2(!help.contains(option), qPrintable(option));
        QVERIFY(run.network.sent().isEmpty());
    }

    void jobsRunSideBySideAndReportInOrder()
    {
        // Jobs that end in reverse order, each after its own delay.
        OperationPool pool(2);
        int running = 0;
        int most = 0;
        // Trace with two slots: jobs 0 (80 ms) and 1 (40 ms) start. Job 1 ends at 40 and job 2
        // starts, ending at 50. Job 3 then starts and ends at 70. Job 0 ends at 80. The jobs end
        // in the order 2, 3, 1, 0.
        const QList<int> delays{80, 40, 10, 20};
        for (int delay : delays) {
            // Each job is owned by the test object and registers one step. The pool starts it
            // through started().
            auto *job = new UnitJob(this);
            job->add([&running, &most, delay] {
                auto *operation = new Operation;
                // running counts jobs under way, and most records its peak.
                ++running;
                most = qMax(most, running);
                QTimer::singleShot(delay, operation, [operation, &running] {
                    --running;
                    operation->finish(Failure{});
                });
                // An empty Failure means the start itself did not fail.
                return StartedWork{operation, Failure{}};
            });
            pool.add([job] { return job->started(); });
        }
        // An entry added with its outcome already known takes index 4 and starts no work.
        pool.addEnded(Failure::of(FailureCode::NotFound));
        QList<int> order;
        connect(&pool, &OperationPool::ended, this, [&](int index, const Failure &) { order << index; });
        QSignalSpy all(&pool, &OperationPool::allEnded);
        pool.start();
        QVERIFY(all.wait(5000));
        // ended comes in index order, so 0 waits for the slow job 0 and 4 comes last.
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
        // The peak shows the limit of 2 was kept and reached.
        QCOMPARE(most, 2);
        // allEnded is emitted once.
        QCOMPARE(all.count(), 1);
    }

    // A cancel starts no further work; the work under way ends and is
    // reported (one whose device went as cancelled), and what never
    // started has no outcome.
    void aCancelledPoolStartsNoMore()
    {
        OperationPool pool(2);
        QList<Operation *> begun;
        for (int i = 0; i < 4; ++i) {
            pool.add([&begun] {
                auto *operation = new Operation;
                begun << operation;
                return StartedWork{operation, Failure{}};
            });
        }
        QList<int> order;
        connect(&pool, &OperationPool::ended, this, [&](int index, const Failure &) { order << index; });
        QSignalSpy all(&pool, &OperationPool::allEnded);
        pool.start();
        // With two slots, only the first two started.
        QCOMPARE(begun.size(), 2);
        pool.cancel();
        // cancel does not end work already under way, so allEnded waits.
        QCOMPARE(all.count(), 0);
        begun.at(1)->finish(Failure::of(FailureCode::NoAnswer));
        // Deleting an Operation without finishing it is recorded as Cancelled.
        delete begun.at(0);
        // allEnded fires once both running operations are over.
        QCOMPARE(all.count(), 1);
        // The wait shows that the cancel let nothing further start.
        QTest::qWait(20);
        QCOMPARE(begun.size(), 2);
        QCOMPARE(all.count(), 1);
        QCOMPARE(order, (QList<int>{0, 1}));
        QCOMPARE(pool.outcome(0)->code, FailureCode::Cancelled);
        QCOMPARE(pool.outcome(1)->code, FailureCode::NoAnswer);
        // The two entries that never started have no outcome.
        QVERIFY(!pool.outcome(2) && !pool.outcome(3));
        // endedCount counts only the two that started and ended.
        QCOMPARE(pool.endedCount(), 2);
    }

    // Work starts only while the gate holds: a closed gate cancels.
    void aClosedGateStartsNoMore()
    {
        // One slot, so each job starts only after the previous one ends.
        OperationPool pool(1);
        int begun = 0;
        bool open = true;
        for (int i = 0; i < 3; ++i) {
            pool.add([&begun, &open] {
                ++begun;
                auto *operation = new Operation;
                // The gate closes while the first one is under way.
                QTimer::singleShot(0, operation, [operation, &open] {
                    open = false;
                    operation->finish(Failure{});
                });
                return StartedWork{operation, Failure{}};
            });
        }
        // The gate is consulted before each start.
        pool.setGate([&open] { return open; });
        QSignalSpy all(&pool, &OperationPool::allEnded);
        pool.start();
        // allEnded still fires although two entries never started.
        QVERIFY(all.wait(1000));
        QCOMPARE(begun, 1);
        // Only the first entry has an outcome; the two held back by the gate have none.
        QVERIFY(pool.outcome(0) && !pool.outcome(1) && !pool.outcome(2));
    }
};

QTEST_GUILESS_MAIN(TestCliRunner)
#include "test_cli_runner.moc"
