// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// What may be sent to a device at all: addressing a unit can work with,
// text without control characters, a host name that names one board.
#include <QtTest>

#include "core/devices/device_rules.h"

// Declaring both enums as metatypes lets them be used as QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(FailureCode)
Q_DECLARE_METATYPE(AddressingField)

class TestDeviceRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives an address, mask and gateway, the failure code expected, and the field that
    // failure points to.
    void staticAddressing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<FailureCode>("code");
        QTest::addColumn<AddressingField>("field");
        const auto ok = FailureCode::None;
        const auto none = AddressingField::None;
        QTest::newRow("a /24 host") << "10.77.0.44"
                                    << "255.255.255.0"
                                    << "10.77.0.1" << ok << none;
        QTest::newRow("leading zeros") << "010.077.000.044"
                                       << "255.255.255.000"
                                       << "10.77.0.1" << ok << none;
        QTest::newRow("a /30 host") << "10.0.0.1"
                                    << "255.255.255.252"
                                    << "10.0.0.2" << ok << none;
        QTest::newRow("a /31 takes both") << "10.0.0.0"
                                          << "255.255.255.254"
                                          << "10.0.0.1" << ok << none;
        QTest::newRow("a /8 host") << "10.200.3.4"
                                   << "255.0.0.0"
                                   << "10.0.0.1" << ok << none;
        QTest::newRow("holes in the mask") << "10.77.0.44"
                                           << "255.0.255.0"
                                           << "10.77.0.1" << FailureCode::InvalidMask << AddressingField::Mask;
        QTest::newRow("mask of nothing") << "10.77.0.44"
                                         << "0.0.0.0"
                                         << "10.77.0.1" << FailureCode::InvalidMask << AddressingField::Mask;
        QTest::newRow("zeros then ones") << "10.77.0.44"
                                         << "0.0.0.255"
                                         << "10.77.0.1" << FailureCode::InvalidMask << AddressingField::Mask;
        // Addresses outside unicast use are reported as UnusableAddress on the address field,
        // whatever the mask.
        QTest::newRow("0.0.0.0") << "0.0.0.0"
                                 << "255.255.255.0"
                                 << "0.0.0.1" << FailureCode::UnusableAddress << AddressingField::Address;
        QTest::newRow("loopback") << "127.0.0.5"
                                  << "255.0.0.0"
                                  << "127.0.0.1" << FailureCode::UnusableAddress << AddressingField::Address;
        QTest::newRow("multicast") << "224.0.0.1"
                                   << "255.255.255.0"
                                   << "224.0.0.2" << FailureCode::UnusableAddress << AddressingField::Address;
        QTest::newRow("reserved") << "240.1.1.1"
                                  << "255.255.255.0"
                                  << "240.1.1.2" << FailureCode::UnusableAddress << AddressingField::Address;
        QTest::newRow("all ones") << "255.255.255.255"
                                  << "255.255.255.0"
                                  << "255.255.255.1" << FailureCode::UnusableAddress << AddressingField::Address;
        // The host bits are all zero, which is the network address.
        QTest::newRow("network address") << "10.77.0.0"
                                         << "255.255.255.0"
                                         << "10.77.0.1" << FailureCode::SubnetEdgeAddress << AddressingField::Address;
        QTest::newRow("broadcast address") << "10.77.0.255"
                                           << "255.255.255.0"
                                           << "10.77.0.1" << FailureCode::SubnetEdgeAddress << AddressingField::Address;
        QTest::newRow("/30 broadcast") << "10.0.0.3"
                                       << "255.255.255.252"
                                       << "10.0.0.1" << FailureCode::SubnetEdgeAddress << AddressingField::Address;
        QTest::newRow("gateway elsewhere")
            << "10.77.0.44"
            << "255.255.255.0"
            << "10.99.0.1" << FailureCode::GatewayOutsideSubnet << AddressingField::Gateway;
        QTest::newRow("gateway is the unit")
            << "10.77.0.44"
            << "255.255.255.0"
            << "10.77.0.44" << FailureCode::GatewayIsAddress << AddressingField::Gateway;
        // An address that cannot be parsed is reported with no field. "10.77.0" has three parts
        // and 300 is above 255.
        QTest::newRow("no address") << "10.77.0"
                                    << "255.255.255.0"
                                    << "10.77.0.1" << FailureCode::InvalidAddress << AddressingField::None;
        QTest::newRow("part above 255") << "10.77.0.300"
                                        << "255.255.255.0"
                                        << "10.77.0.1" << FailureCode::InvalidAddress << AddressingField::None;
    }

    // addressingFieldOf works out the field from the Failure returned, so the code and the field
    // are checked from the same result.
    void staticAddressing()
    {
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(FailureCode, code);
        QFETCH(AddressingField, field);
        const Failure failure = checkStaticAddressing(address, mask, gateway);
        QCOMPARE(failure.code, code);
        QCOMPARE(addressingFieldOf(failure), field);
    }

    // Control characters are refused: C0 (NUL, newline, tab, escape), DEL and C1. Non-ASCII
    // letters are accepted.
    void deviceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "Rack 7" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("Büro-Ü") << false;
        // The explicit length of 3 keeps the embedded NUL; without it the string would end at the
        // NUL.
        QTest::newRow("NUL") << QString::fromUtf8("a\0b", 3) << true;
        QTest::newRow("newline") << "a\nb" << true;
        QTest::newRow("tab") << "a\tb" << true;
        QTest::newRow("escape") << "a\x1b[31mb" << true;
        QTest::newRow("DEL") << "a\x7f" << true;
        // 0x85 is a C1 control character with no ASCII form, so it is built directly as a QChar.
        QTest::newRow("C1 NEL") << QString(QChar(0x85)) << true;
    }

    void deviceText()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QCOMPARE(checkDeviceText(text).code, refused ? FailureCode::ControlCharacter : FailureCode::None);
    }

    void boardHostname_data()
    {
        QTest::addColumn<QString>("hostname");
        QTest::addColumn<FailureCode>("code");
        // Only the exact, case-sensitive name "all" is refused. A name that contains it, such as
        // "allroom", and "ALL" both pass, while an empty name gets its own code.
        QTest::newRow("a name") << "kvm-rx1" << FailureCode::None;
        QTest::newRow("a name holding all") << "allroom" << FailureCode::None;
        QTest::newRow("empty") << "" << FailureCode::NoHostname;
        QTest::newRow("all") << "all" << FailureCode::BroadcastHostname;
        QTest::newRow("another case is another name") << "ALL" << FailureCode::None;
    }

    void boardHostname()
    {
        QFETCH(QString, hostname);
        QFETCH(FailureCode, code);
        QCOMPARE(checkBoardHostname(hostname).code, code);
    }
};

QTEST_GUILESS_MAIN(TestDeviceRules)
#include "test_device_rules.moc"
