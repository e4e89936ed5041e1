// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The network lab itself: a broadcast and a multicast datagram from the app
// host reach a listener on the device host, and its answers come back.
#include <QtTest>
#include <QtNetwork>

#include "device_sim.h"
#include "lab_guard.h"
#include "tool_paths.h"

// Checks the lab before the device tests rely on it: which interfaces the test host sees, that
// broadcast and multicast reach the simulated units and get answers back, and how the simulator
// binary behaves on its own.
class TestLab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void onlyLabInterfacesAreVisible()
    {
        QStringList names;
        for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces())
            names << interface.name();
        names.sort();
        // Loopback plus the one interface named by LAB_APP_IF. Both lists are sorted, so the order
        // in which interfaces are reported does not matter.
        QStringList expected{QStringLiteral("lo"), qEnvironmentVariable("LAB_APP_IF")};
        expected.sort();
        QCOMPARE(names, expected);
    }

    void broadcastAndMulticastRoundTrip()
    {
        DeviceSim sim({QStringLiteral("probe ip=10.77.0.20"),
                       QStringLiteral("board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012")});
        START_SIM(sim);

        QUdpSocket broadcast;
        // Binding port 1905 gives the probe's answer a socket to arrive on. The simulator must
        // record the request as received on the broadcast address, and the answer must come from
        // the probe's 10.77.0.20.
        QVERIFY(broadcast.bind(QHostAddress::AnyIPv4, 1905));
        broadcast.writeDatagram("sm01", QHostAddress::Broadcast, 1901);
        QVERIFY(sim.waitFor([](const DeviceSim::Event &e) {
            return e.word == "rx" && e["to"] == "255.255.255.255" && e["hex"] == "736d3031";
        }));
        QTRY_VERIFY(broadcast.hasPendingDatagrams());
        const QNetworkDatagram answer = broadcast.receiveDatagram();
        QCOMPARE(answer.senderAddress(), QHostAddress("10.77.0.20"));
        QVERIFY(answer.data().contains("quendrix"));

        QUdpSocket multicast;
        const QHostAddress group("239.255.255.250");
        // ShareAddress lets other sockets on the host bind port 1900 as well, and joining the
        // group lets this socket receive datagrams sent to it.
        QVERIFY(multicast.bind(QHostAddress::AnyIPv4, 1900, QUdpSocket::ShareAddress));
        QVERIFY(multicast.joinMulticastGroup(group));
        multicast.writeDatagram("REQUEST = TimeoutReset\nHostname = all\n", group, 1900);
        QVERIFY(sim.waitFor([](const DeviceSim::Event &e) {
            return e.word == "rx" && e["to"] == "239.255.255.250" && e["port"] == "1900";
        }));
        bool boardAnswered = false;
        QTRY_VERIFY(([&] {
            while (multicast.hasPendingDatagrams()) {
                const QNetworkDatagram d = multicast.receiveDatagram();
                if (d.senderAddress() == QHostAddress("10.77.0.10") && d.data().startsWith("Hostname = kvm1"))
                    boardAnswered = true;
            }
            return boardAnswered;
        }()));
    }

    // A device whose address the host does not have would answer from
    // another one: the simulator refuses to start.
    void theSimulatorRefusesAnAddressItDoesNotHave()
    {
        QProcess devsim;
        devsim.start(QStringLiteral("ip"),
                     {"netns", "exec", qEnvironmentVariable("LAB_DEV_NS"), DEVSIM_PATH, "--device",
                      "board ip=10.77.0.250 host=ghost"});
        // The address is one the device namespace lacks, so the simulator must exit with code 1,
        // name the address on stderr and never print ready.
        QVERIFY(devsim.waitForFinished(10000));
        QCOMPARE(devsim.exitCode(), 1);
        const QString error = QString::fromUtf8(devsim.readAllStandardError());
        QVERIFY2(error.contains(QLatin1String("10.77.0.250 is not assigned")), qPrintable(error));
        QVERIFY(!devsim.readAllStandardOutput().contains("ready"));
    }

    void theSimulatorsHelpShowsOnlyTheLab()
    {
        QProcess devsim;
        devsim.start(QStringLiteral(DEVSIM_PATH), {"--help"});
        QVERIFY(devsim.waitForFinished(10000));
        const QString help = QString::fromUtf8(devsim.readAllStandardOutput());
        // The help must point at the lab script and must not tell the user to add addresses by
        // hand.
        QVERIFY(help.contains(QLatin1String("tests/lab/netlab.sh run")));
        QVERIFY(!help.contains(QLatin1String("sudo ip addr add")));
    }
};

QTEST_MAIN(TestLab)
#include "test_lab.moc"
