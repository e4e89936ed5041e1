// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// apply --watch over the in-memory network: units plugged in one after
// another (devsim's appear=) are each provisioned once, as they answer;
// the run ends when the plan is done, at --timeout or on Ctrl+C, naming
// the units never seen. Probes are paced by --wait, short here.
#include <QtTest>

#include <csignal>

#include "cli/runner.h"
#include "fake_network.h"
#include "temp_files.h"

namespace {
// Holds one CLI run over a fake network, with stdout and stderr captured in memory so tests can
// read them after the run.
struct Run
{
    explicit Run(const QStringList &devices)
    {
        network.setDevices(devices);
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
    }

    // The exit code, or -1 when the run never ended. `during` runs from the
    // event loop while the run goes on, until it gives true.
    int run(QStringList arguments, const std::function<bool(Runner &)> &during = {})
    {
        // A short default probe pace keeps watch runs quick; a test that passes its own --wait
        // keeps it.
        if (!arguments.contains(QLatin1String("--wait")))
            arguments << "--wait"
                      << "0.2";
        // The program name is put first, as argv[0] would be.
        const ParsedCommandLine line = parseCliArguments(QStringList{"nivo-darura-cli"} + arguments);
        // Help, version and usage errors end here with their own text and exit code, before any
        // network traffic.
        if (line.action != ParsedCommandLine::Action::Run) {
            err.write(line.text.toUtf8());
            return line.exitCode;
        }
        // An empty process environment and a lookup that never finds anything mean only the
        // command line feeds the inputs.
        const GatheredInputs gathered = gatherInputs(line.options, QStringLiteral("zudor"), QProcessEnvironment(),
                                                     [](const QString &) { return std::nullopt; });
        if (!gathered.error.isEmpty()) {
            err.write(gathered.error.toUtf8());
            return kExitUsage;
        }
        Runner runner(line.options, gathered.inputs, network, out, err);
        // -1 marks a run still going, since real exit codes are never negative.
        int code = -1;
        QObject::connect(&runner, &Runner::finished, [&](int exitCode) { code = exitCode; });
        runner.start();
        // Without a callback there is nothing to wait for; once the callback returns true it is
        // never called again.
        bool duringDone = !during;
        if (!QTest::qWaitFor(
                [&] {
                    if (!duringDone)
                        duringDone = during(runner);
                    // The wait ends when finished has set the code, or after 20 seconds, and in
                    // that case -1 is returned.
                    return code >= 0;
                },
                20000))
            qWarning("the run did not end");
        // Datagrams still in flight are delivered first, so later counts of received frames are
        // complete.
        if (!network.settle())
            qWarning("datagrams never reached the devices");
        return code;
    }

    QString stderrText() const { return QString::fromUtf8(err.data()); }
    QStringList stdoutLines() const
    {
        // Skipping empty parts drops the entry the final newline would leave.
        return QString::fromUtf8(out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Frames of `kind` ("ff1303" a read, "ff5605" settings) that reached
    // the unit with `mac`, a frame sent again for a late answer counted once.
    int frames(const QString &kind, const QString &mac) const
    {
        return network.count(sim::firstReceived(1901, kind + mac));
    }

    // Only act events carry what a device actually did, such as applying settings.
    QList<SimEvent> acts(const QString &kind) const
    {
        return network.matching(
            [kind](const SimEvent &e) { return e.word == QLatin1String("act") && e["kind"] == kind; });
    }

    FakeNetwork network;
    QBuffer out;
    QBuffer err;
};

// The second and third units are plugged in later than the first, in that order, so the watch sees
// them one at a time.
const char *const kFirst = "hex ip=10.77.0.30 mac=02d000000001 name=NEW";
const char *const kSecond = "hex ip=10.77.0.31 mac=02d000000002 name=NEW appear=500";
const char *const kThird = "hex ip=10.77.0.32 mac=02d000000003 name=NEW appear=1000";
}

class TestCliWatch : public QObject
{
    Q_OBJECT

private slots:
    // Registered so these types can be carried by queued signals and QVariant.
    void initTestCase()
    {
        qRegisterMetaType<DeviceRecord>();
        qRegisterMetaType<SearchSummary>();
    }

    void unitsAreProvisionedOnceEachAsTheyAppear()
    {
        QTemporaryDir dir;
        // The plan lists the units out of order, so the order checked below comes from when the
        // units appeared.
        const QString plan
            = writePlan(dir, "mac,name\n02d000000003,BENCH-3\n02d000000001,BENCH-1\n02d000000002,BENCH-2\n");
        Run run({kFirst, kSecond, kThird});
        QCOMPARE(run.run({"apply", plan, "--watch", "--timeout", "10", "--format", "json"}), 0);

        // In the order they appeared, each with its own name.
        QStringList named;
        for (const SimEvent &e : run.acts(QStringLiteral("settings")))
            named << e["dev"] + QLatin1Char(' ') + e["name"];
        QCOMPARE(named, (QStringList{"10.77.0.30 BENCH-1", "10.77.0.31 BENCH-2", "10.77.0.32 BENCH-3"}));
        // The first unit answered every probe, yet was read and written once.
        QVERIFY(run.network.count(sim::received(1901, QStringLiteral("ff010102"))) >= 4);
        for (const QString mac : {"02d000000001", "02d000000002", "02d000000003"}) {
            // Whatever the number of probes, each unit got exactly one settings frame and one
            // ff1304 frame, and at most one ff1303 read.
            QCOMPARE(run.frames(QStringLiteral("ff5605"), mac), 1);
            QCOMPARE(run.frames(QStringLiteral("ff1304"), mac), 1);
            QVERIFY(run.frames(QStringLiteral("ff1303"), mac) <= 1);
        }
        // One result per unit as it was done, one progress line each.
        QStringList results;
        for (int i = 1; i <= 3; ++i)
            results << QStringLiteral("{\"unit\":\"02d00000000%1\",\"mac\":\"02:d0:00:00:00:0%1\","
                                      "\"address\":\"10.77.0.%2\",\"result\":\"done\","
                                      "\"changes\":{\"name\":{\"from\":\"NEW\",\"to\":\"BENCH-%1\"}}}")
                           .arg(i)
                           .arg(29 + i);
        QCOMPARE(run.stdoutLines(), results);
        const QString err = run.stderrText();
        QCOMPARE(err.count(QStringLiteral(" done after ")), 3);
        QVERIFY2(err.contains(QStringLiteral("02d000000003 done after")) && err.contains(QStringLiteral("(3 of 3)")),
                 qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("3 done, 0 failed, 0 never seen")), qPrintable(err));
    }

    void theTimeoutNamesTheUnitsNeverSeen()
    {
        QTemporaryDir dir;
        const QString plan = writePlan(
            dir,
            "mac,name\n02d000000001,BENCH-1\naa:bb:cc:00:00:01,BENCH-8\n02d000000002,BENCH-2\naabbcc000002,BENCH-9\n");
        // Only the first unit appears before the 0.8 s timeout; the second is set to appear far
        // later, and the two aa:bb:cc units never exist.
        Run run({kFirst, "hex ip=10.77.0.31 mac=02d000000002 appear=60000"});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(run.run({"apply", plan, "--watch", "--timeout", "0.8"}), 1);
        // The run must stop soon after its timeout, well before the helper's 20 s limit.
        QVERIFY(clock.elapsed() < 5000);
        const QString err = run.stderrText();
        QVERIFY2(err.contains(QStringLiteral("the timeout came): 1 done, 0 failed, 3 never seen")), qPrintable(err));
        // Units never seen are named as the plan wrote them, colon or bare, in plan order.
        QVERIFY2(err.contains(QStringLiteral("never seen: aa:bb:cc:00:00:01, 02d000000002, aabbcc000002\n")),
                 qPrintable(err));
        QCOMPARE(run.acts(QStringLiteral("settings")).size(), 1);
    }

    // A failure is reported at once. One the unit may get over (a refusal)
    // is tried again on a later answer, up to three tries; one the plan
    // and the unit's values decide is given up at once.
    void aFailedUnitIsTriedAgainOnlyWhenThatCanHelp_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("tries");
        QTest::addColumn<QString>("error");
        // A refusal is tried three times, so three reads and three failure lines; a work-mode
        // problem is tried once.
        QTest::newRow("bad credentials") << "hex ip=10.77.0.33 mac=0a0b0c0d0e0f user=admin pass=secret"
                                         << QByteArray("mac,name\n0a0b0c0d0e0f,X\n") << "ff1303" << 3
                                         << "0a0b0c0d0e0f (Bad credentials)";
        QTest::newRow("work mode to give")
            << "hex ip=10.77.0.33 mac=0a0b0c0d0e0f work=7" << QByteArray("mac,baud\n0a0b0c0d0e0f,115200\n") << "ff1303"
            << 1 << "0a0b0c0d0e0f (";
    }

    void aFailedUnitIsTriedAgainOnlyWhenThatCanHelp()
    {
        QFETCH(QString, unit);
        QFETCH(QByteArray, plan);
        QFETCH(QString, frame);
        QFETCH(int, tries);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // A row for the first unit with an empty name is added, so one unit of the plan succeeds
        // and the run ends because every unit answered.
        const QString path = writePlan(dir, plan + "02d000000001,\n");
        Run run({unit, kFirst});
        QCOMPARE(run.run({"apply", path, "--watch", "--timeout", "10"}), 1);
        QCOMPARE(run.frames(frame, QStringLiteral("0a0b0c0d0e0f")), tries);
        // A failed unit must never reach its serial step.
        QCOMPARE(run.network.count(sim::acted(QStringLiteral("10.77.0.33"), QStringLiteral("serial"))), 0);
        const QString err = run.stderrText();
        QCOMPARE(err.count(QStringLiteral("0a0b0c0d0e0f failed: ")), tries);
        // Whatever the number of tries, giving up is reported once.
        QCOMPARE(err.count(QStringLiteral("; given up")), 1);
        QVERIFY2(err.contains(QStringLiteral("every unit of the plan answered): 1 done, 1 failed, 0 never seen")),
                 qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("failed: ") + error), qPrintable(err));
    }

    void ctrlCEndsWithTheSummary()
    {
        QTemporaryDir dir;
        const QString plan = writePlan(dir, "mac,name\n02d000000001,BENCH-1\n02d000000002,BENCH-2\n");
        Run run({kFirst, "hex ip=10.77.0.31 mac=02d000000002 appear=60000"});
        // SIGINT is raised only after the first unit is reported done, and true stops the callback
        // from raising it again.
        const int code = run.run({"apply", plan, "--watch"}, [&run](Runner &) {
            if (!run.stderrText().contains(QStringLiteral("(1 of 2)")))
                return false;
            std::raise(SIGINT);
            return true;
        });
        QCOMPARE(code, 1);
        const QString err = run.stderrText();
        QVERIFY2(err.contains(QStringLiteral("(interrupted): 1 done, 0 failed, 1 never seen")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("never seen: 02d000000002\n")), qPrintable(err));
    }

    // A unit half written is worse than one untouched: Ctrl+C lets the
    // units under way finish, and starts nothing more.
    void ctrlCLetsTheUnitsUnderWayFinish()
    {
        QTemporaryDir dir;
        const QString plan
            = writePlan(dir, "mac,name,baud\n02d000000004,BENCH-4,115200\n02d000000002,BENCH-2,115200\n");
        // The read delay keeps the first unit busy, so Ctrl+C arrives while it is under way.
        Run run(
            {"hex ip=10.77.0.34 mac=02d000000004 readdelay=150", "hex ip=10.77.0.31 mac=02d000000002 appear=60000"});
        const int code = run.run({"apply", plan, "--watch"}, [&run](Runner &) {
            if (!run.stderrText().contains(QStringLiteral("02d000000004 answered")))
                return false;
            std::raise(SIGINT);
            return true;
        });
        QCOMPARE(code, 1);
        // The unit under way still got its settings, ff1304 and ff5206 frames once each, so it was
        // finished and not left half written.
        QCOMPARE(run.frames(QStringLiteral("ff5605"), QStringLiteral("02d000000004")), 1);
        QCOMPARE(run.frames(QStringLiteral("ff1304"), QStringLiteral("02d000000004")), 1);
        QCOMPARE(run.frames(QStringLiteral("ff5206"), QStringLiteral("02d000000004")), 1);
        const QString err = run.stderrText();
        QVERIFY2(err.contains(QStringLiteral("finishing the 1 units under way")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("(interrupted): 1 done, 0 failed, 1 never seen")), qPrintable(err));
    }

    // Each row is an option set the watch rejects before anything runs.
    void watchOptionsAreChecked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("error");
        QTest::newRow("timeout alone") << QStringList{"--timeout", "5"} << "--timeout goes with --watch";
        QTest::newRow("with a dry run") << QStringList{"--watch", "--dry-run"} << "does not go with --dry-run";
        QTest::newRow("no seconds") << QStringList{"--watch", "--timeout", "soon"} << "--timeout takes seconds";
        // A zero timeout is refused like text that is not a number.
        QTest::newRow("zero") << QStringList{"--watch", "--timeout", "0"} << "--timeout takes seconds";
    }

    void watchOptionsAreChecked()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString plan = writePlan(dir, "mac,name\n02d000000001,BENCH-1\n");
        Run run({kFirst});
        // Exit code 2 marks a usage error, and the empty sent list shows nothing reached the
        // network.
        QCOMPARE(run.run(QStringList{"apply", plan} + options), 2);
        QVERIFY2(run.stderrText().contains(error), qPrintable(run.stderrText()));
        QVERIFY(run.network.sent().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliWatch)
#include "test_cli_watch.moc"
