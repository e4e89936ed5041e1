// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Text-protocol request payloads, byte for byte.
#include <QtTest>

#include <limits>

#include "core/text/requests.h"

using namespace textproto;

class TestTextRequests : public QObject
{
    Q_OBJECT

private slots:
    void payloads_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
        // The shared ending of every board request that names kvm1: PRODUCT, Hostname, Sender and
        // Recipient lines, each closed by LF.
        const QByteArray tail
            = "PRODUCT = CorvantaKvmIp\nHostname = kvm1\nSender = VORTELAN-Darura\nRecipient = Board\n";
        // TimeoutReset names the host "all" instead of one board, so every board answers it.
        QTest::newRow("TimeoutReset") << request_TimeoutReset()
                                      << QByteArray("REQUEST = TimeoutReset\nPRODUCT = CorvantaKvmIp\nHostname = "
                                                    "all\nSender = VORTELAN-Darura\nRecipient = Board\n");
        QTest::newRow("Reboot") << request_Reboot("kvm1") << "REQUEST = Reboot\n" + tail;
        QTest::newRow("Factory-Reset") << request_Factory_Reset("kvm1") << "REQUEST = Factory-Reset\n" + tail;
        QTest::newRow("NewIP dhcp") << request_NewIP_dhcp("kvm1") << "REQUEST = NewIP:dhcp\n" + tail;
        // A static request puts the MASK and GW lines of their own after the address and before
        // the shared ending.
        QTest::newRow("NewIP static") << request_NewIP_static("10.0.0.5", "255.255.255.0", "10.0.0.1", "kvm1")
                                      << " REQUEST = NewIP:10.0.0.5\nMASK:255.255.255.0\nGW:10.0.0.1\n" + tail;
        QTest::newRow("NewHWID") << request_NewHWID("0042", "kvm1") << "REQUEST = NewHWID:0042\n" + tail;
        // The serial id comes from composeSerialId, which serialIds checks below; the number "7"
        // for a secondary transmitter head gives BTD20007.
        QTest::newRow("NewSERIAL_ID") << request_NewSERIAL_ID("kvm1", "7", 'T', 1, 'D')
                                      << "REQUEST = NewSERIAL_ID:BTD20007\n" + tail;
        // The probe family's requests carry no Hostname line and a different PRODUCT line, and
        // they are built as QString, hence toUtf8().
        QTest::newRow("Quendrix dhcp")
            << request_Quendrix_NewIP_dhcp().toUtf8()
            << QByteArray("REQUEST = NewIP:dhcp\nPRODUCT = Quendrix\nSender = VORTELAN-Darura\nRecipient = Board\n");
        QTest::newRow("Quendrix static")
            << request_Quendrix_NewIP_static("10.0.0.5", "255.255.0.0", "10.0.0.254").toUtf8()
            << QByteArray("REQUEST = NewIP:10.0.0.5\nMASK:255.255.0.0\nGW:10.0.0.254\nPRODUCT = Quendrix\nSender = "
                          "VORTELAN-Darura\nRecipient = Board\n");
        QTest::newRow("probe") << probe_message().toUtf8() << QByteArray("sm01");
        // Host names go out as UTF-8, so each accented letter becomes two bytes.
        QTest::newRow("UTF-8 host name") << request_Reboot(QString::fromUtf8("k\u00e4m\u00f6"))
                                         << QByteArray(
                                                "REQUEST = Reboot\nPRODUCT = CorvantaKvmIp\nHostname = "
                                                "k\xc3\xa4m\xc3\xb6\nSender = VORTELAN-Darura\nRecipient = Board\n");
        // Arguments that look like QString::arg placeholders must come out literally. A template
        // filled by chained arg() calls would turn the "%2" placed in the address into the mask
        // when the next argument was filled in.
        QTest::newRow("placeholder text in an argument stays as typed")
            << request_NewIP_static("%2", "%3", "%4", "%1")
            << QByteArray(" REQUEST = NewIP:%2\nMASK:%3\nGW:%4\nPRODUCT = CorvantaKvmIp\nHostname = %1\nSender = "
                          "VORTELAN-Darura\nRecipient = Board\n");
    }

    void payloads()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual, expected);
    }

    void lengths()
    {
        // 105 bytes is five LF-ended lines of 23, 24, 15, 25 and 18 bytes. 83 is 21 + 19 + 25 + 18
        // for the four probe-family lines.
        QCOMPARE(request_TimeoutReset().size(), 105);
        QCOMPARE(request_Quendrix_NewIP_dhcp().toUtf8().size(), 83);
        QCOMPARE(probe_message().toUtf8().size(), 4);
    }

    void serialIds_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QChar>("type");
        QTest::addColumn<int>("role");
        QTest::addColumn<QChar>("mode");
        QTest::addColumn<QString>("id");
        // An id is "B", the type letter, the mode letter, the role plus one, and the number
        // left-padded with zeros to four digits. So "12", R, 0, D gives B R D 1 0012 = BRD10012.
        // An empty number pads to 0000, and a number longer than four digits is kept whole, so
        // 12345 gives BTD112345.
        QTest::newRow("pair main") << "12" << QChar('R') << 0 << QChar('D') << "BRD10012";
        QTest::newRow("transmitter secondary") << "7" << QChar('T') << 1 << QChar('D') << "BTD20007";
        QTest::newRow("empty number") << "" << QChar('R') << 0 << QChar('S') << "BRS10000";
        QTest::newRow("three digits") << "123" << QChar('R') << 0 << QChar('S') << "BRS10123";
        QTest::newRow("four digits") << "1234" << QChar('R') << 0 << QChar('S') << "BRS11234";
        QTest::newRow("long number kept") << "12345" << QChar('T') << 0 << QChar('D') << "BTD112345";
    }

    void serialIds()
    {
        QFETCH(QString, number);
        QFETCH(QChar, type);
        QFETCH(int, role);
        QFETCH(QChar, mode);
        QFETCH(QString, id);
        QCOMPARE(composeSerialId(number, type, role, mode), id);
        // The request's first line carries the same id.
        QVERIFY(request_NewSERIAL_ID("kvm1", number, type, role, mode)
                    .startsWith("REQUEST = NewSERIAL_ID:" + id.toUtf8() + "\n"));
    }

    void roleIndexesOutsideAPairComposeNothing_data()
    {
        // Only roles 0 and 1 exist. Any other role gives an empty id and an empty request,
        // including the int extremes, where adding one would overflow.
        QTest::addColumn<int>("role");
        QTest::newRow("-1") << -1;
        QTest::newRow("2") << 2;
        QTest::newRow("largest int") << std::numeric_limits<int>::max();
        QTest::newRow("smallest int") << std::numeric_limits<int>::min();
    }

    void roleIndexesOutsideAPairComposeNothing()
    {
        QFETCH(int, role);
        QVERIFY(composeSerialId("12", 'R', role, 'D').isEmpty());
        QVERIFY(request_NewSERIAL_ID("kvm1", "12", 'R', role, 'D').isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTextRequests)
#include "test_text_requests.moc"
