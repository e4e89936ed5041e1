// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Encoders and decoders of the hex protocol, and reading the settings
// record and the discovery reply by position.
#include <QtTest>

#include <stdexcept>

#include "core/hex/discovery_reply.h"
#include "core/hex/hex_codec.h"
#include "core/hex/settings_record.h"

using namespace hexproto;

namespace {
// A 260-byte record of zeros with chosen bytes set, as lowercase hex.
QString record(std::initializer_list<std::pair<int, const char *>> bytes)
{
    // Starts from an all-zero record, so every byte the caller does not set reads as 00.
    QByteArray raw(260, '\0');
    // The count of bytes replaced equals the count of decoded bytes, so each entry overwrites in
    // place and the record keeps its length. For example, {67, "80250000"} overwrites bytes 67 to
    // 70 and nothing else.
    for (const auto &b : bytes)
        raw.replace(b.first, int(qstrlen(b.second)) / 2, QByteArray::fromHex(b.second));
    // toHex gives two lowercase characters per byte, which is the form the record readers are fed.
    return QString::fromLatin1(raw.toHex());
}
}

// Each *_data slot fills a table and the slot of the same name runs once per row, reading its
// columns with QFETCH.
class TestHexCodec : public QObject
{
    Q_OBJECT

private slots:
    // The width counts hex characters, not bytes: 12 means six bytes. Shorter text is padded with
    // 00, six characters fill it exactly, and longer text is kept whole rather than cut. Text is
    // taken as UTF-8, so the single character ä takes two bytes, c3a4.
    void textToHexField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("hex");
        QTest::newRow("5 chars") << "admin" << 12 << "61646d696e00";
        QTest::newRow("6 chars fill") << "secret" << 12 << "736563726574";
        QTest::newRow("empty") << "" << 12 << "000000000000";
        QTest::newRow("name 16") << "ABCDEFGHIJKLMNOP" << 32 << "4142434445464748494a4b4c4d4e4f50";
        QTest::newRow("name short") << "ABC" << 32 << "41424300000000000000000000000000";
        QTest::newRow("too long stays") << "abcdefg" << 12 << "61626364656667";
        QTest::newRow("UTF-8 bytes") << QString::fromUtf8("\u00e4") << 12 << "c3a400000000";
    }

    void textToHexField()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, hex);
        QCOMPARE(hexproto::textToHexField(text, width), hex);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("onWire");
        QTest::newRow("address") << "192.168.1.10"
                                 << "c0a8010a"
                                 << "0a01a8c0";
        QTest::newRow("mask") << "255.255.255.0"
                              << "ffffff00"
                              << "00ffffff";
        QTest::newRow("zeros") << "0.0.0.0"
                               << "00000000"
                               << "00000000";
    }

    void addresses()
    {
        QFETCH(QString, dotted);
        QFETCH(QString, hex);
        QFETCH(QString, onWire);
        QCOMPARE(dottedToHex(dotted), hex);
        QCOMPARE(reverseHexBytes(hex), onWire);
        // Reversing the wire form restores the reading order, so the round trip must give back the
        // dotted text it started from.
        QCOMPARE(hexproto::hexToDotted(reverseHexBytes(onWire)), dotted);
    }

    // An octet above 255, a letter, a minus sign or an empty string makes dottedToHex return an
    // empty string.
    void dottedToHexRefuses_data()
    {
        QTest::addColumn<QString>("dotted");
        QTest::newRow("256") << "10.0.0.256";
        QTest::newRow("letters") << "10.0.x.1";
        QTest::newRow("negative") << "10.0.-1.1";
        QTest::newRow("empty") << "";
    }

    void dottedToHexRefuses()
    {
        QFETCH(QString, dotted);
        QVERIFY(dottedToHex(dotted).isEmpty());
    }

    // Both an empty string and three bytes give an empty result instead of a partial swap.
    void reverseNeedsFourBytes()
    {
        QVERIFY(reverseHexBytes(QString()).isEmpty());
        QVERIFY(reverseHexBytes(QStringLiteral("c0a801")).isEmpty());
    }

    // Either letter case is accepted. Six characters, or any character that is not hex, gives an
    // empty string.
    void hexToDotted_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("dotted");
        QTest::newRow("plain") << "c0a8010a"
                               << "192.168.1.10";
        QTest::newRow("upper case") << "C0A8010A"
                                    << "192.168.1.10";
        QTest::newRow("six characters") << "c0a801"
                                        << "";
        QTest::newRow("not hex") << "c0a8zz0a"
                                 << "";
    }

    void hexToDotted()
    {
        QFETCH(QString, hex);
        QFETCH(QString, dotted);
        QCOMPARE(hexproto::hexToDotted(hex), dotted);
    }

    // decodeNameField stops at the first zero byte, so in 41004200 the 42 after the zero is
    // dropped. The check works on bytes, not on hex characters: 41100142 holds the text 00 across
    // two bytes, yet no byte is zero. UTF-8 bytes are decoded to their character.
    void names_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero padded") << "41424300000000000000000000000000"
                                     << "ABC";
        QTest::newRow("full") << "4142434445464748494a4b4c4d4e4f50"
                              << "ABCDEFGHIJKLMNOP";
        QTest::newRow("odd-position zeros are data") << "41004200"
                                                     << "A";
        QTest::newRow("10 then 01 is not a zero byte") << "41100142"
                                                       << "A\x10\x01"
                                                          "B";
        QTest::newRow("UTF-8") << "c3a4000000" << QString::fromUtf8("\u00e4");
    }

    void names()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(decodeNameField(QByteArray::fromHex(field.toLatin1())), text);
    }

    // Mixed case is accepted. A lone final digit is read as a whole byte, so ff5 gives ff 05. Any
    // character that is not hex empties the result.
    void hexToBytes()
    {
        QCOMPARE(hexproto::hexToBytes("ff0a1B"), QByteArray::fromHex("ff0a1b"));
        QCOMPARE(hexproto::hexToBytes("ff5"), QByteArray("\xff\x05", 2));
        QVERIFY(hexproto::hexToBytes("ffzz").isEmpty());
    }

    // The checksum is the sum of every byte after the first, kept to its low byte and written as
    // two lowercase digits. For example, ff+ff+36 = 0x234, which gives 34, and 2E+2e = 0x5c. A
    // frame of just ff sums nothing and gives 00.
    void frameChecksum_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("checksum");
        QTest::newRow("probe") << "ff0101"
                               << "02";
        QTest::newRow("wraps") << "ffff"
                                  "ff"
                                  "36"
                               << "34"; // 0x234 -> 0x34
        QTest::newRow("leading zero") << "ff0102"
                                      << "03";
        QTest::newRow("first byte excluded") << "ff"
                                             << "00";
        QTest::newRow("mixed case") << "ff2E2e"
                                    << "5c";
    }

    void frameChecksum()
    {
        QFETCH(QString, frame);
        QFETCH(QString, checksum);
        QCOMPARE(hexproto::frameChecksum(frame), checksum);
    }

    // Each byte pair is uppercased and the pairs are joined with hyphens.
    void formatMacText() { QCOMPARE(hexproto::formatMacText("a1b2c3d4e5f6"), QStringLiteral("A1-B2-C3-D4-E5-F6")); }

    // The baud and flow columns are indices into serialport::kBaudRates and kFlowControls. Only
    // mode byte 40 reads as 00; 80, 41 and 00 all read as 80. A letter digit in the flow or work
    // byte reads as 0. The baud value 80250000 (9600, as the rows name it) is found at byte 150
    // when byte 67 is zero. It is not matched when it starts mid-byte or sits inside the MAC or
    // name bytes, and those rows read index 1.
    void settingsRecord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("work");
        QTest::newRow("DHCP, 9600, RS485, TCP Server")
            << record({{3, "40"}, {67, "80250000"}, {74, "05"}, {118, "03"}}) << "00" << 0 << 2 << 3;
        QTest::newRow("static, 115200, Hardware")
            << record({{3, "80"}, {67, "00c20100"}, {74, "03"}, {118, "01"}}) << "80" << 1 << 1 << 1;
        QTest::newRow("any other mode byte is static, digit 1 is None")
            << record({{3, "41"}, {74, "01"}}) << "80" << 1 << 0 << 0;
        QTest::newRow("letters read as 0") << record({{74, "0a"}, {118, "0b"}}) << "80" << 1 << 0 << 0;
        QTest::newRow("9600 at any byte-aligned place") << record({{150, "80250000"}}) << "80" << 0 << 0 << 0;
        // 08 02 50 00 00: the text 80250000 starts inside a byte.
        QTest::newRow("80250000 across a byte boundary is not 9600")
            << record({{100, "08"}, {101, "02"}, {102, "50"}, {103, "00"}, {104, "00"}}) << "80" << 1 << 0 << 0;
        QTest::newRow("a MAC ending in 80 25 00 00 is not 9600")
            << record({{53, "a1b280250000"}, {67, "00c20100"}}) << "80" << 1 << 0 << 0;
        QTest::newRow("a name holding 80 25 00 00 is not 9600")
            << record({{21, "4180250000"}, {67, "00c20100"}}) << "80" << 1 << 0 << 0;
        QTest::newRow("work mode 7 is read as it is") << record({{118, "07"}}) << "80" << 1 << 0 << 7;
    }

    void settingsRecord()
    {
        QFETCH(QString, text);
        QFETCH(QString, mode);
        QFETCH(int, baud);
        QFETCH(int, flow);
        QFETCH(int, work);
        // Guards the record helper: every row must be exactly kSettingsRecordSize bytes of hex.
        QCOMPARE(text.size(), 2 * kSettingsRecordSize);
        QCOMPARE(recordIpMode(text), mode);
        QCOMPARE(recordBaudRate(text), serialport::kBaudRates[baud]);
        QCOMPARE(recordFlowControl(text), serialport::kFlowControls[flow]);
        QCOMPARE(recordWorkModeDigit(text), work);
    }

    // The addresses are stored in wire order at bytes 9, 13 and 17, and recordAddress reverses
    // them back into dotted text.
    void recordAddresses()
    {
        const QString text = record({{9, "0a01a8c0"}, {13, "0101a8c0"}, {17, "00ffffff"}});
        QCOMPARE(recordAddress(text, kRecordIpAddressPos), QStringLiteral("192.168.1.10"));
        QCOMPARE(recordAddress(text, kRecordGatewayPos), QStringLiteral("192.168.1.1"));
        QCOMPARE(recordAddress(text, kRecordSubnetMaskPos), QStringLiteral("255.255.255.0"));
        const NetworkSettings settings = recordNetworkSettings(text);
        QCOMPARE(settings.address, QStringLiteral("192.168.1.10"));
        QCOMPARE(settings.ipModeFlag, QStringLiteral("80"));
        // A record cut short reads as no address rather than failing.
        QCOMPARE(recordAddress(text.left(20), kRecordIpAddressPos), QString());
    }
};

// Only core objects are tested, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestHexCodec)
#include "test_hex_codec.moc"
