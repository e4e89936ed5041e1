// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// nivo-darura-cli end to end over real sockets, in the network lab: the
// installed program's binary against the device simulator. What crossed
// the wire is read from the simulator's log, what the user reads from the
// program's stdout, stderr and exit code.
#include <QtTest>

#include "device_sim.h"
#include "lab_guard.h"
#include "tool_paths.h"

namespace {
// Outcome of one run. exitCode keeps its -1 when the program did not start, was killed after the
// 30 s limit, or did not exit normally, so no comparison against 0, 1 or 2 can pass by accident.
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;

    // Splits stdout at newlines and drops empty pieces, so the trailing newline adds no entry:
    // "a\nb\n" gives {"a", "b"}.
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Runs the program to its end, reading the simulator's log meanwhile so
// that neither waits on the other.
Result runCli(DeviceSim &sim, const QStringList &arguments, const QStringList &env = {}, const QByteArray &input = {})
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Strips the credential variables from the inherited environment, so a password set in the
    // developer's shell cannot reach the program; tests that need one pass it through env.
    for (const char *inherited : {"NIVO_DARURA_PASSWORD", "NIVO_DARURA_NEW_PASSWORD", "NIVO_DARURA_DEFAULT_CREDENTIAL"})
        environment.remove(QString::fromLatin1(inherited));
    // Each entry is "NAME=value", split at the first '='; the rest, including further '=' signs,
    // is the value. "LC_ALL=" sets the variable to an empty value; it does not remove it.
    for (const QString &assignment : env)
        environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(CLI_PATH), arguments);
    Result result;
    // If the program has not started within 5 s, the empty Result goes back with exitCode -1.
    if (!cli.waitForStarted(5000))
        return result;
    // The input is written before stdin is closed, so "apply -" reads the whole plan and then end
    // of file.
    cli.write(input);
    cli.closeWriteChannel(); // no terminal: nothing can be asked
    // Polls with the event loop running until the program has exited, for at most 30 s; on timeout
    // it is killed and given 3 s to go.
    if (!QTest::qWaitFor(
            [&] {
                sim.events();
                return cli.state() == QProcess::NotRunning;
            },
            30000)) {
        cli.kill();
        cli.waitForFinished(3000);
        return result;
    }
    // A crash counts as -1, like a timeout.
    result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    // The output is read only after exit; QProcess has buffered all of it meanwhile.
    result.out = QString::fromUtf8(cli.readAllStandardOutput());
    result.err = QString::fromUtf8(cli.readAllStandardError());
    sim.settle(100);
    return result;
}

// Collects every "act" event of kind "serial" from the log as "dev=value", in log order; the
// pairing test compares that order as it stands.
QStringList serialWrites(DeviceSim &sim)
{
    QStringList serials;
    for (const DeviceSim::Event &e : sim.matching([](const DeviceSim::Event &e) {
             return e.word == QLatin1String("act") && e["kind"] == QLatin1String("serial");
         }))
        serials << e["dev"] + QLatin1Char('=') + e["value"];
    return serials;
}
}

class TestLabCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    // One unit of each family answers; the JSON lines are sorted before comparing, so the order in
    // which replies arrive does not matter.
    void discoverEveryFamily()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1",
                       "board ip=10.77.0.10 host=ast3-kvm1 type=RX serial=BRD10010", "probe ip=10.77.0.20"});
        START_SIM(sim);
        const Result result = runCli(sim, {"discover", "--format", "json", "--wait", "1"});
        QCOMPARE(result.exitCode, 0);
        QStringList lines = result.lines();
        lines.sort();
        // A MAC given bare in the spec is reported with colons, and each family reports its own
        // set of fields.
        QCOMPARE(lines,
                 (QStringList{"{\"family\":\"corvanta\",\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\","
                              "\"name\":\"SER-1\",\"local_address\":\"10.77.0.1\"}",
                              "{\"family\":\"telvo\",\"address\":\"10.77.0.20\"}",
                              "{\"family\":\"vortelan\",\"address\":\"10.77.0.10\",\"hostname\":\"ast3-kvm1\","
                              "\"type\":\"RX\",\"serial_id\":\"BRD10010\",\"mask\":\"255.255.255.0\","
                              "\"gateway\":\"10.77.0.254\",\"role\":\"main\"}"}));
        // The count goes to stderr, so stdout holds nothing but JSON lines.
        QVERIFY(result.err.contains(QLatin1String("3 devices found")));
        // The hex probe from our address, the probe "sm01", and the board
        // group's TimeoutReset; nothing else.
        QCOMPARE(sim.frameKinds(1901).filter(QStringLiteral("ff")), QStringList{"ff0101/4"});
        // The probe is matched by its payload written in hex, as received() expects.
        QCOMPARE(sim.count(DeviceSim::received(1901, QString::fromLatin1(QByteArray("sm01").toHex()))), 1);
        // Only a lower bound is checked on port 1900: the count of frames there is not fixed.
        QVERIFY(sim.count(DeviceSim::received(1900)) >= 1);
    }

    // A unit named by its MAC with dashes is found; the flow value 1 from the spec is shown as
    // "hardware".
    void showAndSetAUnit()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mode=static baud=115200 flow=1 work=2"});
        START_SIM(sim);
        Result result = runCli(sim, {"show", "a1-b2-c3-d4-e5-f6", "--format", "csv"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out,
                 QStringLiteral("address,mac,name,dhcp,ip,mask,gateway,baud,flow,work_mode\n"
                                "10.77.0.30,a1:b2:c3:d4:e5:f6,SER-1,false,10.77.0.30,255.255.255.0,"
                                "10.77.0.254,115200,hardware,2\n"));
        // Showing a unit takes exactly two frames: the discovery probe and one read.
        QCOMPARE(sim.frameKinds(), (QStringList{"ff0101/4", "ff1303/22"}));

        // Cleared so that only the frames of the set run are compared below.
        sim.clear();
        result = runCli(sim, {"set", "10.77.0.30", "--ip", "10.77.0.44", "--work-mode", "4"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.lines(), (QStringList{"UNIT        RESULT   DETAILS", "10.77.0.30  done"}));
        // A set first discovers and reads the unit, then writes, and sends five frames in all.
        QCOMPARE(sim.frameKinds(), (QStringList{"ff0101/4", "ff1303/22", "ff5206/85", "ff5605/89", "ff1304/22"}));
        const DeviceSim::Event serial = sim.matching(DeviceSim::acted("10.77.0.30", "serial")).first();
        // The three serial fields are compared as one string; the last digit is the new work mode
        // 4.
        QCOMPARE(serial["baud"] + serial["flow"] + serial["work"], QStringLiteral("114"));
        const DeviceSim::Event settings = sim.matching(DeviceSim::acted("10.77.0.30", "settings")).first();
        QCOMPARE(settings["ip"], QStringLiteral("10.77.0.44"));
        // Mask and name, not given on the command line, are written back with the values that were
        // read, since a settings write carries every field.
        QCOMPARE(settings["mask"], QStringLiteral("255.255.255.0"));
        QCOMPARE(settings["name"], QStringLiteral("SER-1"));
        QCOMPARE(sim.matching(DeviceSim::acted("10.77.0.30", "commit")).first()["applied"], QStringLiteral("1"));
    }

    // Four units still at one address, answering 0 to 40 ms apart: none is
    // taken for the unit named, each is named by its MAC, and nothing but
    // the discovery probe goes out.
    void anAddressThatFitsSeveralUnitsIsRefused_data()
    {
        // Three commands that each act on one unit; every row gets "--wait 1" appended.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("show") << QStringList{"show", "10.77.0.50", "--format", "json"};
        QTest::newRow("set") << QStringList{"set", "10.77.0.50", "--name", "x"};
        QTest::newRow("restart") << QStringList{"restart", "10.77.0.50"};
    }

    void anAddressThatFitsSeveralUnitsIsRefused()
    {
        QFETCH(QStringList, arguments);
        DeviceSim sim({"hex ip=10.77.0.50 mac=a1b2c3d4e501", "hex ip=10.77.0.50 mac=a1b2c3d4e502 delay=10",
                       "hex ip=10.77.0.50 mac=a1b2c3d4e503 delay=25", "hex ip=10.77.0.50 mac=a1b2c3d4e504 delay=40"});
        START_SIM(sim);
        const Result result = runCli(sim, arguments + QStringList{"--wait", "1"});
        // Exit code 1: the unit named is refused.
        QCOMPARE(result.exitCode, 1);
        // The message lists all four MACs, each with its address; the whole stderr is shown if it
        // fails.
        QVERIFY2(result.err.contains(QLatin1String(
                     "10.77.0.50 names 4 devices: a1:b2:c3:d4:e5:01 (10.77.0.50), a1:b2:c3:d4:e5:02 (10.77.0.50), "
                     "a1:b2:c3:d4:e5:03 (10.77.0.50), a1:b2:c3:d4:e5:04 (10.77.0.50)")),
                 qPrintable(result.err));
        QCOMPARE(sim.frameKinds(), QStringList{"ff0101/4"});
    }

    // The unit answers only to admin/secret. Without a user the run fails as bad_credentials, the
    // JSON row goes to stdout, and no restart reaches the unit.
    void refusalAndLogin()
    {
        DeviceSim sim({"hex ip=10.77.0.31 mac=0a0b0c0d0e0f user=admin pass=secret"});
        START_SIM(sim);
        Result result = runCli(sim, {"restart", "10.77.0.31", "--format", "json"});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.out,
                 QStringLiteral("{\"unit\":\"10.77.0.31\",\"result\":\"failed\",\"error\":\"Bad credentials\","
                                "\"error_code\":\"bad_credentials\"}\n"));
        QCOMPARE(sim.count(DeviceSim::acted("10.77.0.31", "restart")), 0);

        sim.clear();
        // The user comes from the flag, the password from the environment.
        result = runCli(sim, {"restart", "10.77.0.31", "--user", "admin"}, {"NIVO_DARURA_PASSWORD=secret"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(sim.frameKinds(), (QStringList{"ff0101/4", "ff1303/22", "ff1302/22"}));
        QCOMPARE(sim.count(DeviceSim::acted("10.77.0.31", "restart")), 1);
        // The password is echoed neither on stdout nor on stderr.
        QVERIFY(!result.out.contains(QLatin1String("secret")) && !result.err.contains(QLatin1String("secret")));

        // Without a password and without a terminal nothing is sent.
        sim.clear();
        result = runCli(sim, {"restart", "10.77.0.31", "--user", "admin"});
        // Exit code 2, and stderr names the variable that would have supplied the password.
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.contains(QLatin1String("NIVO_DARURA_PASSWORD")));
        // The log is empty: not even a discovery went out.
        QVERIFY(sim.events().isEmpty());
    }

    // On a German desktop the messages and tables are German; the data
    // (JSON, CSV, error texts in it) is byte for byte what it is in English.
    void aGermanDesktopGetsTheSameData()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1",
                       "hex ip=10.77.0.31 mac=0a0b0c0d0e0f user=admin pass=secret"});
        START_SIM(sim);
        // LC_ALL, LC_MESSAGES and LANGUAGE are set empty, so a value inherited from the shell
        // cannot override LANG; an empty value counts as unset.
        const QStringList english{"LANG=C.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="};
        const QStringList german{"LANG=de_DE.UTF-8", "LC_ALL=", "LC_MESSAGES=", "LANGUAGE="};
        // The last command fails on credentials, so an error text inside CSV is compared as well.
        const QList<QStringList> commands{{"discover", "--family", "corvanta", "--format", "json", "--wait", "1"},
                                          {"show", "a1b2c3d4e5f6", "--format", "csv"},
                                          {"show", "a1b2c3d4e5f6", "0a0b0c0d0e0f", "--format", "json"},
                                          {"restart", "10.77.0.31", "--format", "csv"}};
        for (const QStringList &command : commands) {
            const Result inEnglish = runCli(sim, command, english);
            const Result inGerman = runCli(sim, command, german);
            QVERIFY2(!inEnglish.out.isEmpty(), qPrintable(command.join(QLatin1Char(' '))));
            QCOMPARE(inGerman.out, inEnglish.out);
            QCOMPARE(inGerman.exitCode, inEnglish.exitCode);
            // Messages are translated: in German stderr is either empty or different from the
            // English text.
            QVERIFY2(inGerman.err.isEmpty() || inGerman.err != inEnglish.err, qPrintable(inGerman.err));
        }
        // Without --format, the table header and the summary are in German.
        const Result table = runCli(sim, {"discover", "--family", "corvanta", "--wait", "1"}, german);
        QVERIFY2(table.out.startsWith(QLatin1String("FAMILIE")) && table.err.contains(QLatin1String("gefunden")),
                 qPrintable(table.out + table.err));
    }

    void factoryResetNeedsYes()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        START_SIM(sim);
        // Cleared after start, so the check below sees only what the refused run sent.
        sim.clear();
        Result result = runCli(sim, {"factory-reset", "10.77.0.30"});
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.contains(QLatin1String("--yes")));
        QVERIFY(sim.events().isEmpty()); // not even a discovery

        result = runCli(sim, {"factory-reset", "10.77.0.30", "--yes"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(sim.count(DeviceSim::acted("10.77.0.30", "factory-reset")), 1);
    }

    // In the plan, an empty dhcp cell leaves that setting alone, and the second MAC is written
    // without colons.
    void applyAPlan()
    {
        DeviceSim sim(
            {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1", "hex ip=10.77.0.32 mac=0a0b0c0d0e10 name=SER-3"});
        START_SIM(sim);
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("plan.csv"));
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mac,name,dhcp\na1:b2:c3:d4:e5:f6,Lab-1,\n0a0b0c0d0e10,Lab-3,yes\n");
        file.close();

        Result result = runCli(sim, {"apply", plan, "--dry-run", "--format", "csv"});
        QCOMPARE(result.exitCode, 0);
        // A dry run reports each change as planned; a changes cell that holds a comma is quoted in
        // the CSV.
        QCOMPARE(result.out,
                 QString::fromUtf8("unit,mac,address,result,error,changes\n"
                                   "a1:b2:c3:d4:e5:f6,a1:b2:c3:d4:e5:f6,10.77.0.30,planned,,name: SER-1 \u2192 Lab-1\n"
                                   "0a0b0c0d0e10,0a:0b:0c:0d:0e:10,10.77.0.32,planned,,"
                                   "\"dhcp: no \u2192 yes, name: SER-3 \u2192 Lab-3\"\n"));
        QStringList kinds = sim.frameKinds();
        // Duplicates are removed because each unit gets its own probe and read frames.
        kinds.removeDuplicates();
        // A dry run only discovers and reads; nothing is written.
        QCOMPARE(kinds, (QStringList{"ff0101/4", "ff1303/22"}));

        sim.clear();
        result = runCli(sim, {"apply", plan});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.lines(),
                 (QStringList{"UNIT               RESULT   DETAILS",
                              QString::fromUtf8("a1:b2:c3:d4:e5:f6  done     name: SER-1 \u2192 Lab-1"),
                              QString::fromUtf8("0a0b0c0d0e10       done     dhcp: no \u2192 yes, "
                                                "name: SER-3 \u2192 Lab-3")}));
        const QList<DeviceSim::Event> settings = sim.matching([](const DeviceSim::Event &e) {
            return e.word == QLatin1String("act") && e["kind"] == QLatin1String("settings");
        });
        QStringList written;
        for (const DeviceSim::Event &e : settings)
            written << e["dev"] + QLatin1Char(' ') + e["name"] + QLatin1Char(' ') + e["mode"];
        written.sort();
        // Sorted so the order of writes does not matter. The unit switched to DHCP gets two
        // settings writes, one per mode value shown; the other unit gets one.
        QCOMPARE(written, (QStringList{"10.77.0.30 Lab-1 80", "10.77.0.32 Lab-3 00", "10.77.0.32 Lab-3 80"}));
    }

    // A backup by show --all is a plan: applied after some units changed
    // it restores them, writing only what changed; applied again, from
    // standard input, it writes nothing.
    void aBackupRestoresWhatChanged()
    {
        // Four units; the fourth is not changed before the restore, so it must come out unchanged.
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=BENCH-07 mode=static",
                       "hex ip=10.77.0.32 mac=0a0b0c0d0e10 name=SER-2 mode=static baud=9600 flow=1 work=2",
                       "hex ip=10.77.0.33 mac=0a0b0c0d0e11 name=SER-3 mode=static",
                       "hex ip=10.77.0.34 mac=0a0b0c0d0e12 name=SER-4 mode=static work=3"});
        START_SIM(sim);
        Result result = runCli(sim, {"show", "--all", "--format", "csv", "--wait", "1"});
        QCOMPARE(result.exitCode, 0);
        // A header and one row per unit.
        QCOMPARE(result.lines().size(), 5);
        QTemporaryDir dir;
        const QString backup = dir.filePath(QStringLiteral("backup.csv"));
        QFile file(backup);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Stdout of show --all is the backup file, as it stands.
        file.write(result.out.toUtf8());
        file.close();

        QCOMPARE(runCli(sim, {"set", "a1b2c3d4e5f6", "--name", "DRIFTED"}).exitCode, 0);
        QCOMPARE(runCli(sim, {"set", "0a0b0c0d0e10", "--baud", "115200", "--flow", "rs485"}).exitCode, 0);
        QCOMPARE(runCli(sim, {"set", "0a0b0c0d0e11", "--dhcp"}).exitCode, 0);

        sim.clear();
        result = runCli(sim, {"apply", backup, "--format", "json"});
        QCOMPARE(result.exitCode, 0);
        // The summary is the last line on stderr.
        QVERIFY2(result.err.endsWith(QLatin1String("3 done, 1 unchanged, 0 failed\n")), qPrintable(result.err));
        QVERIFY2(
            result.out.contains(QLatin1String("\"changes\":{\"name\":{\"from\":\"DRIFTED\",\"to\":\"BENCH-07\"}}")),
            qPrintable(result.out));
        QStringList written;
        for (const DeviceSim::Event &e : sim.matching([](const DeviceSim::Event &e) {
                 return e.word == QLatin1String("act")
                     && (e["kind"] == QLatin1String("settings") || e["kind"] == QLatin1String("serial"));
             }))
            written << e["kind"] + QLatin1Char(' ') + e["dev"] + QLatin1Char(' ')
                    + (e["kind"] == QLatin1String("serial")
                           ? e["baud"] + e["flow"] + e["work"]
                           : e["name"] + QLatin1Char(' ') + e["mode"] + QLatin1Char(' ') + e["ip"]);
        written.sort();
        // One serial write restores baud and flow; two settings writes restore the name and the
        // static mode.
        QCOMPARE(written,
                 (QStringList{"serial 10.77.0.32 012", "settings 10.77.0.30 BENCH-07 80 10.77.0.30",
                              "settings 10.77.0.33 SER-3 80 10.77.0.33"}));
        // The unit that matched was read, and given nothing.
        QCOMPARE(sim.count([](const DeviceSim::Event &e) {
            return e.word == QLatin1String("act") && e["dev"] == QLatin1String("10.77.0.34")
                && e["kind"] != QLatin1String("read");
        }),
                 0);

        sim.clear();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray plan = file.readAll();
        file.close();
        // "-" makes apply read the plan from stdin, fed here through runCli's input.
        result = runCli(sim, {"apply", "-"}, {}, plan);
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.err.endsWith(QLatin1String("0 done, 4 unchanged, 0 failed\n")), qPrintable(result.err));
        QStringList kinds = sim.frameKinds();
        kinds.removeDuplicates();
        // Applied again, the plan only discovers and reads.
        QCOMPARE(kinds, (QStringList{"ff0101/4", "ff1303/22"}));
    }

    // Two runs at once: the second finds port 1888 held by the first,
    // says so, waits, and goes on once the first is over; with too short
    // a wait it fails as port_busy and sends nothing to the unit.
    void aSecondRunWaitsForTheFirst()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1"});
        START_SIM(sim);
        QProcess first;
        // Started directly, not through runCli, so it keeps running while the second run goes.
        first.start(QStringLiteral(CLI_PATH), {"discover", "--family", "corvanta", "--wait", "2.5"});
        QVERIFY(first.waitForStarted(5000));
        first.closeWriteChannel();
        // The first holds the port once it says it searches.
        QByteArray said;
        // Stderr is gathered across reads, since "searching" may arrive in pieces.
        QVERIFY(QTest::qWaitFor([&] { return (said += first.readAllStandardError()).contains("searching"); }, 5000));
        QTest::qWait(200);
        QElapsedTimer clock;
        clock.start();
        // Allowed up to 10 s to get the port; the first run's 2.5 s search ends well before that.
        Result second = runCli(sim, {"restart", "10.77.0.30", "--port-wait", "10"});
        QVERIFY(first.state() == QProcess::NotRunning || first.waitForFinished(10000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(
            second.err.contains(QLatin1String("port 1888 is in use, by another run or program: waiting up to 10 s")),
            qPrintable(second.err));
        // The second run could not finish before the first let go of the port, at least 1.5 s
        // after the clock started.
        QVERIFY(clock.elapsed() >= 1500);
        QCOMPARE(sim.count(DeviceSim::acted("10.77.0.30", "restart")), 1);

        sim.clear();
        QProcess again;
        again.start(QStringLiteral(CLI_PATH), {"discover", "--family", "corvanta", "--wait", "3"});
        QVERIFY(again.waitForStarted(5000));
        again.closeWriteChannel();
        QTest::qWait(500);
        // A 0.5 s allowance falls short of what remains of the other run's 3 s search, so this run
        // fails.
        second = runCli(sim, {"restart", "10.77.0.30", "--port-wait", "0.5", "--format", "json"});
        QVERIFY(again.state() == QProcess::NotRunning || again.waitForFinished(10000));
        QCOMPARE(second.exitCode, 1);
        // With JSON the failure is a single row on stdout.
        QCOMPARE(second.lines().size(), 1);
        QVERIFY2(second.lines().first().contains(QLatin1String("\"error_code\":\"port_busy\"")),
                 qPrintable(second.out));
        QCOMPARE(sim.count(DeviceSim::acted("10.77.0.30", "restart")), 0);
    }

    // Pairing writes new serials to both boards; unpairing writes back the serials they had.
    void pairAndUnpairBoards()
    {
        DeviceSim sim({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012",
                       "board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040"});
        START_SIM(sim);
        Result result = runCli(sim, {"pair", "kvm1", "kvm2"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(serialWrites(sim), (QStringList{"10.77.0.12=BRD10012", "10.77.0.40=BRD20012"}));

        sim.clear();
        result = runCli(sim, {"unpair", "10.77.0.12"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(serialWrites(sim), (QStringList{"10.77.0.12=BRS10012", "10.77.0.40=BRS10040"}));
    }
};

QTEST_GUILESS_MAIN(TestLabCli)
#include "test_lab_cli.moc"
