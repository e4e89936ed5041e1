// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The UDP transport over real sockets (in the lab): a bounded batch per
// socket notification, datagrams too long for their family dropped unread,
// and a port held elsewhere reported as such, or shared when both sides
// share it.
#include <QtTest>
#include <QtNetwork>

#include <QThread>

#include "core/net/udp_network.h"
#include "lab_guard.h"

namespace {
const QHostAddress kHost(QStringLiteral("10.77.0.1"));
const quint16 kPort = 4711;
}

class TestLabUdpTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void aBatchPerNotification()
    {
        UdpTransport transport;
        QVERIFY(transport.bind(kHost, kPort));
        transport.setLargeReceiveBuffer();
        int delivered = 0;
        connect(&transport, &DatagramTransport::received, [&] { ++delivered; });
        QUdpSocket sender;
        for (int i = 0; i < 200; ++i)
            QCOMPARE(sender.writeDatagram(QByteArray(20, char(i)), kHost, kPort), qint64(20));
        QThread::msleep(100); // all queued before anything is read

        QCoreApplication::processEvents();
        QCOMPARE(delivered, UdpTransport::kBatch); // then the event loop gets its turn
        for (int pass = 0; pass < 10 && delivered < 200; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(delivered, 200);
    }

    void tooLongIsDroppedUnread()
    {
        UdpTransport transport;
        transport.setMaxDatagramSize(100);
        QVERIFY(transport.bind(kHost, kPort));
        QList<QByteArray> delivered;
        connect(&transport, &DatagramTransport::received, [&](const Datagram &d) { delivered << d.data; });
        QUdpSocket sender;
        sender.writeDatagram(QByteArray(60000, 'x'), kHost, kPort);
        sender.writeDatagram(QByteArray(101, 'y'), kHost, kPort);
        sender.writeDatagram(QByteArray(100, 'z'), kHost, kPort);
        sender.writeDatagram(QByteArray(), kHost, kPort);
        QTRY_COMPARE(delivered.size(), 2);
        QCOMPARE(delivered.first(), QByteArray(100, 'z'));
        QCOMPARE(delivered.last(), QByteArray());
    }

    void aPortHeldElsewhere()
    {
        QUdpSocket other;
        QVERIFY(other.bind(kHost, kPort));
        UdpTransport transport;
        QVERIFY(!transport.bind(kHost, kPort));
        QCOMPARE(transport.error(), TransportError::AddressInUse);
        QVERIFY(!transport.isBound());
        other.close();
        QVERIFY(transport.bind(kHost, kPort));
    }

    void sharingAPort_data()
    {
        QTest::addColumn<int>("otherMode");
        QTest::addColumn<int>("sharing");
        QTest::addColumn<bool>("bound");
        const int reuse = int(QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
        QTest::newRow("both share") << reuse << int(PortSharing::Shared) << true;
        QTest::newRow("the other holds it outright")
            << int(QUdpSocket::DontShareAddress) << int(PortSharing::Shared) << false;
        QTest::newRow("we do not share") << reuse << int(PortSharing::Exclusive) << false;
    }

    void sharingAPort()
    {
        QFETCH(int, otherMode);
        QFETCH(int, sharing);
        QFETCH(bool, bound);
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress::AnyIPv4, kPort, QUdpSocket::BindMode(otherMode)));
        UdpTransport transport;
        QCOMPARE(transport.bind(kHost, kPort, PortSharing(sharing)), bound);
        QCOMPARE(transport.error(), bound ? TransportError::None : TransportError::AddressInUse);
    }

    void anIpv4SenderIsAnIpv4Address()
    {
        // A socket bound to any address of both families hears IPv4 peers
        // as ::ffff:a.b.c.d; the layer above keys devices by address.
        UdpTransport transport;
        QVERIFY(transport.bind(QHostAddress::Any, kPort));
        QList<Datagram> delivered;
        connect(&transport, &DatagramTransport::received, [&](const Datagram &d) { delivered << d; });
        QUdpSocket sender;
        QVERIFY(sender.bind(kHost, 0));
        sender.writeDatagram("x", kHost, kPort);
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(delivered.first().sender.protocol(), QAbstractSocket::IPv4Protocol);
        QCOMPARE(delivered.first().sender, kHost);
    }
};

QTEST_GUILESS_MAIN(TestLabUdpTransport)
#include "test_lab_udp_transport.moc"
