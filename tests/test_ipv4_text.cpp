// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Address text: the check the form applies, the form sent to devices, and
// the number a serial id takes from an address.
#include <QtTest>

#include "core/net/ipv4.h"

// Covers three free functions: the form check isValidIpv4Text, canonicalIpv4, which gives the text
// sent to devices, and lastIpOctet.
class TestIpv4Text : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("canonical"); // empty: not sendable
        QTest::newRow("plain") << QByteArray("10.0.0.5") << true << "10.0.0.5";
        // The form check only counts one to three digits per part, so 999 and 300 pass it, while
        // canonicalIpv4 refuses any part over 255.
        QTest::newRow("three digits, no range check") << QByteArray("999.999.999.999") << true << "";
        QTest::newRow("300 is not a part") << QByteArray("10.0.0.300") << true << "";
        QTest::newRow("255 is") << QByteArray("255.255.255.255") << true << "255.255.255.255";
        QTest::newRow("leading zeros dropped") << QByteArray("010.000.000.012") << true << "10.0.0.12";
        QTest::newRow("three parts") << QByteArray("1.2.3") << false << "";
        QTest::newRow("five parts") << QByteArray("1.2.3.4.5") << false << "";
        QTest::newRow("leading space") << QByteArray(" 1.2.3.4") << false << "";
        QTest::newRow("trailing space") << QByteArray("1.2.3.4 ") << false << "";
        QTest::newRow("four digits") << QByteArray("1234.1.1.1") << false << "";
        QTest::newRow("empty") << QByteArray() << false << "";
        QTest::newRow("non-ASCII digit") << QByteArray("1.2.3.\xd9\xa4") << false << "";
    }

    void check()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(QString, canonical);
        QCOMPARE(isValidIpv4Text(text), valid);
        // canonicalIpv4 yields an optional, and value_or maps a refusal to the empty string that
        // the data rows use.
        QCOMPARE(canonicalIpv4(QString::fromUtf8(text)).value_or(QString()), canonical);
    }

    void lastOctet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("octet");
        QTest::newRow("address") << "10.0.0.12"
                                 << "12";
        // The digits in kvm1 are not taken for an address; the first dotted address in the text
        // gives the last part.
        QTest::newRow("inside a name") << "kvm1 10.0.0.40"
                                       << "40";
        QTest::newRow("first address wins") << "10.0.0.5 10.0.0.40"
                                            << "5";
        QTest::newRow("none") << "kvm1"
                              << "";
    }

    void lastOctet()
    {
        QFETCH(QString, text);
        QFETCH(QString, octet);
        QCOMPARE(lastIpOctet(text), octet);
    }
};

// No widgets are needed, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestIpv4Text)
#include "test_ipv4_text.moc"
