// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Each command of nivo-darura-cli over the in-memory network, as a user
// runs it: what it printed, its exit code, and what reached the simulated
// devices. Refusals, missing units and commands a family does not take
// end the run with 1 or 2; a dry run writes nothing.
#include <QtTest>

#include "cli/job_pool.h"
#include "cli/runner.h"
#include "fake_network.h"

namespace {
const char *const kUnit = "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mode=static mask=255.255.255.0 gw=10.77.0.254";
const char *const kLockedUnit = "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=SER-2 user=admin pass=secret";

struct Run
{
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
        if (!arguments.contains(QLatin1String("--wait")))
            arguments << "--wait" << "0.3";
        const ParsedCommandLine line = parseCliArguments(QStringList{"nivo-darura-cli"} + arguments);
        if (line.action != ParsedCommandLine::Action::Run) {
            err.write(line.text.toUtf8());
            return line.exitCode;
        }
        QProcessEnvironment environment;
        for (const QString &assignment : env)
            environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        QStringList answers = typed;
        const GatheredInputs gathered = gatherInputs(
            line.options, QStringLiteral("zudor"), environment,
            [&answers](const QString &) { return answers.isEmpty() ? std::nullopt : std::optional(answers.takeFirst()); });
        if (!gathered.error.isEmpty()) {
            err.write(gathered.error.toUtf8());
            return kExitUsage;
        }
        Runner runner(line.options, gathered.inputs, network, out, err);
        int code = -1;
        QObject::connect(&runner, &Runner::finished, [&](int exitCode) { code = exitCode; });
        runner.start();
        if (!QTest::qWaitFor([&] { return code >= 0; }, 20000))
            qWarning("the run did not end");
        // The last datagrams reach the devices after the run ended.
        if (!network.settle())
            qWarning("datagrams never reached the devices");
        return code;
    }

    QString stdoutText() const { return QString::fromUtf8(out.data()); }
    QString stderrText() const { return QString::fromUtf8(err.data()); }
    QStringList stdoutLines() const { return stdoutText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    // Hex frames that reached the units' port, as "ff1303/22"; a read sent
    // again because its answer came late is one frame.
    QStringList hexFrames() const
    {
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
            const bool search = data.startsWith(QByteArray::fromHex("ff010102")) || data == "sm01"
                || data.contains("REQUEST = TimeoutReset");
            const bool read = data.startsWith(QByteArray::fromHex("ff1303"));
            if (!search && !read)
                found << data;
        }
        return found;
    }

    QList<SimEvent> acts(const QString &kind) const
    {
        return network.matching([kind](const SimEvent &e) { return e.word == QLatin1String("act") && e["kind"] == kind; });
    }

    FakeNetwork network;
    QBuffer out;
    QBuffer err;
};
}

class TestCliRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<DeviceRecord>();
        qRegisterMetaType<SearchSummary>();
    }

    void discoverListsEveryFamilyAtOnce()
    {
        Run run({kUnit, "board ip=10.77.0.10 host=ast3-kvm1 type=RX serial=BRD10010", "probe ip=10.77.0.20"});
        QCOMPARE(run.run({"discover", "--format", "json"}), 0);
        QStringList lines = run.stdoutLines();
        lines.sort();
        QCOMPARE(lines, (QStringList{
                            "{\"family\":\"corvanta\",\"address\":\"10.77.0.30\",\"mac\":\"a1:b2:c3:d4:e5:f6\","
                            "\"name\":\"SER-1\",\"local_address\":\"10.77.0.1\"}",
                            "{\"family\":\"telvo\",\"address\":\"10.77.0.20\"}",
                            "{\"family\":\"vortelan\",\"address\":\"10.77.0.10\",\"hostname\":\"ast3-kvm1\","
                            "\"type\":\"RX\",\"serial_id\":\"BRD10010\",\"mask\":\"255.255.255.0\","
                            "\"gateway\":\"10.77.0.254\"}"}));
        QVERIFY(run.network.count(sim::received(1901, "ff010102")) > 0);
        QVERIFY(run.network.count(sim::received(1901, QString::fromLatin1(QByteArray("sm01").toHex()))) > 0);
        QVERIFY(run.network.count(sim::received(1900)) > 0);
        QVERIFY(run.writes().isEmpty());
        QVERIFY(run.stderrText().contains(QLatin1String("3 devices found")));
    }

    void discoverOneFamilyTouchesNoOther()
    {
        Run run({kUnit, "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010"});
        QCOMPARE(run.run({"discover", "--family", "vortelan", "--format", "csv"}), 0);
        QCOMPARE(run.stdoutText(), QStringLiteral("family,address,mac,name,hostname,type,serial_id,mask,gateway,local_address\n"
                                                  "vortelan,10.77.0.10,,,kvm1,RX,BRD10010,255.255.255.0,10.77.0.254,\n"));
        QVERIFY(run.network.sentTo(1901).isEmpty());
    }

    void discoverPrintsADeviceTheMomentItAnswers()
    {
        Run run({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010"});
        QProcessEnvironment none;
        const ParsedCommandLine line =
            parseCliArguments({"nivo-darura-cli", "discover", "--family", "vortelan", "--wait", "60"});
        Runner runner(line.options, gatherInputs(line.options, "zudor", none, {}).inputs, run.network, run.out, run.err);
        bool ended = false;
        connect(&runner, &Runner::finished, this, [&] { ended = true; });
        runner.start();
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
        Run run({QString::fromLatin1(kUnit) + " baud=115200 flow=1 work=2", kLockedUnit});
        // By MAC, in another notation than the one printed.
        QCOMPARE(run.run({"show", "A1B2.C3D4.E5F6", "--format", format}), 0);
        QCOMPARE(run.stdoutText(), text);
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{"ff1303/22"});
        QVERIFY(run.writes().isEmpty());
        QCOMPARE(run.network.count(sim::acted("10.77.0.31", "read")), 0);
    }

    void aMissingUnitIsNamed()
    {
        Run run({kUnit});
        QCOMPARE(run.run({"show", "10.77.0.99"}), 1);
        QVERIFY(run.stdoutText().isEmpty());
        QVERIFY2(run.stderrText().contains(QLatin1String("no such unit: 10.77.0.99")), qPrintable(run.stderrText()));
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{});
    }

    void aRefusalIsBadCredentialsForTheUnit()
    {
        Run run({kUnit, kLockedUnit});
        QCOMPARE(run.run({"show", "10.77.0.31"}), 1);
        QVERIFY(run.stdoutText().isEmpty());
        QVERIFY2(run.stderrText().contains(QLatin1String("10.77.0.31: Bad credentials")), qPrintable(run.stderrText()));

        run.network.clearEvents();
        run.out.buffer().clear();
        run.out.seek(0);
        QCOMPARE(run.run({"restart", "10.77.0.30", "10.77.0.31", "--format", "csv"}), 1);
        QCOMPARE(run.stdoutText(), QStringLiteral("unit,result,error\n10.77.0.30,done,\n10.77.0.31,failed,Bad credentials\n"));
        QCOMPARE(run.acts("restart").size(), 1);
        QCOMPARE(run.acts("restart").first()["dev"], QStringLiteral("10.77.0.30"));
    }

    void aLoginIsTakenFromTheEnvironment()
    {
        Run run({kLockedUnit});
        QCOMPARE(run.run({"restart", "0a:0b:0c:0d:0e:0f", "--user", "admin"}, {"NIVO_DARURA_PASSWORD=secret"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.31", "restart")));
        // One read, with the pair given: the factory pair was never tried.
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff1303")), QStringList{"ff1303/22"});
        const QByteArray adminField = QByteArray("admin").leftJustified(6, '\0') + QByteArray("secret");
        for (const SimEvent &read : run.network.matching(sim::received(1901, "ff1303")))
            QVERIFY(read.payload().mid(9, 12) == adminField);
        QCOMPARE(run.stdoutLines().last(), QStringLiteral("0a:0b:0c:0d:0e:0f  done"));

        Run wrong({kLockedUnit});
        QCOMPARE(wrong.run({"restart", "10.77.0.31", "--user", "admin"}, {"NIVO_DARURA_PASSWORD=wrong1"}), 1);
        QCOMPARE(wrong.stdoutLines().last(), QStringLiteral("10.77.0.31  failed   Bad credentials"));
        QVERIFY(wrong.acts("restart").isEmpty());
    }

    void setWritesWhatIsGivenAndKeepsTheRest()
    {
        Run run({kUnit});
        QCOMPARE(run.run({"set", "10.77.0.30", "--ip", "10.77.0.44", "--name", "Lab-1"}), 0);
        QCOMPARE(run.stdoutLines(), (QStringList{"UNIT        RESULT   DETAILS", "10.77.0.30  done"}));
        // The name write leaves no record: the addressing reads the unit again.
        QCOMPARE(run.hexFrames(), (QStringList{"ff0101/4", "ff1303/22", "ff5605/89", "ff1304/22", "ff1303/22",
                                               "ff5605/89", "ff1304/22"}));
        const QList<SimEvent> settings = run.acts("settings");
        QCOMPARE(settings.size(), 2);
        // The name first, at the unit's own address; then the address.
        QCOMPARE(settings[0]["name"], QStringLiteral("Lab-1"));
        QCOMPARE(settings[0]["ip"], QStringLiteral("10.77.0.30"));
        QCOMPARE(settings[1]["name"], QStringLiteral("Lab-1"));
        QCOMPARE(settings[1]["ip"], QStringLiteral("10.77.0.44"));
        QCOMPARE(settings[1]["mask"], QStringLiteral("255.255.255.0"));
        QCOMPARE(settings[1]["gw"], QStringLiteral("10.77.0.254"));
        QCOMPARE(settings[1]["mode"], QStringLiteral("80"));
        QCOMPARE(settings[1]["user"], QStringLiteral("zudor"));
    }

    void setSerialTakesTheRestFromTheUnit()
    {
        Run run({QString::fromLatin1(kUnit) + " flow=2 work=3"});
        QCOMPARE(run.run({"set", "10.77.0.30", "--baud", "115200"}), 0);
        const QList<SimEvent> serial = run.acts("serial");
        QCOMPARE(serial.size(), 1);
        QCOMPARE(serial[0]["baud"], QStringLiteral("1"));
        QCOMPARE(serial[0]["flow"], QStringLiteral("2"));
        QCOMPARE(serial[0]["work"], QStringLiteral("3"));

        // A work mode the program cannot write must be given.
        Run odd({QString::fromLatin1(kUnit) + " work=7"});
        QCOMPARE(odd.run({"set", "10.77.0.30", "--flow", "rs485", "--format", "json"}), 1);
        QCOMPARE(odd.stdoutText(), QStringLiteral("{\"unit\":\"10.77.0.30\",\"result\":\"failed\",\"error\":\"Select work "
                                                  "mode: the unit's work mode 7 is not one the program writes; give one\"}\n"));
        QVERIFY(odd.writes().isEmpty());
        QCOMPARE(odd.run({"set", "10.77.0.30", "--flow", "rs485", "--work-mode", "4"}), 0);
        QCOMPARE(odd.acts("serial").first()["work"], QStringLiteral("4"));
    }

    void setOnBoardsAndProbeDevices()
    {
        Run run({"board ip=10.77.0.10 host=ast3-kvm1 type=RX serial=BRD10010 mask=255.255.0.0 gw=10.77.255.254",
                 "probe ip=10.77.0.20"});
        QCOMPARE(run.run({"set", "ast3-kvm1", "--family", "vortelan", "--hwid", "0042"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.10", "hwid")));
        QCOMPARE(run.acts("hwid").first()["value"], QStringLiteral("0042"));

        // The mask and gateway left out are the ones the board reported.
        QCOMPARE(run.run({"set", "10.77.0.10", "--family", "vortelan", "--ip", "10.77.0.50"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.10", "newip")));
        const SimEvent newIp = run.acts("newip").first();
        QCOMPARE(newIp["value"], QStringLiteral("10.77.0.50"));
        QCOMPARE(newIp["mask"], QStringLiteral("255.255.0.0"));
        QCOMPARE(newIp["gw"], QStringLiteral("10.77.255.254"));

        run.network.clearEvents();
        QCOMPARE(run.run({"set", "10.77.0.20", "--family", "telvo", "--dhcp"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.20", "newip")));
        QCOMPARE(run.acts("newip").first()["value"], QStringLiteral("dhcp"));

        // A range the board's kind does not take: the family says so.
        QCOMPARE(run.run({"set", "ast3-kvm1", "--family", "vortelan", "--hwid", "0"}), 1);
        QVERIFY(run.stdoutText().contains(QLatin1String("Data should be from 1 to 9999")));
    }

    void whatAFamilyDoesNotTakeIsAUsageErrorBeforeAnythingIsSent_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");
        QTest::newRow("show a board") << QStringList{"show", "kvm1", "--family", "vortelan"}
                                      << "show: not supported by VORTELAN Devices";
        QTest::newRow("name of a probe device") << QStringList{"set", "10.77.0.20", "--family", "telvo", "--name", "x"}
                                                << "--name: not supported by TELVO/QDX";
        QTest::newRow("restart a probe device") << QStringList{"restart", "10.77.0.20", "--family", "telvo"}
                                                << "restart: not supported by TELVO/QDX";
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
        QCOMPARE(run.run(arguments, {"NIVO_DARURA_PASSWORD=secret"}), 2);
        QVERIFY2(run.stderrText().contains(says), qPrintable(run.stderrText()));
        QTest::qWait(50);
        QVERIFY(run.network.sent().isEmpty());
    }

    void restartAndResetEachUnitInTheOrderGiven()
    {
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10"});
        QCOMPARE(run.run({"restart", "10.77.0.32", "10.77.0.99", "a1:b2:c3:d4:e5:f6"}), 1);
        QCOMPARE(run.stdoutLines(), (QStringList{"UNIT               RESULT   DETAILS",
                                                 "10.77.0.32         done", "10.77.0.99         failed   No such device",
                                                 "a1:b2:c3:d4:e5:f6  done"}));
        QCOMPARE(run.acts("restart").size(), 2);
        QVERIFY(run.stderrText().contains(QLatin1String("no such unit: 10.77.0.99")));

        QCOMPARE(run.run({"factory-reset", "10.77.0.30", "--yes"}), 0);
        QVERIFY(run.network.waitFor(sim::acted("10.77.0.30", "factory-reset")));
        QCOMPARE(run.acts("factory-reset").size(), 1);
    }

    void credentialsWriteTheNewPair()
    {
        Run run({kLockedUnit});
        QCOMPARE(run.run({"credentials", "10.77.0.31", "--user", "admin", "--new-user", "ops"},
                         {"NIVO_DARURA_PASSWORD=secret"}, {"n3w", "n3w"}),
                 0);
        const QList<SimEvent> settings = run.acts("settings");
        QCOMPARE(settings.size(), 1);
        QCOMPARE(settings[0]["user"], QStringLiteral("ops"));
        QCOMPARE(settings[0]["pass"], QStringLiteral("n3w"));
        QCOMPARE(settings[0]["name"], QStringLiteral("SER-2"));
        QCOMPARE(run.acts("commit").first()["applied"], QStringLiteral("1"));
        // No credential ever reaches the output.
        for (const QString &text : {run.stdoutText(), run.stderrText()}) {
            QVERIFY(!text.contains(QLatin1String("secret")));
            QVERIFY(!text.contains(QLatin1String("n3w")));
        }
    }

    void pairAndUnpairBoards()
    {
        Run run({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012",
                 "board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040",
                 "board ip=10.77.0.41 host=kvm3 type=TX serial=BRS10041"});
        QCOMPARE(run.run({"pair", "kvm1", "10.77.0.40"}), 0);
        QStringList serials;
        for (const SimEvent &e : run.acts("serial"))
            serials << e["dev"] + QLatin1Char('=') + e["value"];
        QCOMPARE(serials, (QStringList{"10.77.0.12=BRD10012", "10.77.0.40=BRD20012"}));
        QCOMPARE(run.stdoutLines().last(), QStringLiteral("kvm1  done"));

        // A transmitter is no partner for a receiver.
        run.network.clearEvents();
        QCOMPARE(run.run({"pair", "kvm1", "kvm3"}), 1);
        QVERIFY(run.acts("serial").isEmpty());
        QVERIFY(run.stdoutLines().last().contains(QLatin1String("is not a free main head of type RX")));

        // The boards now carry their pair; unpairing finds the partner.
        run.network.clearEvents();
        QCOMPARE(run.run({"unpair", "kvm1"}), 0);
        serials.clear();
        for (const SimEvent &e : run.acts("serial"))
            serials << e["dev"] + QLatin1Char('=') + e["value"];
        QCOMPARE(serials, (QStringList{"10.77.0.12=BRS10012", "10.77.0.40=BRS10040"}));

        run.network.clearEvents();
        QCOMPARE(run.run({"unpair", "kvm1"}), 1);
        QVERIFY(run.stdoutLines().last().contains(QLatin1String("kvm1 (10.77.0.12) is not paired")));
        QVERIFY(run.acts("serial").isEmpty());
    }

    void applyProvisionsEveryUnitOfThePlan()
    {
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("plan.csv"));
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mac,ip,name,baud\n"
                   "a1:b2:c3:d4:e5:f6,10.77.0.44,Lab-1,\n"
                   "0a0b0c0d0e99,,Lab-9,\n"
                   "0a0b0c0d0e10,,,115200\n");
        file.close();
        Run run({kUnit, "hex ip=10.77.0.32 mac=0a0b0c0d0e10 flow=1 work=2"});
        QCOMPARE(run.run({"apply", plan, "--format", "json"}), 1);
        QCOMPARE(run.stdoutLines(), (QStringList{"{\"unit\":\"a1:b2:c3:d4:e5:f6\",\"result\":\"done\"}",
                                                 "{\"unit\":\"0a0b0c0d0e99\",\"result\":\"failed\",\"error\":\"No such device\"}",
                                                 "{\"unit\":\"0a0b0c0d0e10\",\"result\":\"done\"}"}));
        const QList<SimEvent> settings = run.acts("settings");
        QCOMPARE(settings.size(), 2);
        QCOMPARE(settings.last()["ip"], QStringLiteral("10.77.0.44"));
        QCOMPARE(settings.last()["name"], QStringLiteral("Lab-1"));
        const QList<SimEvent> serial = run.acts("serial");
        QCOMPARE(serial.size(), 1);
        QCOMPARE(serial[0]["dev"], QStringLiteral("10.77.0.32"));
        QCOMPARE(serial[0]["baud"] + serial[0]["flow"] + serial[0]["work"], QStringLiteral("112"));
        // One discovery only.
        QCOMPARE(run.hexFrames().filter(QStringLiteral("ff0101")).size(), 1);
    }

    void aDryRunWritesNothing()
    {
        QTemporaryDir dir;
        const QString plan = dir.filePath(QStringLiteral("plan.csv"));
        QFile file(plan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mac,dhcp,ip,name,flow\na1b2c3d4e5f6,no,10.77.0.44,Lab-1,rs485\n0a0b0c0d0e0f,yes,,,\n");
        file.close();
        Run run({QString::fromLatin1(kUnit) + " baud=115200 work=3", kLockedUnit});
        QCOMPARE(run.run({"apply", plan, "--dry-run"}), 1);
        QCOMPARE(run.stdoutLines(),
                 (QStringList{"UNIT          RESULT   DETAILS",
                              "a1b2c3d4e5f6  planned  dhcp=false ip=10.77.0.44 name=Lab-1 baud=115200 flow=rs485 work_mode=3",
                              "0a0b0c0d0e0f  failed   Bad credentials"}));
        QTest::qWait(50);
        QVERIFY(run.writes().isEmpty());
        QCOMPARE(run.network.count(sim::firstReceived(1901, QStringLiteral("ff1303a1b2c3d4e5f6"))), 1);
    }

    void aSearchThatCannotRunEndsTheCommand()
    {
        Run run({kUnit});
        run.network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        QCOMPARE(run.run({"restart", "10.77.0.30"}), 1);
        QVERIFY2(run.stderrText().contains(QLatin1String("Error binding to port: 1888")), qPrintable(run.stderrText()));
        QVERIFY(run.writes().isEmpty());
    }

    void aSearchForNamedUnitsEndsOnceTheyAnswered()
    {
        // The window is a minute; the boards answer at once.
        Run run({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012",
                 "board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040"});
        const ParsedCommandLine line = parseCliArguments(
            {"nivo-darura-cli", "pair", "kvm1", "kvm2", "--wait", "60"});
        Runner runner(line.options, gatherInputs(line.options, "zudor", QProcessEnvironment(), {}).inputs, run.network,
                      run.out, run.err);
        QSignalSpy finished(&runner, &Runner::finished);
        runner.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toInt(), 0);
    }

    void jobsRunSideBySideAndReportInOrder()
    {
        // Jobs that end in reverse order, each after its own delay.
        JobPool pool(2);
        int running = 0;
        int most = 0;
        const QList<int> delays{80, 40, 10, 20};
        for (int delay : delays) {
            auto *job = new UnitJob;
            job->add([&running, &most, delay](Failure *) {
                auto *operation = new Operation;
                ++running;
                most = qMax(most, running);
                QTimer::singleShot(delay, operation, [operation, &running] {
                    --running;
                    operation->finish(Failure{});
                });
                return operation;
            });
            pool.add(job);
        }
        pool.addEnded(Failure::of(FailureCode::NotFound));
        QList<int> order;
        connect(&pool, &JobPool::ended, this, [&](int index, const Failure &) { order << index; });
        QSignalSpy all(&pool, &JobPool::allEnded);
        pool.start();
        QVERIFY(all.wait(5000));
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(most, 2);
        QCOMPARE(all.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCliRunner)
#include "test_cli_runner.moc"
