// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Finding "Corvanta Devices" units: every local address that can be bound
// probes at once, each unit is listed once, any datagram of a reply's
// length names one, and a flooding sender cannot fill the list.
#include <QtTest>

#include "core/devices/hex_finder.h"
#include "core/hex/discovery_reply.h"
#include "fake_network.h"
#include "frontend/failure_text.h"
#include "hex_sim.h"

namespace {
// Drives HexFinder against FakeNetwork, a simulated set of local addresses, simulated units and
// occupied ports, and checks the HexSearchResult carried by the finder's finished signal. Each
// test configures the fake, starts a finder, waits on a QSignalSpy for finished, then compares the
// result with the datagrams the fake recorded as sent, received or bound. Replies injected
// straight into the fake stand in for strangers on the segment, which is how the per-sender and
// per-search limits are reached. kProbe holds the bytes every outgoing probe must equal.
const QByteArray kProbe = QByteArray::fromHex("ff010102");

// loopback defaults to false, so an entry counts as loopback only when a test passes true.
LocalAddress address(const char *ip, const char *interface, bool loopback = false)
{
    return LocalAddress{QHostAddress(QString::fromLatin1(ip)), QString::fromLatin1(interface), loopback};
}

// Runs one finder to completion. When finished does not arrive within 5 s, or arrives more than
// once, the helper returns interfaces -1 with a NoAnswer failure; no test here expects that pair,
// so a missing signal shows up as a failed comparison instead of a read from an empty spy.
HexSearchResult search(FakeNetwork &network)
{
    HexFinder finder(network);
    QSignalSpy finished(&finder, &HexFinder::finished);
    finder.start();
    if (!finished.wait(5000) || finished.count() != 1) {
        HexSearchResult none;
        none.interfaces = -1;
        none.failure = Failure::of(FailureCode::NoAnswer);
        return none;
    }
    // First emission, first argument; unpacking it needs the metatype declared below and
    // registered in initTestCase.
    return finished.first().first().value<HexSearchResult>();
}

QStringList addressesOf(const QList<DeviceRecord> &devices)
{
    QStringList result;
    for (const DeviceRecord &device : devices)
        result << device.addressText();
    // Sorted so that comparisons do not depend on the order in which replies arrived.
    result.sort();
    return result;
}

QStringList sendersOf(const QList<FakeNetwork::Sent> &sent)
{
    QStringList result;
    for (const FakeNetwork::Sent &datagram : sent)
        result << datagram.from.toString();
    // Sorted for the same reason as addressesOf, here over the source addresses of sent datagrams.
    result.sort();
    return result;
}

// Debug lines of the discovery category are written while one lives.
struct DiscoveryDebugLog
{
    DiscoveryDebugLog() { QLoggingCategory::setFilterRules(QStringLiteral("darura.discovery.debug=true")); }
    // Clearing the rules on destruction drops the debug rule again, so later tests log at the
    // default level.
    ~DiscoveryDebugLog() { QLoggingCategory::setFilterRules(QString()); }
};
}

// Lets QVariant, and so QSignalSpy, hold a HexSearchResult; initTestCase adds the runtime
// registration.
Q_DECLARE_METATYPE(HexSearchResult)

class TestHexFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<HexSearchResult>(); }

    // Four local addresses, loopback included, must give four probes, and the size check runs
    // before any wait, so start() has to send them all before returning to the event loop.
    void everyAddressProbesAtOnce()
    {
        FakeNetwork network;
        network.setLocalAddresses({address("127.0.0.1", "lo", true), address("10.77.0.1", "veth-app"),
                                   address("10.77.1.1", "wlan0"), address("10.77.2.1", "docker0")});
        network.setDevices(
            {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2"});
        HexFinder finder(network);
        QSignalSpy finished(&finder, &HexFinder::finished);
        finder.start();
        // Every probe is out before anything is awaited.
        QCOMPARE(network.sent().size(), 4);
        for (const FakeNetwork::Sent &probe : network.sent()) {
            QCOMPARE(probe.data, kProbe);
            QCOMPARE(probe.fromPort, quint16(1888));
            QCOMPARE(probe.to, QHostAddress(QHostAddress::Broadcast));
            QCOMPARE(probe.toPort, quint16(1901));
        }
        QVERIFY(finished.wait(5000));
        const auto result = finished.first().first().value<HexSearchResult>();
        QVERIFY(!result.failure.failed());
        // Each unit answered all three probes that reached it: listed once.
        QCOMPARE(network.count(sim::received(1901, "ff010102")), 3);
        // Two units each answering three probes give six replies, yet the next line expects each
        // address only once: duplicates of one unit are folded into a single record.
        QCOMPARE(network.count([](const SimEvent &e) { return e.word == "tx" && e["toport"] == "1888"; }), 3 * 2);
        QCOMPARE(addressesOf(result.devices), (QStringList{"10.77.0.30", "10.77.0.31"}));
        // Three of the four addresses count as interfaces; the loopback entry is not among them.
        QCOMPARE(result.interfaces, 3);
        QCOMPARE(finished.count(), 1);
        // After finished, no socket stays bound on 1888.
        QCOMPARE(network.boundOn(1888), 0); // the port is free for the unit we talk to next
    }

    void unitRecordCarriesItsSenderMacAndName()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 namehex=42fc726f2d5a656e7472616c652d3031 "
                            "replyaddr=192.168.0.201"});
        const HexSearchResult result = search(network);
        QCOMPARE(result.devices.size(), 1);
        const DeviceRecord &unit = result.devices.first();
        QCOMPARE(unit.address, QHostAddress(QStringLiteral("10.77.0.30"))); // not the address inside the reply
        QCOMPARE(unit.localAddress, QHostAddress(QStringLiteral("10.77.0.1")));
        QCOMPARE(unit.mac, QByteArray::fromHex("a1b2c3d4e5f6"));
        QCOMPARE(unit.nameField, QByteArray::fromHex("42fc726f2d5a656e7472616c652d3031"));
    }

    // Both units report the same address inside their replies; with different senders and MACs
    // they still form two rows, so folding is not keyed on that inner address.
    void twoFactoryDefaultUnitsAreTwoRows()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 replyaddr=192.168.0.201",
                            "hex ip=10.77.0.31 mac=0a0b0c0d0e0f replyaddr=192.168.0.201"});
        const HexSearchResult result = search(network);
        QCOMPARE(addressesOf(result.devices), (QStringList{"10.77.0.30", "10.77.0.31"}));
    }

    void aUnitThatFillsTheOpenBytesOtherwiseIsListed()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 lead=00 tail=00"});
        DiscoveryDebugLog debug;
        // ignoreMessage fails the test if the expected debug line never appears, which is why the
        // debug rule is switched on the line before.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("reply from 10.77.0.30 listed with")));
        const HexSearchResult result = search(network);
        QCOMPARE(addressesOf(result.devices), QStringList{"10.77.0.30"});
        QCOMPARE(result.devices.first().mac, QByteArray::fromHex("a1b2c3d4e5f6"));
    }

    void oneAddressInEitherFormIsOneUnit()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        DeviceSpec spec;
        QString error;
        // The same unit's reply, heard again through a socket of both families.
        QVERIFY(parseDeviceLine(QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6"), &spec, &error));
        HexFinder finder(network);
        QSignalSpy finished(&finder, &HexFinder::finished);
        finder.start();
        network.inject(QHostAddress(QStringLiteral("::ffff:10.77.0.30")), 1901,
                       QHostAddress(QStringLiteral("10.77.0.1")), 1888, HexSim::fromSpec(spec).discoveryReply());
        QVERIFY(finished.wait(5000));
        const auto result = finished.first().first().value<HexSearchResult>();
        QCOMPARE(addressesOf(result.devices), QStringList{"10.77.0.30"});
    }

    // A 300 ms window keeps the test short. Per round a stranger sends a 36-byte datagram with a
    // fresh byte at offset 10 (twice), an empty one, a 260-byte one starting 0xFF, a 65000-byte
    // one and a 35-byte one. Fifty distinct 36-byte replies are more than the per-sender limit, so
    // exactly kMaxUnitsPerSender rows come from the stranger, the real unit keeps its own row, and
    // the stranger appears in crowdedSenders.
    void aFloodingSenderListsAtMostSixteen()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        HexFinder finder(network);
        finder.setListeningWindow(300);
        QSignalSpy finished(&finder, &HexFinder::finished);
        finder.start();
        const QHostAddress stranger(QStringLiteral("10.77.0.99"));
        const QHostAddress us(QStringLiteral("10.77.0.1"));
        QByteArray odd(36, '\x11'); // neither 0xFF first nor a checksum last
        QByteArray recordShaped(260, '\0');
        recordShaped[0] = char(0xff);
        for (int i = 0; i < 50; ++i) {
            odd[10] = char(i); // a different MAC each time
            network.inject(stranger, 1901, us, 1888, odd);
            network.inject(stranger, 1901, us, 1888, odd); // and each twice
            network.inject(stranger, 1901, us, 1888, QByteArray());
            network.inject(stranger, 1901, us, 1888, recordShaped);
            network.inject(stranger, 1901, us, 1888, QByteArray(65000, char(i)));
            network.inject(stranger, 1901, us, 1888, QByteArray(35, char(0xff)));
        }
        QVERIFY(finished.wait(5000));
        const auto result = finished.first().first().value<HexSearchResult>();
        const QStringList listed = addressesOf(result.devices);
        QCOMPARE(listed.count(QStringLiteral("10.77.0.30")), 1);
        QCOMPARE(listed.count(QStringLiteral("10.77.0.99")), DiscoveryCollector::kMaxUnitsPerSender);
        QCOMPARE(listed.size(), DiscoveryCollector::kMaxUnitsPerSender + 1);
        QCOMPARE(result.crowdedSenders, QList<QHostAddress>{stranger});
        QVERIFY(!result.failure.failed());
        // Junk never makes the probe go out again.
        QCOMPARE(network.sentTo(1901).size(), 2);
    }

    // A whole search lists a bounded number of units, far above what a
    // real segment holds: many strangers together cannot fill memory.
    void aSearchListsAtMostItsBound_data()
    {
        // senders is the number of distinct source addresses, unitsEach the distinct MACs per
        // address, listed the expected row count and tooMany the expected tooManyUnits flag.
        QTest::addColumn<int>("senders");
        QTest::addColumn<int>("unitsEach");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("tooMany");
        QTest::newRow("a segment of 1000 units") << 1000 << 1 << 1000 << false;
        // 150 × 16 = 2400 units, all listed.
        QTest::newRow("150 addresses, 16 units each") << 150 << 16 << 2400 << false;
        // 256 × 16 = 4096, exactly kMaxUnits: everything is listed and the flag stays false.
        QTest::newRow("exactly the bound") << 256 << 16 << DiscoveryCollector::kMaxUnits << false;
        // 300 × 16 = 4800 exceeds the bound: listing stops at kMaxUnits and the flag is set.
        QTest::newRow("300 addresses, 16 units each") << 300 << 16 << DiscoveryCollector::kMaxUnits << true;
        // Reaches the bound through many senders with one unit each instead of few senders with
        // many.
        QTest::newRow("5000 addresses, 1 unit each") << 5000 << 1 << DiscoveryCollector::kMaxUnits << true;
    }

    void aSearchListsAtMostItsBound()
    {
        QFETCH(int, senders);
        QFETCH(int, unitsEach);
        QFETCH(int, listed);
        QFETCH(bool, tooMany);
        FakeNetwork network;
        HexFinder finder(network);
        finder.setListeningWindow(300);
        QSignalSpy found(&finder, &HexFinder::unitFound);
        QSignalSpy finished(&finder, &HexFinder::finished);
        finder.start();
        const QHostAddress us(QStringLiteral("10.77.0.1"));
        QByteArray reply(36, '\x11');
        for (int i = 0; i < senders; ++i) {
            // Sender i is 0x0a500000 + i + 1; for i = 4999 that is 0x0a501388, 10.80.19.136.
            const QHostAddress sender(quint32(0x0a500000) + quint32(i) + 1); // 10.80.0.1 and on
            for (int j = 0; j < unitsEach; ++j) {
                reply[10] = char(j); // a MAC of its own for every unit
                // Bytes 10 to 12 carry j and both bytes of i, so every (sender, unit) pair has its
                // own MAC up to 65536 senders.
                reply[11] = char(i & 0xff);
                reply[12] = char(i >> 8);
                network.inject(sender, 1901, us, 1888, reply);
            }
        }
        // A longer wait than elsewhere, since up to 5000 datagrams are injected.
        QVERIFY(finished.wait(10000));
        const auto result = finished.first().first().value<HexSearchResult>();
        QCOMPARE(int(result.devices.size()), listed);
        // unitFound fires once per listed unit, so the signal stops at the same bound as the list.
        QCOMPARE(int(found.size()), listed);
        QCOMPARE(result.tooManyUnits, tooMany);
        // Sixteen units per sender stay within kMaxUnitsPerSender, so no sender is marked crowded.
        QVERIFY(result.crowdedSenders.isEmpty());
    }

    void theSearchSaysWhenItIgnoredUnits()
    {
        SearchSummary summary;
        summary.devices = DiscoveryCollector::kMaxUnits;
        // Reaching the bound alone yields no note; only tooManyDevices does, and the number in the
        // text comes from listLimit.
        QVERIFY(searchNotes(summary).isEmpty());
        summary.tooManyDevices = true;
        summary.listLimit = DiscoveryCollector::kMaxUnits;
        QCOMPARE(searchNotes(summary), QStringList{"More than 4096 devices answered: some were ignored"});
    }

    // With only loopback there is nothing to search on: NoInterface, and not even loopback gets a
    // probe.
    void noNetworkToSearchOn()
    {
        FakeNetwork network;
        network.setLocalAddresses({address("127.0.0.1", "lo", true)});
        network.setDevices({"hex ip=10.77.0.30"});
        const HexSearchResult result = search(network);
        QCOMPARE(result.failure.code, FailureCode::NoInterface);
        QVERIFY(result.devices.isEmpty());
        QVERIFY(network.sent().isEmpty());
    }

    // A taken port on the fake's default network is a whole-search failure carrying the port and
    // portInUse; nothing is sent and nothing stays bound.
    void portHeldByAnotherProgram()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30"});
        network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        HexSearchResult result = search(network);
        QCOMPARE(result.failure.code, FailureCode::BindFailed);
        QCOMPARE(result.failure.port, 1888);
        QVERIFY(result.failure.portInUse);
        QVERIFY(network.sent().isEmpty());
        QCOMPARE(network.boundOn(1888), 0);

        // Once the port is free a search works, in the same process.
        network.release(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        // Releasing the port and searching again in the same fake shows a failed search leaves
        // nothing behind that blocks the next bind.
        result = search(network);
        QVERIFY(!result.failure.failed());
        QCOMPARE(result.devices.size(), 1);
    }

    void oneAddressTakenTheOthersSearch()
    {
        FakeNetwork network;
        network.setLocalAddresses({address("127.0.0.1", "lo", true), address("10.77.0.1", "veth-app"),
                                   address("10.77.0.3", "veth-app"), address("10.77.1.1", "wlan0")});
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        network.occupy(QHostAddress(QStringLiteral("10.77.0.3")), 1888);
        const HexSearchResult result = search(network);
        QVERIFY(!result.failure.failed());
        QCOMPARE(addressesOf(result.devices), QStringList{"10.77.0.30"});
        QCOMPARE(sendersOf(network.sentTo(1901)), (QStringList{"10.77.0.1", "10.77.1.1", "127.0.0.1"}));
        QCOMPARE(result.interfaces, 2);
        QCOMPARE(result.skipped.code, FailureCode::BindFailed);
        QCOMPARE(result.skipped.port, 1888);
        QVERIFY(result.skipped.portInUse);
        QCOMPARE(result.skipped.addresses, QStringList{"10.77.0.3"});
        QCOMPARE(network.boundOn(1888), 0);
    }

    void everyNetworkAddressTaken()
    {
        // Loopback alone reaches no unit: the search does not run at all.
        FakeNetwork network;
        network.setLocalAddresses(
            {address("127.0.0.1", "lo", true), address("10.77.0.1", "veth-app"), address("10.77.1.1", "wlan0")});
        network.setDevices({"hex ip=10.77.0.30"});
        network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
        network.occupy(QHostAddress(QStringLiteral("10.77.1.1")), 1888);
        const HexSearchResult result = search(network);
        QCOMPARE(result.failure.code, FailureCode::BindFailed);
        // Unlike skipped in the previous test, this failure names no addresses.
        QVERIFY(result.failure.addresses.isEmpty());
        QVERIFY(!result.skipped.failed());
        QVERIFY(network.sent().isEmpty());
        QCOMPARE(network.boundOn(1888), 0);
    }

    // The window is 100 ms; after finished, a further 200 ms wait would catch a second finished
    // from the second start(). Two probes, as with a single start on the default addresses, show
    // the second call sent nothing.
    void aSecondStartWhileRunningIsIgnored()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30"});
        HexFinder finder(network);
        finder.setListeningWindow(100);
        QSignalSpy finished(&finder, &HexFinder::finished);
        finder.start();
        finder.start();
        QVERIFY(finished.wait(2000));
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(network.sentTo(1901).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestHexFinder)
#include "test_hex_finder.moc"
