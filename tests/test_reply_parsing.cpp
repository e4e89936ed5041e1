// Reading board replies: key = value lines, sort keys and serial partners.
#include <QtTest>

#include "textproto/reply_parsing.h"
#include "textproto/requests.h"
#include "textproto/serial_ids.h"

using namespace textproto;

namespace {
// A reboot request for host kvm1 as bytes; filters() decodes it as UTF-8 to check that the program
// knows its own request when it comes back.
QByteArray textproto_reboot() { return textproto::request_Reboot(QStringLiteral("kvm1")); }
}

class TestReplyParsing : public QObject
{
    Q_OBJECT

private slots:
    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("key");
        // Each row reads one key from one datagram; the sentinel "<absent>" means the key must not
        // be in the result at all.
        QTest::addColumn<QString>("value"); // "<absent>" when the key must be missing
        const QByteArray reply = "Hostname = kvm1\nSender = RX\nSERIAL_ID = BRD10012\nNetmask = 255.255.255.0\nNetgw = 10.0.0.1\n";
        QTest::newRow("host") << reply << "Hostname" << "kvm1";
        QTest::newRow("type") << reply << "Sender" << "RX";
        QTest::newRow("gateway") << reply << "Netgw" << "10.0.0.1";
        // A CRLF ending must not leave "\r" on the value.
        QTest::newRow("CRLF") << QByteArray("Hostname = kvm1\r\nSender = RX\r\n") << "Sender" << "RX";
        QTest::newRow("no spaces") << QByteArray("Hostname=kvm1\n") << "Hostname" << "kvm1";
        // A line with a second "=" gives no entry at all, rather than being split at the first
        // "=".
        QTest::newRow("value with =") << QByteArray("Hostname = a=b\n") << "Hostname" << "<absent>";
        // A line without "=" adds nothing, not even under its whole text as the key.
        QTest::newRow("no =") << QByteArray("Hostname kvm1\n") << "Hostname kvm1" << "<absent>";
        // A repeated key keeps the later line's value.
        QTest::newRow("later line wins") << QByteArray("Sender = RX\nSender = TX\n") << "Sender" << "TX";
        QTest::newRow("UTF-8") << QByteArray("Hostname = k\xc3\xa4m\n") << "Hostname" << QString::fromUtf8("k\u00e4m");
        // A key with nothing after "= " is present with an empty string, not missing.
        QTest::newRow("empty value") << QByteArray("Netgw = \n") << "Netgw" << "";
    }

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

    void ipSortKey_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("key");
        QTest::newRow("short parts") << "192.168.1.5" << "192.168.001.005";
        QTest::newRow("zeros") << "10.0.0.7" << "010.000.000.007";
        QTest::newRow("not a number") << "10.x.0.1" << "010.000.000.001";
    }

    void ipSortKey()
    {
        QFETCH(QString, ip);
        QFETCH(QString, key);
        QCOMPARE(textproto::ipSortKey(ip), key);
    }

    void sortKeysOrderNumerically()
    {
        QVERIFY(textproto::ipSortKey("10.0.0.9") < textproto::ipSortKey("10.0.0.10"));
        QVERIFY(QStringLiteral("10.0.0.9") > QStringLiteral("10.0.0.10")); // why the key exists
    }

    void filters()
    {
        // Only a TimeoutReset carrying the program's own sender counts as its own echo; a Reboot
        // with the same sender does not.
        QVERIFY(isOwnTimeoutResetEcho(QString::fromUtf8(
            "REQUEST = TimeoutReset\nPRODUCT = CorvantaKvmIp\nHostname = all\nSender = VORTELAN-Darura\n")));
        QVERIFY(!isOwnTimeoutResetEcho(QStringLiteral("REQUEST = Reboot\nHostname = kvm1\nSender = VORTELAN-Darura\n")));
        QVERIFY(isOwnRequestEcho(QString::fromUtf8(textproto_reboot())));
        QVERIFY(!isOwnRequestEcho(QStringLiteral("Hostname = kvm1\nSender = RX\nSERIAL_ID = BRD10012\n")));
        // The host name check needs the spaced form "Hostname = "; "Hostname=kvm1" is rejected.
        QVERIFY(hasHostnameLine(QStringLiteral("Hostname = kvm1")));
        QVERIFY(!hasHostnameLine(QStringLiteral("Hostname=kvm1")));
        // A lowercase "quendrix" with an address counts as a reply, the bare "Quendrix" does not.
        QVERIFY(isQuendrixReply(QStringLiteral("quendrix 10.0.0.3")));
        QVERIFY(!isQuendrixReply(QStringLiteral("Quendrix")));
    }

    void partnerSerials_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QString>("secondary");
        // The fourth character gives the role: '1' pairs with '2' and '2' with '1', e.g. BRD10012
        // ↔ BRD20012; secondaryHeadSerial returns the '2' form for either role.
        QTest::newRow("main") << "BRD10012" << "BRD20012" << "BRD20012";
        QTest::newRow("secondary") << "BRD20012" << "BRD10012" << "BRD20012";
        // Any other role digit, or a serial too short to have one, is returned unchanged by both
        // functions.
        QTest::newRow("no role") << "BRD00012" << "BRD00012" << "BRD00012";
        QTest::newRow("short") << "BRD" << "BRD" << "BRD";
    }

    void partnerSerials()
    {
        QFETCH(QString, serial);
        QFETCH(QString, partner);
        QFETCH(QString, secondary);
        QCOMPARE(partnerSerial(serial), partner);
        QCOMPARE(secondaryHeadSerial(serial), secondary);
    }
};

QTEST_MAIN(TestReplyParsing)
#include "test_reply_parsing.moc"
