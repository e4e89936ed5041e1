// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// nivo-darura-cli apply --watch over real sockets, in the network lab: the
// program's binary against the simulator, whose units are plugged in one
// after another (appear=). What each unit received is read from the
// simulator's log; Ctrl+C is a real SIGINT to the running program.
#include <QtTest>

#include <csignal>

#include "device_sim.h"
#include "lab_guard.h"
#include "temp_files.h"
#include "tool_paths.h"

namespace {
struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program; `whenErr` is called with its stderr so far until it
// gives true (then it may act on the running program).
Result runCli(DeviceSim &sim, const QStringList &arguments,
              const std::function<bool(QProcess &, const QString &)> &whenErr = {})
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *inherited : {"NIVO_DARURA_PASSWORD", "NIVO_DARURA_NEW_PASSWORD", "NIVO_DARURA_DEFAULT_CREDENTIAL"})
        environment.remove(QString::fromLatin1(inherited));
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(CLI_PATH), arguments);
    Result result;
    if (!cli.waitForStarted(5000))
        return result;
    cli.closeWriteChannel();
    bool acted = !whenErr;
    if (!QTest::qWaitFor(
            [&] {
                sim.events();
                result.err += QString::fromUtf8(cli.readAllStandardError());
                if (!acted)
                    acted = whenErr(cli, result.err);
                return cli.state() == QProcess::NotRunning;
            },
            30000)) {
        cli.kill();
        cli.waitForFinished(3000);
        return result;
    }
    result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    result.out = QString::fromUtf8(cli.readAllStandardOutput());
    result.err += QString::fromUtf8(cli.readAllStandardError());
    sim.settle(200);
    return result;
}

// The frames of `kind` each unit's MAC received, e.g. {"02d000000001": 1}.
QMap<QString, int> framesPerUnit(DeviceSim &sim, const QString &kind, const QStringList &macs)
{
    QMap<QString, int> counts;
    for (const QString &mac : macs)
        counts.insert(mac, sim.count(sim::firstReceived(1901, kind + mac)));
    return counts;
}
}

class TestLabWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void unitsPluggedInOneAfterAnotherAreEachProvisionedOnce()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=02d000000001 name=NEW",
                       "hex ip=10.77.0.31 mac=02d000000002 name=NEW appear=1500",
                       "hex ip=10.77.0.32 mac=02d000000003 name=NEW appear=3000"});
        START_SIM(sim);
        QTemporaryDir dir;
        const QString plan = writePlan(dir,
                                       "mac,name,baud\n02d000000001,BENCH-1,115200\n02d000000002,BENCH-2,115200\n"
                                       "02d000000003,BENCH-3,115200\n");
        const Result result = runCli(sim, {"apply", plan, "--watch", "--timeout", "20", "--format", "csv"});
        QCOMPARE(result.exitCode, 0);
        const QStringList macs{"02d000000001", "02d000000002", "02d000000003"};
        // Each unit got its settings, their commit and its serial port once,
        // though the first answered many probes.
        const QMap<QString, int> once{{macs[0], 1}, {macs[1], 1}, {macs[2], 1}};
        QCOMPARE(framesPerUnit(sim, QStringLiteral("ff5605"), macs), once);
        QCOMPARE(framesPerUnit(sim, QStringLiteral("ff1304"), macs), once);
        QCOMPARE(framesPerUnit(sim, QStringLiteral("ff5206"), macs), once);
        QVERIFY(sim.count(sim::received(1901, QStringLiteral("ff010102"))) >= 3);
        QStringList named;
        for (const DeviceSim::Event &e : sim.matching([](const DeviceSim::Event &e) {
                 return e.word == QLatin1String("act") && e["kind"] == QLatin1String("commit");
             }))
            named << e["dev"];
        QCOMPARE(named, (QStringList{"10.77.0.30", "10.77.0.31", "10.77.0.32"}));
        QCOMPARE(result.err.count(QStringLiteral(" done after ")), 3);
        QVERIFY2(result.err.contains(QStringLiteral("3 done, 0 failed, 0 never seen")), qPrintable(result.err));
    }

    void ctrlCEndsTheWatchWithItsSummary()
    {
        DeviceSim sim(
            {"hex ip=10.77.0.30 mac=02d000000001 name=NEW", "hex ip=10.77.0.31 mac=02d000000002 appear=600000"});
        START_SIM(sim);
        QTemporaryDir dir;
        const QString plan
            = writePlan(dir, "mac,name\n02d000000001,BENCH-1\n02d000000002,BENCH-2\naabbccddeeff,BENCH-3\n");
        const Result result = runCli(sim, {"apply", plan, "--watch"}, [](QProcess &cli, const QString &err) {
            if (!err.contains(QStringLiteral("(1 of 3)")))
                return false;
            ::kill(pid_t(cli.processId()), SIGINT);
            return true;
        });
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("(interrupted): 1 done, 0 failed, 2 never seen")),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("never seen: 02d000000002, aabbccddeeff\n")),
                 qPrintable(result.err));
        QCOMPARE(sim.count(sim::firstReceived(1901, QStringLiteral("ff5605"))), 1);
    }
};

QTEST_GUILESS_MAIN(TestLabWatch)
#include "test_lab_watch.moc"
