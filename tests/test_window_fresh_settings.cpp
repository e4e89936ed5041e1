// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// "Corvanta Devices" through the window, when another program changes a
// unit behind its back: what the window writes next is what the unit holds
// now, as the latest search and read show it, never what the window itself
// wrote or heard earlier.
#include <QtTest>
#include <QtWidgets>

#include "core/devices/hex_device_client.h"
#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "window_fixture.h"
#include "window_unit.h"

namespace {
// The address and MAC match the unit description opened in both tests. kFactory is the pair the
// other client signs with, and the expected frames carry it as both current and new credentials.
const QString kUnit = QStringLiteral("10.77.0.30");
const QString kMac = QStringLiteral("a1b2c3d4e5f6");
const Credentials kFactory{QStringLiteral("zudor"), QStringLiteral("zudor")};

// Another program on the segment writes the unit's name and gateway.
bool otherToolWrites(FakeNetwork &network, const QString &name, const QString &gateway)
{
    // A second client on the same fake network, apart from the window, so the window learns of its
    // writes only by searching and reading again.
    HexDeviceClient other(network, listedUnit(), kFactory);
    QSignalSpy done(&other, &HexDeviceClient::finished);
    // With an empty name, only the network settings are written.
    if (!name.isEmpty())
        other.writeName(name);
    // Address mode flag "80" and the given gateway; the other fields are left empty.
    other.applyNetwork(hexproto::NetworkSettings{QStringLiteral("80"), QString(), gateway, QString()});
    // The wait counts one finished signal per operation: 2 when a name was also written, 1 when it
    // was not.
    const int operations = name.isEmpty() ? 1 : 2;
    return QTest::qWaitFor([&] { return done.count() == operations; }, 5000) && network.settle();
}

// The settings frames the unit received, byte for byte.
QList<QByteArray> settingsFramesReceived(FakeNetwork &network)
{
    QList<QByteArray> frames;
    // Matches only the first receipt of each settings frame on port 1901, so retransmissions are
    // not counted twice.
    for (const SimEvent &event : network.matching(sim::firstReceived(1901, QStringLiteral("ff5605"))))
        frames << QByteArray::fromHex(event["hex"].toLatin1());
    return frames;
}

QByteArray expectedSettingsFrame(const QString &name, const QString &gateway)
{
    hexproto::SettingsFrameFields fields;
    fields.macHex = kMac;
    fields.username = fields.newUsername = kFactory.username;
    fields.password = fields.newPassword = kFactory.password;
    fields.ipModeFlag = QStringLiteral("80");
    fields.ipAddress = kUnit;
    fields.gateway = gateway;
    fields.subnetMask = QStringLiteral("255.255.255.0");
    // The name is padded with NUL bytes to 16 bytes, then hex-encoded. For example, "SER-9" is 5
    // bytes plus 11 NULs, 32 hex digits in all.
    fields.nameHex = QString::fromLatin1(name.toUtf8().leftJustified(16, '\0').toHex());
    // The byte frame the window should send when it writes exactly these values.
    return hexproto::hexToBytes(hexproto::settingsFrame(fields));
}

QString text(WindowFixture &f, const char *edit)
{
    return f.widget<QLineEdit>(edit)->text();
}
}

class TestWindowFreshSettings : public QObject
{
    Q_OBJECT

private slots:
    void applyIpUntouchedWritesWhatTheUnitHoldsNow()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mode=static mask=255.255.255.0 gw=10.77.0.254"});
        QVERIFY(f.search());
        QVERIFY(f.choose(kUnit));
        QCOMPARE(text(f, "lineEdit_Default_Gateway"), QStringLiteral("10.77.0.254"));

        // The other tool renames the unit and moves its gateway while the window still holds the
        // older values.
        QVERIFY(otherToolWrites(f.network, QStringLiteral("OTHER-TOOL"), QStringLiteral("10.77.0.200")));
        // A new search and read are what bring the new name and gateway into the window.
        QVERIFY(f.search());
        QCOMPARE(cell(*f.window, rowOf(*f.window, kUnit), 1), QStringLiteral("OTHER-TOOL"));
        QVERIFY(f.choose(kUnit));
        QCOMPARE(text(f, "lineEdit_Default_Gateway"), QStringLiteral("10.77.0.200"));

        // Events are cleared so that only frames caused by Apply IP are collected.
        f.network.clearEvents();
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        QVERIFY(f.network.settle());
        // Exactly one settings frame, carrying the values the unit reported last, not the window's
        // earlier ones.
        QCOMPARE(settingsFramesReceived(f.network),
                 QList<QByteArray>{expectedSettingsFrame(QStringLiteral("OTHER-TOOL"), QStringLiteral("10.77.0.200"))});
    }

    void applyNameAfterApplyIpKeepsAGatewayChangedElsewhere()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mode=static mask=255.255.255.0 gw=10.77.0.254"});
        QVERIFY(f.search());
        QVERIFY(f.choose(kUnit));
        // The window's own write happens first, so its earlier values differ from what the other
        // tool writes next.
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        QVERIFY(f.network.settle());
        // The window lists the unit again after an address change.
        auto *research = f.window->findChild<QTimer *>(QStringLiteral("researchTimer"));
        QVERIFY(research && research->isActive());
        // The spy is connected before the timer is restarted, so the search's end cannot be
        // missed.
        QSignalSpy searched(&f.window->deviceFamily(), &DeviceFamily::searchFinished);
        // Restarting with 0 ms fires the re-search at once instead of waiting out its full
        // interval.
        research->start(0);
        QVERIFY(searched.wait(5000));
        QVERIFY(f.settle());
        QVERIFY(rowOf(*f.window, kUnit) >= 0);

        // An empty name: only the gateway changes behind the window's back.
        QVERIFY(otherToolWrites(f.network, QString(), QStringLiteral("10.77.0.200")));
        // Choosing the unit reads it again, and the form shows the new gateway.
        QVERIFY(f.choose(kUnit));
        QCOMPARE(text(f, "lineEdit_Default_Gateway"), QStringLiteral("10.77.0.200"));

        f.network.clearEvents();
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("SER-9"));
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        QVERIFY(f.network.settle());
        // The name frame carries the new name and the gateway set elsewhere, not the gateway the
        // window applied itself.
        QCOMPARE(settingsFramesReceived(f.network),
                 QList<QByteArray>{expectedSettingsFrame(QStringLiteral("SER-9"), QStringLiteral("10.77.0.200"))});
    }
};

QTEST_MAIN(TestWindowFreshSettings)
#include "test_window_fresh_settings.moc"
