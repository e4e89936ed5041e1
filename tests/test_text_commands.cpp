// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The checks behind the text families' command buttons, and the exact
// request each lets through.
#include <QtTest>

#include "core/text/requests.h"
#include "core/text/text_commands.h"

using namespace textproto;

namespace {
DeviceRecord kvm(const QString &hostname = QStringLiteral("kvm1"))
{
    DeviceRecord record;
    record.address = QHostAddress(QStringLiteral("10.77.0.10"));
    record.hostname = hostname;
    return record;
}

// Fields left out are empty strings, as if the user had left them blank.
IpForm form(IpMode mode, const QString &address = QString(), const QString &mask = QString(),
            const QString &gateway = QString())
{
    return IpForm{mode, address, mask, gateway};
}
}

// Needed so IpMode can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(IpMode)

class TestTextCommands : public QObject
{
    Q_OBJECT

private slots:
    void boardIp_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("hostname");
        QTest::addColumn<IpMode>("mode");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QByteArray>("payload");
        // Failure codes are stored as int so they fit a plain int column and compare without a
        // metatype.
        const int none = int(FailureCode::None);
        // With nothing selected, NoSelection is reported before any other check.
        QTest::newRow("nothing selected")
            << false << "kvm1" << IpMode::Dhcp << "" << int(FailureCode::NoSelection) << QByteArray();
        QTest::newRow("no host name") << true << "" << IpMode::Dhcp << "" << int(FailureCode::NoHostname)
                                      << QByteArray();
        // Host name "all" is refused even for DHCP, before the address is looked at.
        QTest::newRow("host name all, DHCP")
            << true << "all" << IpMode::Dhcp << "" << int(FailureCode::BroadcastHostname) << QByteArray();
        QTest::newRow("host name all, static")
            << true << "all" << IpMode::Static << "10.0.0.5" << int(FailureCode::BroadcastHostname) << QByteArray();
        QTest::newRow("network address") << true << "kvm1" << IpMode::Static << "10.0.0.0"
                                         << int(FailureCode::SubnetEdgeAddress) << QByteArray();
        QTest::newRow("broadcast address")
            << true << "kvm1" << IpMode::Static << "10.0.0.255" << int(FailureCode::SubnetEdgeAddress) << QByteArray();
        QTest::newRow("the gateway itself")
            << true << "kvm1" << IpMode::Static << "10.0.0.1" << int(FailureCode::GatewayIsAddress) << QByteArray();
        QTest::newRow("outside the gateway's subnet")
            << true << "kvm1" << IpMode::Static << "10.0.1.5" << int(FailureCode::GatewayOutsideSubnet) << QByteArray();
        QTest::newRow("multicast") << true << "kvm1" << IpMode::Static << "239.255.255.250"
                                   << int(FailureCode::UnusableAddress) << QByteArray();
        // In DHCP mode the address field is never checked, so "junk" still gives a valid DHCP
        // request.
        QTest::newRow("DHCP ignores the fields")
            << true << "kvm1" << IpMode::Dhcp << "junk" << none << request_NewIP_dhcp("kvm1");
        QTest::newRow("no radio") << true << "kvm1" << IpMode::None << "10.0.0.5" << int(FailureCode::NoIpMode)
                                  << QByteArray();
        QTest::newRow("three parts") << true << "kvm1" << IpMode::Static << "10.0.0" << int(FailureCode::InvalidAddress)
                                     << QByteArray();
        QTest::newRow("part above 255") << true << "kvm1" << IpMode::Static << "999.999.999.999"
                                        << int(FailureCode::InvalidAddress) << QByteArray();
        QTest::newRow("10.0.0.300") << true << "kvm1" << IpMode::Static << "10.0.0.300"
                                    << int(FailureCode::InvalidAddress) << QByteArray();
        QTest::newRow("static") << true << "kvm1" << IpMode::Static << "10.0.0.5" << none
                                << request_NewIP_static("10.0.0.5", "255.255.255.0", "10.0.0.1", "kvm1");
        QTest::newRow("leading zeros are not octal")
            << true << "kvm1" << IpMode::Static << "010.000.000.012" << none
            << request_NewIP_static("10.0.0.12", "255.255.255.0", "10.0.0.1", "kvm1");
    }

    void boardIp()
    {
        QFETCH(bool, selected);
        QFETCH(QString, hostname);
        QFETCH(IpMode, mode);
        QFETCH(QString, address);
        QFETCH(int, failure);
        QFETCH(QByteArray, payload);
        const DeviceRecord board = kvm(hostname);
        const TextRequest request
            = boardIpRequest(selected ? &board : nullptr, form(mode, address, "255.255.255.0", "10.0.0.1"));
        QCOMPARE(int(request.failure.code), failure);
        QCOMPARE(request.payload, payload);
    }

    // Addressing a device could not work with is refused by both text
    // families, whatever the address.
    void addressingThatCannotWork_data()
    {
        // Mask and gateway are checked the same way for boards and probes, with the address fixed
        // at 10.0.0.5.
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<int>("failure");
        // A mask with zero bits between its one bits, or the all-zero mask, gives InvalidMask.
        QTest::newRow("mask with a hole") << "255.0.255.0"
                                          << "10.0.0.1" << int(FailureCode::InvalidMask);
        QTest::newRow("mask 0.0.0.0") << "0.0.0.0"
                                      << "10.0.0.1" << int(FailureCode::InvalidMask);
        QTest::newRow("gateway elsewhere") << "255.255.255.0"
                                           << "192.168.1.1" << int(FailureCode::GatewayOutsideSubnet);
        QTest::newRow("gateway not an address") << "255.255.255.0"
                                                << "10.0.0" << int(FailureCode::InvalidAddress);
    }

    void addressingThatCannotWork()
    {
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(int, failure);
        const DeviceRecord board = kvm();
        // A default record is enough for a probe, which needs no host name.
        DeviceRecord device;
        // Both requests are built from the same form and must fail with the same code and an empty
        // payload.
        for (const TextRequest &request : {boardIpRequest(&board, form(IpMode::Static, "10.0.0.5", mask, gateway)),
                                           probeIpRequest(&device, form(IpMode::Static, "10.0.0.5", mask, gateway))}) {
            QCOMPARE(int(request.failure.code), failure);
            QVERIFY(request.payload.isEmpty());
        }
    }

    void probeIp()
    {
        DeviceRecord device;
        QCOMPARE(probeIpRequest(nullptr, form(IpMode::Dhcp)).failure.code, FailureCode::NoSelection);
        // The probe payload is the Quendrix request text encoded as UTF-8.
        QCOMPARE(probeIpRequest(&device, form(IpMode::Dhcp)).payload, request_Quendrix_NewIP_dhcp().toUtf8());
        QCOMPARE(probeIpRequest(&device, form(IpMode::None)).failure.code, FailureCode::NoIpMode);
        // A gateway part of 256 gives InvalidAddress even when the address itself is valid.
        QCOMPARE(probeIpRequest(&device, form(IpMode::Static, "10.0.0.5", "255.255.255.0", "10.0.0.256")).failure.code,
                 FailureCode::InvalidAddress);
        QCOMPARE(probeIpRequest(&device, form(IpMode::Static, "10.0.0.5", "255.255.255.0", "10.0.0.1")).payload,
                 request_Quendrix_NewIP_static("10.0.0.5", "255.255.255.0", "10.0.0.1").toUtf8());
    }

    void hwid_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("hostname");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("failure");
        // The upper bound reported with OutOfRange; 0 when the failure is of another kind.
        QTest::addColumn<int>("limit");
        const int none = int(FailureCode::None);
        // The digits check comes first: "12a" gives NotNumeric even with nothing selected, while
        // "12" with nothing selected gives NoSelection.
        QTest::newRow("letters") << true << "ast3-1"
                                 << "12a" << int(FailureCode::NotNumeric) << 0;
        QTest::newRow("letters, nothing selected") << false << ""
                                                   << "12a" << int(FailureCode::NotNumeric) << 0;
        QTest::newRow("digits, nothing selected") << false << ""
                                                  << "12" << int(FailureCode::NoSelection) << 0;
        // The range starts at 1, so "0" is out of range, and so is empty text, which passes the
        // digits check; a value too big for an int is reported as OutOfRange instead of wrapping.
        QTest::newRow("zero on ast3") << true << "ast3-1"
                                      << "0" << int(FailureCode::OutOfRange) << 9999;
        QTest::newRow("empty on ast3") << true << "ast3-1"
                                       << "" << int(FailureCode::OutOfRange) << 9999;
        QTest::newRow("too big for an int") << true << "ast3-1"
                                            << "99999999999" << int(FailureCode::OutOfRange) << 9999;
        // Boards named like ast3-1 accept up to 9999 and hse-2 up to 99; ast3hse has both names
        // and gets the ast3 range.
        QTest::newRow("0042 on ast3") << true << "ast3-1"
                                      << "0042" << none << 0;
        QTest::newRow("100 on hse") << true << "hse-2"
                                    << "100" << int(FailureCode::OutOfRange) << 99;
        QTest::newRow("99 on hse") << true << "hse-2"
                                   << "99" << none << 0;
        QTest::newRow("both names: ast3 range") << true << "ast3hse"
                                                << "500" << none << 0;
        // A board whose name has neither gives NoHwidOnBoard.
        QTest::newRow("neither name") << true << "kvm1"
                                      << "12" << int(FailureCode::NoHwidOnBoard) << 0;
        QTest::newRow("no host name") << true << ""
                                      << "12" << int(FailureCode::NoHostname) << 0;
        QTest::newRow("host name all") << true << "all"
                                       << "12" << int(FailureCode::BroadcastHostname) << 0;
    }

    void hwid()
    {
        QFETCH(bool, selected);
        QFETCH(QString, hostname);
        QFETCH(QString, text);
        QFETCH(int, failure);
        QFETCH(int, limit);
        const DeviceRecord board = kvm(hostname);
        const TextRequest request = hwidRequest(selected ? &board : nullptr, text);
        QCOMPARE(int(request.failure.code), failure);
        QCOMPARE(request.failure.limit, limit);
        if (failure == int(FailureCode::None))
            QCOMPARE(request.payload, request_NewHWID(text, hostname)); // as typed, leading zeros kept
        else
            QVERIFY(request.payload.isEmpty());
    }

    void restartAndResetNeedABoardWithAName()
    {
        const DeviceRecord board = kvm();
        const DeviceRecord nameless = kvm(QString());
        const DeviceRecord everyBoard = kvm(QStringLiteral("all"));
        // Iterates over both request builders as function pointers, so reboot and factory reset
        // must reject the same three cases.
        for (auto build : {rebootRequest, factoryResetRequest}) {
            QCOMPARE(build(nullptr).failure.code, FailureCode::NoSelection);
            QVERIFY(build(nullptr).payload.isEmpty());
            // "Hostname = " with nothing after it would reach every board without a name.
            QCOMPARE(build(&nameless).failure.code, FailureCode::NoHostname);
            QVERIFY(build(&nameless).payload.isEmpty());
            // "Hostname = all" would reach every board there is.
            QCOMPARE(build(&everyBoard).failure.code, FailureCode::BroadcastHostname);
            QVERIFY(build(&everyBoard).payload.isEmpty());
        }
        // A board with a real host name gets the request addressed to that name.
        QCOMPARE(rebootRequest(&board).payload, request_Reboot("kvm1"));
        QCOMPARE(factoryResetRequest(&board).payload, request_Factory_Reset("kvm1"));
    }
};

QTEST_GUILESS_MAIN(TestTextCommands)
#include "test_text_commands.moc"
