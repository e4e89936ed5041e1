// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// What makes a datagram a discovery reply (its length, nothing else), and
// how a search collects the units it heard.
#include <QtTest>

#include "core/devices/discovery_collector.h"
#include "core/hex/discovery_reply.h"
#include "hex_sim.h"
#include "sim_config.h"

using namespace hexproto;

namespace {
// A well-formed reply: unit 10.77.0.30, MAC a1b2c3d4e5f6, name "Dev1".
QByteArray reply(const QByteArray &mac = QByteArray::fromHex("a1b2c3d4e5f6"), const QByteArray &name = "Dev1")
{
    // Sizes: 5 + 4 + 6 (MAC) + 4 zero bytes + 16 (name) + 1 checksum = 36 bytes, the only length
    // that is accepted. The name is padded or cut to 16 bytes here as well.
    QByteArray bytes = QByteArray::fromHex("ff24010000") + QByteArray::fromHex("0a4d001e") + mac + QByteArray(4, '\0')
        + name.leftJustified(16, '\0', true) + QByteArray(1, '\0');
    // The checksum is set last, once every other byte is in place, so it covers the final
    // contents.
    bytes[35] = char(frameChecksumOf(bytes));
    return bytes;
}

// The array is taken by value, so each call changes a copy and leaves the caller's reply
// unchanged.
QByteArray withByte(QByteArray bytes, int at, char value)
{
    bytes[at] = value;
    return bytes;
}

const QHostAddress kUnit(QStringLiteral("10.77.0.30"));
const QHostAddress kOther(QStringLiteral("10.77.0.31"));
const QHostAddress kLocal(QStringLiteral("10.77.0.1"));
}

class TestDiscoveryReply : public QObject
{
    Q_OBJECT

private slots:
    void shape_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("shape");
        // checkDiscoveryReply tests length first, then the 0xFF lead byte, then the checksum. Each
        // row breaks one of these.
        QTest::newRow("well formed") << reply() << int(ReplyShape::Ok);
        QTest::newRow("empty") << QByteArray() << int(ReplyShape::WrongLength);
        QTest::newRow("35 bytes") << reply().left(35) << int(ReplyShape::WrongLength);
        QTest::newRow("37 bytes") << reply() + '\0' << int(ReplyShape::WrongLength);
        QTest::newRow("no 0xFF") << withByte(reply(), 0, 0x7f) << int(ReplyShape::NoLeadByte);
        QTest::newRow("checksum off by one")
            << withByte(reply(), 35, char(reply().at(35) + 1)) << int(ReplyShape::BadChecksum);
        // Byte 20 falls inside the name. Changing it without recomputing byte 35 leaves the
        // checksum wrong.
        QTest::newRow("a field changed") << withByte(reply(), 20, 'x') << int(ReplyShape::BadChecksum);
        // The simulator's reply must pass the same checks as the reply built by hand. The name in
        // the spec line is URL-encoded.
        QTest::newRow("the simulator's reply") << [] {
            DeviceSpec spec;
            QString error;
            parseDeviceLine(QStringLiteral("hex ip=10.77.0.30 mac=0a0b0c0d0e0f name=Rack%201"), &spec, &error);
            return HexSim::fromSpec(spec).discoveryReply();
        }() << int(ReplyShape::Ok);
    }

    void shape()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, shape);
        QCOMPARE(int(checkDiscoveryReply(datagram)), shape);
    }

    void fields()
    {
        const DiscoveryReply fields = readDiscoveryReply(reply());
        QCOMPARE(fields.address, QStringLiteral("10.77.0.30"));
        QCOMPARE(fields.mac, QByteArray::fromHex("a1b2c3d4e5f6"));
        QCOMPARE(fields.nameField, QByteArray("Dev1").leftJustified(16, '\0'));
        QCOMPARE(decodeNameField(fields.nameField), QStringLiteral("Dev1"));
    }

    void namesAreKeptByteForByte()
    {
        // A Latin-1 name is not UTF-8; its bytes must survive untouched.
        const QByteArray latin1 = QByteArray::fromHex("42fc726f2d5a656e7472616c652d3031");
        QCOMPARE(readDiscoveryReply(reply(QByteArray::fromHex("a1b2c3d4e5f6"), latin1)).nameField, latin1);
    }

    void anyReplyOfTheLengthNamesAUnit_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::newRow("well formed") << reply();
        QTest::newRow("other lead byte") << withByte(reply(), 0, 0x7f);
        QTest::newRow("other checksum") << withByte(reply(), 35, char(reply().at(35) + 1));
        // Even with the lead bytes and checksum all zero, the collector lists the unit, because
        // offer() checks only the length.
        QTest::newRow("bytes 0..4 and 35 zero") << QByteArray(5, '\0') + reply().mid(5, 30) + QByteArray(1, '\0');
    }

    void anyReplyOfTheLengthNamesAUnit()
    {
        QFETCH(QByteArray, datagram);
        DiscoveryCollector collector;
        QCOMPARE(collector.offer(datagram, kUnit, kLocal), DiscoveryCollector::Verdict::Listed);
        const DeviceRecord *unit = collector.find(kUnit, QByteArray::fromHex("a1b2c3d4e5f6"));
        QVERIFY(unit);
        QCOMPARE(unit->nameField, QByteArray("Dev1").leftJustified(16, '\0'));
    }

    // A unit is identified by sender and MAC together. The local address the reply came in on is
    // not part of that identity, and the record keeps the local address of the first copy.
    void eachSenderAndMacListedOnce()
    {
        DiscoveryCollector collector;
        using V = DiscoveryCollector::Verdict;
        const QByteArray macB = QByteArray::fromHex("0a0b0c0d0e0f");
        QCOMPARE(collector.offer(reply(), kUnit, kLocal), V::Listed);
        // Heard again on another local address.
        QCOMPARE(collector.offer(reply(), kUnit, QHostAddress(QStringLiteral("10.78.0.1"))), V::Duplicate);
        // Another unit from the same sender: two units at one factory address.
        QCOMPARE(collector.offer(reply(macB), kUnit, kLocal), V::Listed);
        // The same MAC from another sender.
        QCOMPARE(collector.offer(reply(), kOther, kLocal), V::Listed);
        QCOMPARE(collector.offer(reply(macB), kUnit, kLocal), V::Duplicate);
        QCOMPARE(collector.devices().size(), 3);

        const DeviceRecord *second = collector.find(kUnit, macB);
        QVERIFY(second);
        QCOMPARE(second->address, kUnit);
        QCOMPARE(second->mac, macB);
        QCOMPARE(second->localAddress, kLocal);
        QVERIFY(!collector.find(kOther, macB));
        QVERIFY(collector.crowdedSenders().isEmpty());
    }

    void aSenderNamesAtMostSixteenUnits()
    {
        DiscoveryCollector collector;
        using V = DiscoveryCollector::Verdict;
        // Only the last MAC byte changes, so i from 0 to 199 gives 200 different MACs.
        auto macOf = [](int i) { return QByteArray::fromHex("a1b2c3d4e5") + QByteArray(1, char(i)); };
        for (int i = 0; i < DiscoveryCollector::kMaxUnitsPerSender; ++i)
            QCOMPARE(collector.offer(reply(macOf(i)), kUnit, kLocal), V::Listed);
        // After kMaxUnitsPerSender units, new MACs from the same sender are Dropped rather than
        // Rejected, and that sender is reported in crowdedSenders().
        for (int i = DiscoveryCollector::kMaxUnitsPerSender; i < 200; ++i)
            QCOMPARE(collector.offer(reply(macOf(i)), kUnit, kLocal), V::Dropped);
        // What is listed stays listed, and others are not held back.
        QCOMPARE(collector.offer(reply(macOf(3)), kUnit, kLocal), V::Duplicate);
        QCOMPARE(collector.offer(reply(macOf(3)), kOther, kLocal), V::Listed);
        QCOMPARE(collector.devices().size(), DiscoveryCollector::kMaxUnitsPerSender + 1);
        QCOMPARE(collector.crowdedSenders(), QList<QHostAddress>{kUnit});

        // clear() also forgets crowded senders, so the same sender is accepted again.
        collector.clear();
        QVERIFY(collector.crowdedSenders().isEmpty());
        QCOMPARE(collector.offer(reply(macOf(99)), kUnit, kLocal), V::Listed);
    }

    void onlyTheLengthRejects()
    {
        DiscoveryCollector collector;
        hexproto::ReplyShape shape = ReplyShape::Ok;
        // Only a wrong length gives Rejected, and the optional shape out-parameter reports
        // WrongLength each time. This includes 260 bytes of 0xFF.
        for (const QByteArray &datagram : {QByteArray(260, '\xff'), reply().left(35), reply() + '\0', QByteArray()}) {
            QCOMPARE(collector.offer(datagram, kUnit, kLocal, &shape), DiscoveryCollector::Verdict::Rejected);
            QCOMPARE(shape, ReplyShape::WrongLength);
        }
        QVERIFY(collector.devices().isEmpty());
        // A zeroed checksum is still listed. The shape is reported only so it can be logged.
        QCOMPARE(collector.offer(withByte(reply(), 35, 0), kUnit, kLocal, &shape), DiscoveryCollector::Verdict::Listed);
        QCOMPARE(shape, ReplyShape::BadChecksum); // for the debug log
    }
};

QTEST_GUILESS_MAIN(TestDiscoveryReply)
#include "test_discovery_reply.moc"
