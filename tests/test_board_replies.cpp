// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Reading board replies: key = value lines, what a datagram on the group is, and serial partners.
#include <QtTest>

#include "core/text/board_reply.h"
#include "core/text/reply_parsing.h"
#include "core/text/requests.h"
#include "core/text/serial_ids.h"

using namespace textproto;

namespace {
// Builds our own Reboot request for "kvm1". The echo check in filters() uses it as a datagram the
// program itself sent.
QByteArray textproto_reboot()
{
    return textproto::request_Reboot(QStringLiteral("kvm1"));
}
}

class TestBoardReplies : public QObject
{
    Q_OBJECT

private slots:
    // Together the rows set the parser's rules: CR before LF is dropped, spaces around '=' are
    // optional, a duplicate key keeps its last value, the text is decoded as UTF-8, and an empty
    // value is kept as "".
    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<absent>" when the key must be missing
        const QByteArray reply
            = "Hostname = kvm1\nSender = RX\nSERIAL_ID = BRD10012\nNetmask = 255.255.255.0\nNetgw = 10.0.0.1\n";
        QTest::newRow("host") << reply << "Hostname"
                              << "kvm1";
        QTest::newRow("type") << reply << "Sender"
                              << "RX";
        QTest::newRow("gateway") << reply << "Netgw"
                                 << "10.0.0.1";
        QTest::newRow("CRLF") << QByteArray("Hostname = kvm1\r\nSender = RX\r\n") << "Sender"
                              << "RX";
        QTest::newRow("no spaces") << QByteArray("Hostname=kvm1\n") << "Hostname"
                                   << "kvm1";
        // A value that contains a second '=' is not split at the first one: the whole line is
        // dropped, so "Hostname" must be missing.
        QTest::newRow("value with =") << QByteArray("Hostname = a=b\n") << "Hostname"
                                      << "<absent>";
        // The key column holds the whole line, which checks that a line without '=' is not stored
        // under its own text.
        QTest::newRow("no =") << QByteArray("Hostname kvm1\n") << "Hostname kvm1"
                              << "<absent>";
        QTest::newRow("later line wins") << QByteArray("Sender = RX\nSender = TX\n") << "Sender"
                                         << "TX";
        QTest::newRow("UTF-8") << QByteArray("Hostname = k\xc3\xa4m\n") << "Hostname" << QString::fromUtf8("k\u00e4m");
        // An empty value must be present as "", which is different from the "<absent>" case.
        QTest::newRow("empty value") << QByteArray("Netgw = \n") << "Netgw"
                                     << "";
    }

    // contains() is needed for the absent rows. value() on a missing key gives an undefined
    // QJsonValue whose toString() is empty, and that would look the same as the "empty value" row.
    void parseReply()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QJsonObject parsed = textproto::parseReply(datagram);
        if (value == QLatin1String("<absent>"))
            QVERIFY(!parsed.contains(key));
        else
            QCOMPARE(parsed.value(key).toString(), value);
    }

    // Of our own requests, only TimeoutReset counts as an echo; Reboot and NewSERIAL_ID come back
    // NotABoard. A board reply needs "Hostname = " with spaces, so a line that parseReply accepts
    // can still be NotABoard.
    void classify_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("kind");
        // Casting to int lets BoardDatagram ride in an int column and be compared the same way in
        // classify().
        const int echo = int(BoardDatagram::OwnEcho), notBoard = int(BoardDatagram::NotABoard),
                  board = int(BoardDatagram::Board);
        QTest::newRow("our TimeoutReset") << request_TimeoutReset() << echo;
        QTest::newRow("our Reboot") << request_Reboot("kvm1") << notBoard;
        QTest::newRow("our NewSERIAL_ID") << request_NewSERIAL_ID("kvm1", "12", 'R', 0, 'D') << notBoard;
        QTest::newRow("board reply") << QByteArray("Hostname = kvm1\nSender = RX\nSERIAL_ID = BRD10012\n") << board;
        QTest::newRow("CRLF reply") << QByteArray("Hostname = kvm1\r\nSender = RX\r\n") << board;
        QTest::newRow("no spaces around =") << QByteArray("Hostname=kvm1\nSender = RX\n") << notBoard;
        QTest::newRow("empty") << QByteArray() << notBoard;
        QTest::newRow("binary junk") << QByteArray("\xff\x00\x13Hostname\x00") << notBoard;
    }

    void classify()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, kind);
        QCOMPARE(int(classifyBoardDatagram(datagram)), kind);
    }

    // Hostname maps to hostname, Sender to type, SERIAL_ID to serialId, Netmask to netmask and
    // Netgw to gateway. The address comes from the sender argument, not from the text.
    void boardRecord()
    {
        const QHostAddress sender(QStringLiteral("10.0.0.7"));
        const DeviceRecord board = boardRecordFromReply(
            sender, "Hostname = kvm1\nSender = RX\nSERIAL_ID = BRD10012\nNetmask = 255.255.255.0\nNetgw = 10.0.0.1\n");
        QCOMPARE(board.address, sender);
        QCOMPARE(board.hostname, QStringLiteral("kvm1"));
        QCOMPARE(board.type, QStringLiteral("RX"));
        QCOMPARE(board.serialId, QStringLiteral("BRD10012"));
        QCOMPARE(board.netmask, QStringLiteral("255.255.255.0"));
        QCOMPARE(board.gateway, QStringLiteral("10.0.0.1"));

        // A reply holding only a Hostname leaves every other field empty instead of failing.
        const DeviceRecord sparse = boardRecordFromReply(sender, "Hostname = kvm2\n");
        QCOMPARE(sparse.hostname, QStringLiteral("kvm2"));
        QVERIFY(sparse.type.isEmpty() && sparse.serialId.isEmpty() && sparse.gateway.isEmpty());
    }

    // The TimeoutReset echo is recognised from its full text, while a Reboot with the same Sender
    // is not. hasHostnameLine wants spaces around '='. For isQuendrixReply, the lowercase word
    // followed by an address is accepted and the capitalised word alone is refused.
    void filters()
    {
        QVERIFY(isOwnTimeoutResetEcho(QString::fromUtf8(
            "REQUEST = TimeoutReset\nPRODUCT = CorvantaKvmIp\nHostname = all\nSender = VORTELAN-Darura\n")));
        QVERIFY(
            !isOwnTimeoutResetEcho(QStringLiteral("REQUEST = Reboot\nHostname = kvm1\nSender = VORTELAN-Darura\n")));
        QVERIFY(isOwnRequestEcho(QString::fromUtf8(textproto_reboot())));
        QVERIFY(!isOwnRequestEcho(QStringLiteral("Hostname = kvm1\nSender = RX\nSERIAL_ID = BRD10012\n")));
        QVERIFY(hasHostnameLine(QStringLiteral("Hostname = kvm1")));
        QVERIFY(!hasHostnameLine(QStringLiteral("Hostname=kvm1")));
        QVERIFY(isQuendrixReply(QStringLiteral("quendrix 10.0.0.3")));
        QVERIFY(!isQuendrixReply(QStringLiteral("Quendrix")));
    }

    // In these rows the character after the three-letter prefix sets the role: '1' is Main and '2'
    // is Secondary, and the partner swaps that digit. For example, BRD10012 gives Main with
    // partner BRD20012. A '0', a '3' or a serial that is too short gives None and an empty
    // partner.
    void partnerSerials_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("partner");
        QTest::newRow("main") << "BRD10012" << int(HeadRole::Main) << "BRD20012";
        QTest::newRow("secondary") << "BRD20012" << int(HeadRole::Secondary) << "BRD10012";
        QTest::newRow("single main") << "BRS10012" << int(HeadRole::Main) << "BRS20012";
        QTest::newRow("role 0") << "BRD00012" << int(HeadRole::None) << "";
        QTest::newRow("role 3") << "BTD30007" << int(HeadRole::None) << "";
        QTest::newRow("short") << "BRD" << int(HeadRole::None) << "";
    }

    void partnerSerials()
    {
        QFETCH(QString, serial);
        QFETCH(int, role);
        QFETCH(QString, partner);
        QCOMPARE(int(headRole(serial)), role);
        QCOMPARE(partnerSerial(serial), partner);
    }
};

QTEST_GUILESS_MAIN(TestBoardReplies)
#include "test_board_replies.moc"
