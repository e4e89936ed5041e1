// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// How a unit is named on the command line: an IPv4 address, a MAC in any
// usual notation, or a board's host name; and which device that names.
#include <QtTest>

#include "cli/unit_address.h"

class TestCliUnitAddress : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the text typed, whether it parses, and the address, MAC and host name
    // expected from it; a field left empty means the parse must not fill it.
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("address"); // dotted, empty when none
        QTest::addColumn<QByteArray>("mac");  // hex, empty when none
        QTest::addColumn<QString>("hostname");

        QTest::newRow("address") << "10.77.0.30" << true << "10.77.0.30" << QByteArray() << "";
        // Leading zeros are read as decimal, so 010 gives 10 and not octal 8.
        QTest::newRow("address with zeros") << "010.077.000.030" << true << "10.77.0.30" << QByteArray() << "";
        // MACs are kept as six bytes, and toHex always prints lower case, so upper-case input
        // compares equal.
        QTest::newRow("colons") << "a1:b2:c3:d4:e5:f6" << true << "" << QByteArray("a1b2c3d4e5f6") << "";
        QTest::newRow("colons upper") << "A1:B2:C3:D4:E5:F6" << true << "" << QByteArray("a1b2c3d4e5f6") << "";
        // Dashes and dots are host-name characters too: either may match.
        QTest::newRow("dashes") << "A1-B2-c3-d4-E5-f6" << true << "" << QByteArray("a1b2c3d4e5f6")
                                << "A1-B2-c3-d4-E5-f6";
        QTest::newRow("dotted groups") << "a1b2.c3d4.e5f6" << true << "" << QByteArray("a1b2c3d4e5f6")
                                       << "a1b2.c3d4.e5f6";
        // Twelve hex digits with no separator are a valid host name too, so both fields are
        // filled.
        QTest::newRow("bare") << "A1B2C3D4E5F6" << true << "" << QByteArray("a1b2c3d4e5f6") << "A1B2C3D4E5F6";
        QTest::newRow("host name") << "ast3-kvm1" << true << "" << QByteArray() << "ast3-kvm1";
        // One non-hex character makes the text only a host name, and it is still valid.
        QTest::newRow("not hex: a host name") << "a1b2c3d4e5fg" << true << "" << QByteArray() << "a1b2c3d4e5fg";
        // Text made only of dotted numbers that fails as an address is rejected outright and is
        // not taken as a host name.
        QTest::newRow("address part too big") << "10.0.0.300" << false << "" << QByteArray() << "";
        QTest::newRow("three parts") << "10.0.0" << false << "" << QByteArray() << "";
        // A colon is not a host-name character, so a bad colon MAC has no fallback and the text is
        // rejected.
        QTest::newRow("five MAC groups") << "a1:b2:c3:d4:e5" << false << "" << QByteArray() << "";
        QTest::newRow("mixed separators") << "a1:b2-c3:d4:e5:f6" << false << "" << QByteArray() << "";
        QTest::newRow("MAC group not hex") << "g1:b2:c3:d4:e5:f6" << false << "" << QByteArray() << "";
        QTest::newRow("MAC group of one") << "a:b2:c3:d4:e5:f6" << false << "" << QByteArray() << "";
        QTest::newRow("space") << "kvm 1" << false << "" << QByteArray() << "";
        QTest::newRow("empty") << "" << false << "" << QByteArray() << "";
    }

    // A null address is turned into an empty string so it matches the table's empty column.
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, address);
        QFETCH(QByteArray, mac);
        QFETCH(QString, hostname);
        const std::optional<UnitAddress> unit = parseUnitAddress(text);
        // Only rows that parse go on to have their fields checked.
        QCOMPARE(bool(unit), valid);
        if (!unit)
            return;
        // The text is kept exactly as typed, whichever notation matched.
        QCOMPARE(unit->text, text);
        QCOMPARE(unit->address.isNull() ? QString() : unit->address.toString(), address);
        QCOMPARE(unit->mac.toHex(), mac);
        QCOMPARE(unit->hostname, hostname);
    }

    void macText() { QCOMPARE(::macText(QByteArray::fromHex("a1b2c3d4e5f6")), QStringLiteral("a1:b2:c3:d4:e5:f6")); }

    // The unit has an address and a MAC but no host name; the board has an address and a host name
    // but no MAC.
    void matching()
    {
        DeviceRecord unit;
        unit.address = QHostAddress(QStringLiteral("10.77.0.30"));
        unit.mac = QByteArray::fromHex("a1b2c3d4e5f6");
        DeviceRecord board;
        board.address = QHostAddress(QStringLiteral("10.77.0.10"));
        board.hostname = QStringLiteral("Ast3-KVM1");

        // The optional is used without a check, so every text given to this lambda must parse.
        auto names = [](const char *text, const DeviceRecord &device) {
            return parseUnitAddress(QString::fromLatin1(text))->matches(device);
        };
        QVERIFY(names("10.77.0.30", unit));
        QVERIFY(!names("10.77.0.31", unit));
        QVERIFY(names("A1B2.C3D4.E5F6", unit));
        QVERIFY(!names("a1:b2:c3:d4:e5:f7", unit));
        // Host names match without regard to case: ast3-kvm1 names the board called Ast3-KVM1.
        QVERIFY(names("ast3-kvm1", board));
        QVERIFY(names("10.77.0.10", board));
        // Only a whole host name matches, never a part of one.
        QVERIFY(!names("kvm1", board));
        // A MAC never names a device that has none.
        QVERIFY(!names("a1:b2:c3:d4:e5:f6", board));
    }
};

QTEST_GUILESS_MAIN(TestCliUnitAddress)
#include "test_cli_unit_address.moc"
