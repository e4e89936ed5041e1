// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Finding boards and probe devices: asking them, listing each once, and what
// happens when the network will not let us listen.
#include <QtTest>

#include "core/devices/board_finder.h"
#include "core/devices/probe_finder.h"
#include "core/net/http_message.h"
#include "core/text/requests.h"
#include "fake_network.h"

namespace {
// The multicast group the board finder sends to and listens on; the HTTP-style datagrams injected
// below name the same group and port 1900 in their HOST header.
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

// Collects the address of the record carried by each emitted signal and sorts them, so comparisons
// hold whatever order the fake network delivers replies in.
QStringList addresses(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.first().value<DeviceRecord>().addressText();
    result.sort();
    return result;
}
}

// Together with the registration in initTestCase, this lets QSignalSpy keep a DeviceRecord
// argument in a QVariant that value<DeviceRecord>() can read back.
Q_DECLARE_METATYPE(DeviceRecord)

class TestTextFinders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DeviceRecord>(); }

    // Opening binds group port 1900, sends one TimeoutReset request to the group from that port,
    // and lists each board that answers. The first record's host name may be either board's,
    // because replies arrive in no fixed order.
    void openingAsksEveryBoardOnce()
    {
        FakeNetwork network;
        network.setDevices({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012",
                            "board ip=10.77.0.11 host=kvm2 type=TX serial=BTS10011"});
        BoardFinder finder(network);
        QSignalSpy found(&finder, &BoardFinder::boardFound);
        QVERIFY(!finder.open().failed());
        QVERIFY(finder.isOpen());
        QCOMPARE(network.sent().size(), 1);
        QCOMPARE(network.sent().first().data, textproto::request_TimeoutReset());
        QCOMPARE(network.sent().first().to, kGroup);
        QCOMPARE(network.sent().first().fromPort, quint16(1900));
        QTRY_COMPARE(found.count(), 2);
        QCOMPARE(addresses(found), (QStringList{"10.77.0.10", "10.77.0.11"}));
        const DeviceRecord first = found.first().first().value<DeviceRecord>();
        QVERIFY(first.hostname == QLatin1String("kvm1") || first.hostname == QLatin1String("kvm2"));

        // Opening again does not ask again; a search does, and lists anew.
        QVERIFY(!finder.open().failed());
        // The wait gives a second, unwanted request time to be answered; the count staying at 2
        // shows that open() on an open finder sends nothing.
        QTest::qWait(50);
        QCOMPARE(found.count(), 2);
        QVERIFY(!finder.search().failed());
        // Both boards are reported again, 2 + 2 = 4: duplicates are dropped within one search, and
        // a new search starts a fresh list.
        QTRY_COMPARE(found.count(), 4);
    }

    void aBoardAnsweringTwiceIsListedOnce()
    {
        FakeNetwork network;
        network.setDevices({"board ip=10.77.0.10 host=kvm1"});
        BoardFinder finder(network);
        QSignalSpy found(&finder, &BoardFinder::boardFound);
        QVERIFY(!finder.open().failed());
        QTRY_COMPARE(found.count(), 1);
        network.inject(QHostAddress(QStringLiteral("10.77.0.10")), 1900, kGroup, 1900, "Hostname = other\n");
        // Our own requests, handed back by the group, are not boards.
        QVERIFY(!finder.sendToGroup(textproto::request_Reboot("kvm9")).failed());
        // 100 ms gives both the injected reply and the echoed request time to be delivered and
        // ignored before the count is checked.
        QTest::qWait(100);
        QCOMPARE(found.count(), 1);
    }

    void oversizedDatagramsAreNotRead()
    {
        FakeNetwork network;
        BoardFinder finder(network);
        QSignalSpy found(&finder, &BoardFinder::boardFound);
        QVERIFY(!finder.open().failed());
        QByteArray big = "Hostname = huge\n";
        // 16 bytes of valid reply plus 5000 filler bytes make 5016. That datagram is dropped whole
        // rather than parsed from its start, and the small datagram after it is still read, so
        // dropping one does not stop reading.
        big += QByteArray(5000, 'x');
        network.inject(QHostAddress(QStringLiteral("10.77.0.66")), 1900, kGroup, 1900, big);
        network.inject(QHostAddress(QStringLiteral("10.77.0.67")), 1900, kGroup, 1900, "Hostname = small\n");
        QTRY_COMPARE(found.count(), 1);
        QCOMPARE(found.first().first().value<DeviceRecord>().hostname, QStringLiteral("small"));
    }

    void groupPortHeldExclusivelyElsewhere()
    {
        FakeNetwork network;
        network.setDevices({"board ip=10.77.0.10 host=kvm1"});
        // An exclusive hold on the group address itself cannot be shared, so open() must fail with
        // the port number and the port-in-use flag set.
        network.occupy(kGroup, 1900);
        BoardFinder finder(network);
        QSignalSpy found(&finder, &BoardFinder::boardFound);
        Failure failure = finder.open();
        QCOMPARE(failure.code, FailureCode::BindFailed);
        QCOMPARE(failure.port, 1900);
        QVERIFY(failure.portInUse);
        // No request goes out while the finder holds no socket.
        QVERIFY(network.sent().isEmpty());
        // Sending to the group also fails while the finder is not bound.
        QCOMPARE(finder.sendToGroup("x").code, FailureCode::SendFailed);

        network.release(kGroup, 1900);
        // search() on a finder whose open failed tries to bind again; with the port now free it
        // sends and finds the board.
        QVERIFY(!finder.search().failed());
        QTRY_COMPARE(found.count(), 1);
    }

    void groupPortSharedWithSsdpPrograms()
    {
        FakeNetwork network;
        network.setDevices({"board ip=10.77.0.10 host=kvm1"});
        // The port is held on every IPv4 address, but shared, so the finder can still bind it and
        // open() succeeds.
        network.occupy(QHostAddress::AnyIPv4, 1900, PortSharing::Shared);
        BoardFinder finder(network);
        QSignalSpy found(&finder, &BoardFinder::boardFound);
        QVERIFY(!finder.open().failed());
        const QHostAddress player(QStringLiteral("10.77.0.5"));
        // Three SSDP-style datagrams, a NOTIFY, an M-SEARCH from another port and a 200 status,
        // each carry a "Hostname = " line inside a header. All three must be set aside as
        // HTTP-style messages, not read as boards.
        network.inject(player, 1900, kGroup, 1900,
                       "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nNT: upnp:rootdevice\r\n"
                       "X-Note: Hostname = livingroom\r\n\r\n");
        network.inject(player, 50000, kGroup, 1900,
                       "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
                       "ST: ssdp:all\r\nX-Note: Hostname = kitchen\r\n\r\n");
        network.inject(player, 1900, kGroup, 1900, "HTTP/1.1 200 OK\r\nX-Note: Hostname = hall\r\n\r\n");
        QTRY_COMPARE(found.count(), 1);
        // After the board's reply arrives, the short wait gives any of the three datagrams time to
        // be misread too before the list is checked.
        QTest::qWait(50);
        QCOMPARE(addresses(found), QStringList{"10.77.0.10"});
    }

    // Only the first line decides. An upper-case method with an HTTP/ version counts, and so does
    // a line starting with HTTP/, with CRLF, bare LF or no line ending. The same words in lower
    // case or further down do not count, and neither do board replies, our own requests or empty
    // input.
    void httpStyleMessages_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("http");
        QTest::newRow("notify") << QByteArray("NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\n\r\n") << true;
        QTest::newRow("m-search, LF only") << QByteArray("M-SEARCH * HTTP/1.1\nMX: 2\n") << true;
        QTest::newRow("status") << QByteArray("HTTP/1.1 200 OK\r\nEXT:\r\n") << true;
        QTest::newRow("status line alone") << QByteArray("HTTP/1.0 404") << true;
        QTest::newRow("board reply") << QByteArray("Hostname = kvm1\nSender = RX\n") << false;
        QTest::newRow("request of ours") << QByteArray("REQUEST = TimeoutReset\nHostname = all\n") << false;
        QTest::newRow("lower-case method") << QByteArray("notify * HTTP/1.1\r\n") << false;
        QTest::newRow("HTTP further down") << QByteArray("Hostname = x\nNOTIFY * HTTP/1.1\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void httpStyleMessages()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, http);
        QCOMPARE(isHttpStyleMessage(datagram), http);
    }

    void groupCannotBeJoined_data()
    {
        QTest::addColumn<bool>("onlyLoopback");
        QTest::addColumn<int>("code");
        QTest::newRow("join refused") << false << int(FailureCode::JoinFailed);
        QTest::newRow("only loopback") << true << int(FailureCode::NoInterface);
    }

    void groupCannotBeJoined()
    {
        QFETCH(bool, onlyLoopback);
        QFETCH(int, code);
        FakeNetwork network;
        network.setJoinFails(true);
        if (onlyLoopback)
            network.setLocalAddresses({LocalAddress{QHostAddress(QStringLiteral("127.0.0.1")), "lo", true}});
        BoardFinder finder(network);
        QCOMPARE(int(finder.open().code), code);
        // Neither failure sends anything.
        QVERIFY(network.sent().isEmpty());
        // Once joining is allowed and a non-loopback address exists, search() opens the finder
        // again and sends exactly the one request that open() would have sent.
        network.setJoinFails(false);
        network.setLocalAddresses({LocalAddress{QHostAddress(QStringLiteral("10.77.0.1")), "veth-app", false}});
        QVERIFY(!finder.search().failed());
        QCOMPARE(network.sent().size(), 1);
    }

    void probeDevicesAreListedOnceEach()
    {
        FakeNetwork network;
        network.setDevices({"probe ip=10.77.0.20 repeat=2", "probe ip=10.77.0.21 reply=hello"});
        ProbeFinder finder(network);
        QSignalSpy found(&finder, &ProbeFinder::deviceFound);
        QVERIFY(!finder.open().failed());
        QVERIFY(network.sent().isEmpty()); // opening sends nothing
        // search broadcasts the four-byte probe to port 1901 from port 1905, where the answers
        // come back.
        QVERIFY(!finder.search().failed());
        QCOMPARE(network.sent().size(), 1);
        QCOMPARE(network.sent().first().data, QByteArray("sm01"));
        QCOMPARE(network.sent().first().to, QHostAddress(QHostAddress::Broadcast));
        QCOMPARE(network.sent().first().toPort, quint16(1901));
        QCOMPARE(network.sent().first().fromPort, quint16(1905));
        QTest::qWait(100);
        QCOMPARE(addresses(found), QStringList{"10.77.0.20"}); // twice answered, once listed; "hello" is no reply
    }

    void probeReplyPortHeldElsewhere()
    {
        FakeNetwork network;
        // Port 1905 is where probe replies arrive, so holding it elsewhere makes both open() and
        // the search that binds again fail with BindFailed, sending nothing.
        network.occupy(QHostAddress::AnyIPv4, 1905);
        ProbeFinder finder(network);
        const Failure failure = finder.open();
        QCOMPARE(failure.code, FailureCode::BindFailed);
        QCOMPARE(failure.port, 1905);
        QCOMPARE(finder.search().code, FailureCode::BindFailed);
        QVERIFY(network.sent().isEmpty());
        network.release(QHostAddress::AnyIPv4, 1905);
        // Once the port is free, search() binds it and sends.
        QVERIFY(!finder.search().failed());
    }
};

QTEST_GUILESS_MAIN(TestTextFinders)
#include "test_text_finders.moc"
