// The hex-protocol discovery on the wire, and the "Corvanta Devices" listing.
#include <QtTest>
#include <QtWidgets>
#include <QtNetwork>

#include "app/nivo_darura.h"
#include "device_sim.h"
#include "hexproto/hex_discovery.h"
#include "lab_guard.h"
#include "window_access.h"

namespace {
// A probe is a datagram the simulator received on port 1901 carrying ff 01 01 02. The last byte,
// 02, is the frameChecksum of ff0101.
bool isProbe(const DeviceSim::Event &e)
{
    return e.word == "rx" && e["port"] == "1901" && e["hex"] == "ff010102";
}

// Succeeds only if ip finishes within 5 s with exit code 0. A timeout counts as failure.
bool runIp(const QStringList &arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    return ip.waitForFinished(5000) && ip.exitCode() == 0;
}
}

class TestHexDiscovery : public QObject
{
    Q_OBJECT

private slots:
    // Runs REQUIRE_LAB once before any test slot.
    void initTestCase() { REQUIRE_LAB(); }

    // With no simulated device there is no reply, so the result is -1 and both lists stay empty.
    // Two interfaces at 1.5 s each give the 3000 ms lower bound. The socket must be left
    // unconnected afterwards.
    void silentNetwork()
    {
        QUdpSocket socket;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(discoverHexDevices(socket), -1);
        QVERIFY(discoveredAddresses().isEmpty());
        QVERIFY(discoveredReplies().isEmpty());
        // lo and the lab's veth are probed, 1.5 s each.
        QVERIFY(clock.elapsed() >= 3000);
        QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    }

    void probesFromEveryLocalAddressAndRecordsReplies()
    {
        DeviceSim sim({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1"),
                       QStringLiteral("hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=LongerNameHere16")});
        START_SIM(sim);
        QUdpSocket socket;
        QCOMPARE(discoverHexDevices(socket), 1);

        const QList<DeviceSim::Event> probes = sim.matching(isProbe);
        QCOMPARE(probes.size(), 1); // 127.0.0.1 cannot broadcast onto the lab link
        QCOMPARE(probes.first()["from"], QStringLiteral("10.77.0.1"));
        QCOMPARE(probes.first()["fromport"], QStringLiteral("1888"));
        QCOMPARE(probes.first()["to"], QStringLiteral("255.255.255.255"));
        QCOMPARE(probes.first()["len"], QStringLiteral("4"));

        const QList<QHostAddress> addresses = discoveredAddresses();
        const QList<QString> replies = discoveredReplies();
        QCOMPARE(addresses.size(), 2);
        QCOMPARE(replies.size(), 2);
        // Reply order is not fixed, so each reply is matched to its device by sender address.
        // Characters 18 to 29 hold the six MAC bytes.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(replies.at(i).size(), 72);
            // Each reply is recorded whole, at its own size, with its sender.
            const bool first = addresses.at(i) == QHostAddress("10.77.0.30");
            QCOMPARE(replies.at(i).mid(18, 12), first ? QStringLiteral("a1b2c3d4e5f6") : QStringLiteral("0a0b0c0d0e0f"));
            QCOMPARE(replyInterfaceMap().value(addresses.at(i)), QHostAddress("10.77.0.1"));
        }
    }

    // The simulator answers the first probe short, so a second pass is sent, and only the full
    // 72-character reply is kept.
    void shortReplyRepeatsThePass()
    {
        DeviceSim sim({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 shortdiscovery=1")});
        START_SIM(sim);
        QUdpSocket socket;
        QCOMPARE(discoverHexDevices(socket), 1);
        QCOMPARE(sim.count(isProbe), 2);
        QCOMPARE(discoveredAddresses(), QList<QHostAddress>{QHostAddress("10.77.0.30")});
        QCOMPARE(discoveredReplies().first().size(), 72);
    }

    // A device that only answers short is probed kMaxPasses times and then left out. The good
    // device is still listed once.
    void alwaysShortReplyIsDroppedAfterThreePasses()
    {
        DeviceSim sim({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Good"),
                       QStringLiteral("hex ip=10.77.0.33 mac=0a0b0c0d0e0f name=Broken shortdiscovery=100")});
        START_SIM(sim);
        QUdpSocket socket;
        QCOMPARE(discoverHexDevices(socket), 1);
        QCOMPARE(sim.count(isProbe), hexdiscovery::kMaxPasses);
        QCOMPARE(discoveredAddresses(), QList<QHostAddress>{QHostAddress("10.77.0.30")});
        QCOMPARE(discoveredReplies().size(), 1);
    }

    // Adds a second address on the lab interface so that discovery has two local sources to probe
    // from.
    void twoLocalAddressesProbeTwice()
    {
        const QString extra = QStringLiteral("10.77.0.5");
        QVERIFY(runIp({"addr", "add", extra + "/24", "dev", qEnvironmentVariable("LAB_APP_IF")}));
        DeviceSim sim({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        START_SIM(sim);
        QUdpSocket socket;
        const int result = discoverHexDevices(socket);
        // The address is removed before any QCOMPARE, because a failing comparison returns early
        // and would otherwise leave it on the interface.
        runIp({"addr", "del", extra + "/24", "dev", qEnvironmentVariable("LAB_APP_IF")});
        QCOMPARE(result, 1);

        QStringList from;
        for (const DeviceSim::Event &e : sim.matching(isProbe))
            from << e["from"];
        // Probes may arrive in either order, so they are sorted before comparing.
        from.sort();
        QCOMPARE(from, (QStringList{"10.77.0.1", "10.77.0.5"}));
        // Answered through both, listed twice; the later probe wins the map.
        QCOMPARE(discoveredAddresses().size(), 2);
        QCOMPARE(discoveredAddresses().at(0), QHostAddress("10.77.0.30"));
        QCOMPARE(discoveredAddresses().at(1), QHostAddress("10.77.0.30"));
        // Which probe answered last is not fixed, so either local address is accepted. The two
        // maps must agree.
        const QHostAddress mapped = replyInterfaceMap().value(QHostAddress("10.77.0.30"));
        QVERIFY(mapped == QHostAddress("10.77.0.1") || mapped == QHostAddress("10.77.0.5"));
        QCOMPARE(mapped, hexdiscovery::senderInterfaces().value(QHostAddress("10.77.0.30")));
    }

    // The simulator spec encodes the space as %20, and the table must show it decoded as "Second
    // unit".
    void searchListsDevicesWithNameAndMac()
    {
        DeviceSim sim({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1"),
                       QStringLiteral("hex ip=10.77.0.9 mac=0a0b0c0d0e0f name=Second%20unit")});
        START_SIM(sim);
        NIVO_Darura w;
        w.show();
        // Sort by "Device IP" first: the listing must not scatter a device's cells.
        deviceTable(w)->sortByColumn(0, Qt::AscendingOrder);
        // The search button hides and the loading label shows as soon as it is clicked, before any
        // reply arrives.
        QTest::mouseClick(child<QPushButton>(w, "pushButton_Search_device"), Qt::LeftButton);
        QVERIFY(child(w, "pushButton_Search_device")->isHidden());
        QVERIFY(child(w, "label_Loading")->isVisible());
        // Polls until the search finishes, for up to 15 s.
        QTRY_VERIFY_WITH_TIMEOUT(child(w, "pushButton_Search_device")->isVisible(), 15000);
        QVERIFY(!child(w, "label_Loading")->isVisible());
        QVERIFY(child(w, "pushButton_Apply_IP")->isEnabled());

        QCOMPARE(deviceTable(w)->rowCount(), 2);
        const int a = rowOf(w, "10.77.0.30");
        const int b = rowOf(w, "10.77.0.9");
        QVERIFY(a >= 0 && b >= 0);
        QCOMPARE(cell(w, a, 1), QStringLiteral("Dev1"));
        QCOMPARE(cell(w, a, 2), QStringLiteral("A1-B2-C3-D4-E5-F6"));
        QCOMPARE(cell(w, b, 1), QStringLiteral("Second unit"));
        QCOMPARE(cell(w, b, 2), QStringLiteral("0A-0B-0C-0D-0E-0F"));
        // Discovery leaves the fourth, hidden column without an item.
        QVERIFY(!deviceTable(w)->item(a, 3));
        QCOMPARE(headerLabels(w), (QStringList{"Device IP", "Device Name", "MAC", "Device IP hidden"}));
    }
};

// Widgets are shown, so a full application object is needed.
QTEST_MAIN(TestHexDiscovery)
#include "test_hex_discovery.moc"
