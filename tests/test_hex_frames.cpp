// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Hex-protocol frames, byte for byte.
#include <QtTest>

#include <limits>

#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"

// Checks the hexproto frame builders byte for byte: the control frames, the serial settings frame,
// the full settings frame and the discovery probe. The builders return hex text, which bytes()
// converts with hexToBytes before it is compared with literal wire bytes from wire(). A builder
// given a value outside its choices, or a field that would not fit its width, returns empty text,
// and the refusal tests check only that emptiness. The metatype declarations let the enums travel
// through QTest data columns.
Q_DECLARE_METATYPE(BaudRate)
Q_DECLARE_METATYPE(FlowControl)
Q_DECLARE_METATYPE(WorkMode)

using namespace hexproto;

namespace {
QByteArray bytes(const QString &hex)
{
    return hexToBytes(hex);
}
QByteArray wire(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A field set that builds a valid 89-byte settings frame; each refusal row below breaks exactly
// one field of it. "secret" is six bytes, the longest new password the refusal rows accept.
SettingsFrameFields sample()
{
    SettingsFrameFields f;
    f.macHex = "a1b2c3d4e5f6";
    f.username = "zudor";
    f.password = "zudor";
    f.ipModeFlag = "80";
    f.ipAddress = "192.168.1.10";
    f.gateway = "192.168.1.1";
    f.subnetMask = "255.255.255.0";
    f.nameHex = textToHexField("Dev1", kNameFieldWidth);
    f.newUsername = "admin";
    f.newPassword = "secret";
    return f;
}
}

class TestHexFrames : public QObject
{
    Q_OBJECT

private slots:
    // The four expected frames differ only in the third byte and in the last byte.
    void controlFrames_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("read") << 0x03 << wire("ff1303a1b2c3d4e5f67a75646f72007a75646f720043");
        QTest::newRow("commit") << 0x04 << wire("ff1304a1b2c3d4e5f67a75646f72007a75646f720044");
        QTest::newRow("restart") << 0x02 << wire("ff1302a1b2c3d4e5f67a75646f72007a75646f720042");
        QTest::newRow("factory reset") << 0x0B << wire("ff130ba1b2c3d4e5f67a75646f72007a75646f72004b");
    }

    void controlFrames()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, expected);
        const QByteArray frame = bytes(controlFrame(ControlCommand(command), "a1b2c3d4e5f6", "zudor", "zudor"));
        // Every control frame is 22 bytes long, whatever the command.
        QCOMPARE(frame.size(), 22);
        QCOMPARE(frame.toHex(), expected.toHex());
    }

    void serialSettingsFrame()
    {
        const QByteArray frame = bytes(hexproto::serialSettingsFrame(
            "a1b2c3d4e5f6", "zudor", "zudor",
            SerialSettings{BaudRate::Bps115200, WorkMode::TcpServer, FlowControl::Rs485}));
        // A serial settings frame is 85 bytes.
        QCOMPARE(frame.size(), 85);
        QCOMPARE(frame.toHex(),
                 wire("ff5206a1b2c3d4e5f67a75646f72007a75646f720000c2010008010105000000001700170031393"
                      "22e3136382e302e3230310000000000000000000000000000000000000000000903000000000000"
                      "81010101019e")
                     .toHex());
    }

    void serialSettingsCodes_data()
    {
        QTest::addColumn<BaudRate>("baud");
        QTest::addColumn<FlowControl>("flow");
        QTest::addColumn<WorkMode>("work");
        QTest::addColumn<QByteArray>("baudBytes");
        QTest::addColumn<int>("flowByte");
        QTest::addColumn<int>("workByte");
        QTest::newRow("9600 None UDP") << BaudRate::Bps9600 << FlowControl::None << WorkMode::Udp << wire("80250000")
                                       << 0x01 << 0;
        QTest::newRow("115200 Hardware HTTPD")
            << BaudRate::Bps115200 << FlowControl::Hardware << WorkMode::HttpdClient << wire("00c20100") << 0x03 << 4;
        QTest::newRow("RS485 TCP Client")
            << BaudRate::Bps9600 << FlowControl::Rs485 << WorkMode::TcpClient << wire("80250000") << 0x05 << 1;
    }

    void serialSettingsCodes()
    {
        QFETCH(BaudRate, baud);
        QFETCH(FlowControl, flow);
        QFETCH(WorkMode, work);
        QFETCH(QByteArray, baudBytes);
        QFETCH(int, flowByte);
        QFETCH(int, workByte);
        const QByteArray frame
            = bytes(hexproto::serialSettingsFrame("a1b2c3d4e5f6", "zudor", "zudor", SerialSettings{baud, work, flow}));
        // Offsets 21 to 24 hold the baud code, 28 the flow byte and 72 the work-mode byte.
        QCOMPARE(frame.mid(21, 4), baudBytes);
        QCOMPARE(int(quint8(frame.at(28))), flowByte);
        QCOMPARE(int(quint8(frame.at(72))), workByte);
        // Offsets 37 to 49 hold this address in every row, whatever the serial choices.
        QCOMPARE(frame.mid(37, 13), QByteArray("192.168.0.201"));
    }

    // Values cast from numbers that no choice has.
    void serialSettingsOutsideTheChoices_data()
    {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("work");
        // The integer extremes test casts at the edges of int.
        const int most = std::numeric_limits<int>::max();
        const int least = std::numeric_limits<int>::min();
        // In the rows that test work or baud, flow stays at None, so each row breaks exactly one
        // field; baud 0 and work 0 serve as the valid companions in the flow rows.
        const int none = int(FlowControl::None);
        QTest::newRow("flow digit 7") << 0 << 7 << 0;
        QTest::newRow("flow digit 9") << 0 << 9 << 0;
        QTest::newRow("flow digit 0") << 0 << 0 << 0;
        QTest::newRow("flow digit 2") << 0 << 2 << 0;
        QTest::newRow("flow -1") << 0 << -1 << 0;
        QTest::newRow("largest flow") << 0 << most << 0;
        QTest::newRow("smallest flow") << 0 << least << 0;
        QTest::newRow("work 5") << 0 << none << 5;
        QTest::newRow("work -1") << 0 << none << -1;
        QTest::newRow("largest work") << 0 << none << most;
        QTest::newRow("baud 2") << 2 << none << 0;
        QTest::newRow("baud -1") << -1 << none << 0;
    }

    void serialSettingsOutsideTheChoices()
    {
        QFETCH(int, baud);
        QFETCH(int, flow);
        QFETCH(int, work);
        const SerialSettings serial{BaudRate(baud), WorkMode(work), FlowControl(flow)};
        // An empty result is the refusal; no partial frame is returned.
        QVERIFY(hexproto::serialSettingsFrame("a1b2c3d4e5f6", "zudor", "zudor", serial).isEmpty());
    }

    void controlFrameRefusesShiftedFields_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("user");
        // Seven ASCII bytes, one more than the user field takes.
        QTest::newRow("user name of 7 bytes") << "a1b2c3d4e5f6"
                                              << "zudorzu";
        // Four characters but eight UTF-8 bytes, so the refusal counts bytes, not characters.
        QTest::newRow("UTF-8 user name longer than 6 bytes")
            << "a1b2c3d4e5f6" << QString::fromUtf8("\u00e4\u00e4\u00e4\u00e4");
        // Ten hex digits, one byte short of a MAC.
        QTest::newRow("short MAC") << "a1b2c3d4e5"
                                   << "zudor";
    }

    void controlFrameRefusesShiftedFields()
    {
        QFETCH(QString, mac);
        QFETCH(QString, user);
        QVERIFY(controlFrame(ControlCommand::Restart, mac, user, "zudor").isEmpty());
    }

    void settingsFrame()
    {
        const QByteArray frame = bytes(hexproto::settingsFrame(sample()));
        // A settings frame is 89 bytes.
        QCOMPARE(frame.size(), 89);
        QCOMPARE(frame.toHex(),
                 wire("ff5605a1b2c3d4e5f67a75646f72007a75646f72000938038020195000020a01a8c00101a8c000ffffff"
                      "4465763100000000000000000000000061646d696e0073656372657402010000a1b2c3d4e5f6100e0000"
                      "0100000077")
                     .toHex());
    }

    void settingsFrameRefusesShiftedFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("address part 256") << "ip";
        QTest::newRow("mask part 256") << "mask";
        QTest::newRow("UTF-8 user name longer than 6 bytes") << "user";
        QTest::newRow("UTF-8 new password longer than 6 bytes") << "newpass";
        QTest::newRow("no MAC") << "mac";
        QTest::newRow("no IP mode") << "mode";
        QTest::newRow("name field too long") << "name";
    }

    void settingsFrameRefusesShiftedFields()
    {
        QFETCH(QString, field);
        SettingsFrameFields f = sample();
        if (field == "ip")
            f.ipAddress = "192.168.1.256";
        if (field == "mask")
            f.subnetMask = "255.255.256.0";
        if (field == "user")
            f.username = QString::fromUtf8("\u00e4\u00e4\u00e4\u00e4");
        if (field == "newpass")
            f.newPassword = QString::fromUtf8("\u00e4bcdef");
        if (field == "mac")
            f.macHex.clear();
        if (field == "mode")
            f.ipModeFlag.clear();
        if (field == "name")
            f.nameHex = textToHexField(QString::fromUtf8("\u00e4bcdefghijklmnop"), kNameFieldWidth);
        QVERIFY(hexproto::settingsFrame(f).isEmpty());
    }

    // The same four bytes the finder tests expect on every probe.
    void probe() { QCOMPARE(bytes(QString::fromLatin1(kDiscoveryProbeHex)), wire("ff010102")); }
};

QTEST_GUILESS_MAIN(TestHexFrames)
#include "test_hex_frames.moc"
