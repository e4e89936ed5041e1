// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// End to end over real sockets, in the network lab: the window as the app
// runs it, against the device simulator on the lab's device host. What
// crossed the wire is read from the simulator's log.
#include <QtTest>
#include <QtWidgets>

#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "core/net/udp_network.h"
#include "core/text/requests.h"
#include "device_sim.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "window_access.h"

namespace {
// The unit that corvantaUnits selects and acts on.
const QString kUnit = QStringLiteral("10.77.0.30");

// The window with its real network, its boxes and dialogs answered.
struct App
{
    // Declared before window, so it is built first and destroyed last; the window holds it by
    // reference.
    UdpNetwork network;
    NIVO_Darura window{network, QStringLiteral("zudor")};
    ModalAnswerer answerer;

    App() { window.show(); }
    template <typename T = QWidget> T *widget(const char *name) { return child<T>(window, name); }
    void click(const char *name) { QTest::mouseClick(widget<QPushButton>(name), Qt::LeftButton); }
    bool loading() { return widget("label_Loading")->isVisible(); }
    // Clicks Search and waits until the button is back and the loading label is hidden; false
    // after 10 s.
    bool searchUnits()
    {
        click("pushButton_Search_device");
        return QTest::qWaitFor([&] { return widget("pushButton_Search_device")->isVisible() && !loading(); }, 10000);
    }
    bool settle()
    {
        // The 20 ms let the work a click started show the loading label before the wait checks it.
        QTest::qWait(20);
        // Done when nothing is loading and no modal box or dialog is open.
        return QTest::qWaitFor([&] { return !loading() && !QApplication::activeModalWidget(); }, 10000);
    }
};

// Lists each distinct "address:port" that sent a datagram to port 1901 starting with hexPrefix,
// sorted.
QStringList sendersOf(DeviceSim &sim, const QString &hexPrefix)
{
    QStringList senders;
    for (const DeviceSim::Event &e : sim.matching(DeviceSim::received(1901, hexPrefix)))
        senders << e["from"] + QLatin1Char(':') + e["fromport"];
    senders.removeDuplicates();
    senders.sort();
    return senders;
}
}

class TestLabEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void corvantaUnits()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 mode=static mask=255.255.255.0",
                       "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2 user=admin pass=secret"});
        START_SIM(sim);
        App app;
        QVERIFY(app.searchUnits());
        // Units are listed in address order, one row each.
        QCOMPARE(column(app.window, 0), (QStringList{"10.77.0.30", "10.77.0.31"}));
        QCOMPARE(column(app.window, 1), (QStringList{"Dev1", "Dev2"}));
        // Probes left from every local address, port 1888.
        QCOMPARE(sendersOf(sim, "ff010102"), QStringList{"10.77.0.1:1888"});

        // Cleared after the search, so the frame list below starts with the read that selecting
        // the row causes.
        sim.clear();
        clickRow(app.window, rowOf(app.window, kUnit));
        QVERIFY(app.settle());
        QCOMPARE(app.widget<QLineEdit>("lineEdit_IPv4_Address")->text(), kUnit);
        QVERIFY(app.widget<QRadioButton>("radioButton_Static")->isChecked());

        app.click("pushButton_Device_Restart");
        QVERIFY(sim.waitFor(DeviceSim::acted(kUnit, "restart")));
        app.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.44"));
        app.click("pushButton_Apply_IP");
        QVERIFY(sim.waitFor(DeviceSim::acted(kUnit, "commit")));
        // The answerer records the text of the box it closed.
        QTRY_COMPARE(app.answerer.texts(), QStringList{"Settings were applied successfully"});
        QCOMPARE(sim.frameKinds(), (QStringList{"ff1303/22", "ff1302/22", "ff5605/89", "ff1304/22"}));
        // Every frame left from the one local address and port 1888.
        QCOMPARE(sendersOf(sim, "ff"), QStringList{"10.77.0.1:1888"});
        const DeviceSim::Event settings = sim.matching(DeviceSim::acted(kUnit, "settings")).first();
        QCOMPARE(settings["ip"], QStringLiteral("10.77.0.44"));
        QCOMPARE(settings["name"], QStringLiteral("Dev1"));
        // The user is the one given to the window's constructor.
        QCOMPARE(settings["user"], QStringLiteral("zudor"));
    }

    void loginOverTheWire()
    {
        DeviceSim sim({"hex ip=10.77.0.31 mac=0a0b0c0d0e0f user=admin pass=secret"});
        START_SIM(sim);
        App app;
        QVERIFY(app.searchUnits());
        // Queued before the row is clicked, so the login dialog that the refusal opens is filled
        // and confirmed.
        app.answerer.queueDialogHandler([](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("lineEdit_Username")->setText("admin");
            dialog->findChild<QLineEdit *>("lineEdit_Password")->setText("secret");
            QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_Apply"), Qt::LeftButton);
        });
        clickRow(app.window, rowOf(app.window, "10.77.0.31"));
        QVERIFY(app.settle());
        QCOMPARE(app.answerer.seen().size(), 1);
        QCOMPARE(app.widget<QLineEdit>("lineEdit_IPv4_Address")->text(), QStringLiteral("10.77.0.31"));
        // Two reads reached the unit, one before and one after the login.
        QCOMPARE(sim.count(DeviceSim::acted("10.77.0.31", "read")), 2); // refused, then accepted
    }

    void everyLocalAddressProbesAndAUnitIsListedOnce()
    {
        // Two more local addresses, so there are three to probe from.
        for (const char *address : {"10.77.0.3/24", "10.77.0.4/24"})
            QVERIFY(DeviceSim::addAppAddress(QString::fromLatin1(address)));
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f"});
        START_SIM(sim);
        {
            // In its own block, so the window is destroyed before the addresses are removed.
            App app;
            QVERIFY(app.searchUnits());
            QCOMPARE(column(app.window, 0), (QStringList{"10.77.0.30", "10.77.0.31"}));
            // Each unit answers each probe, yet is listed once.
            QCOMPARE(sendersOf(sim, "ff010102"), (QStringList{"10.77.0.1:1888", "10.77.0.3:1888", "10.77.0.4:1888"}));
            QCOMPARE(app.window.statusBar()->currentMessage(), QStringLiteral("2 devices found on 1 interface"));
        }
        for (const char *address : {"10.77.0.3/24", "10.77.0.4/24"})
            QVERIFY(DeviceSim::removeAppAddress(QString::fromLatin1(address)));
    }

    void unitsThatFillTheOpenBytesOtherwiseAreFound()
    {
        // Only the length of a discovery reply is fixed; units may write
        // what they like into the bytes nobody reads.
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 lead=00 tail=00",
                       "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2 lead=fe"});
        START_SIM(sim);
        App app;
        QVERIFY(app.searchUnits());
        QCOMPARE(column(app.window, 0), (QStringList{"10.77.0.30", "10.77.0.31"}));
        QCOMPARE(column(app.window, 1), (QStringList{"Dev1", "Dev2"}));
        QCOMPARE(column(app.window, 2), (QStringList{"A1-B2-C3-D4-E5-F6", "0A-0B-0C-0D-0E-0F"}));
        // No box or dialog opened for the odd filler bytes.
        QVERIFY(app.answerer.seen().isEmpty());
    }

    void boardsAndHeads()
    {
        DeviceSim sim({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012 mask=255.255.0.0 gw=10.77.0.254",
                       "board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040"});
        START_SIM(sim);
        App app;
        // Index 1 selects the board family; its search runs without a click on Search.
        app.widget<QComboBox>("comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(rowCount(app.window), 2);
        clickRow(app.window, rowOf(app.window, "10.77.0.12"));
        QCOMPARE(app.widget<QLineEdit>("lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.0.0"));
        // Clicked at (6, 6), on the button's indicator.
        QTest::mouseClick(app.widget<QRadioButton>("radioButton_Static"), Qt::LeftButton, {}, QPoint(6, 6));
        app.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.99"));
        app.click("pushButton_Apply_IP");
        QVERIFY(sim.waitFor(DeviceSim::acted("10.77.0.12", "newip")));
        const DeviceSim::Event newip = sim.matching(DeviceSim::acted("10.77.0.12", "newip")).first();
        QCOMPARE(newip["value"], QStringLiteral("10.77.0.99"));
        // The mask shown, not only the new address, goes with the new IP.
        QCOMPARE(newip["mask"], QStringLiteral("255.255.0.0"));

        auto *mainList = app.widget<QComboBox>("comboBox_Main_head_ip");
        auto *secondaryList = app.widget<QComboBox>("comboBox_Secondary_head_ip");
        QTRY_COMPARE(mainList->count(), 2);
        // Entries read "hostname address".
        mainList->setCurrentIndex(mainList->findText("kvm1 10.77.0.12"));
        secondaryList->setCurrentIndex(secondaryList->findText("kvm2 10.77.0.40"));
        app.click("pushButton_Apply_head_mode");
        QVERIFY(sim.waitFor(DeviceSim::acted("10.77.0.40", "serial")));
        // Pairing wrote serials to both boards.
        QCOMPARE(sim.matching(DeviceSim::acted("10.77.0.12", "serial")).first()["value"], QStringLiteral("BRD10012"));
        QCOMPARE(sim.matching(DeviceSim::acted("10.77.0.40", "serial")).first()["value"], QStringLiteral("BRD20012"));
        // The search that follows shows the pair.
        QTRY_COMPARE(cell(app.window, rowOf(app.window, "10.77.0.12"), 4), QStringLiteral("10.77.0.40"));
    }

    void probeDevices()
    {
        // Each reply is sent twice.
        DeviceSim sim({"probe ip=10.77.0.20 repeat=2"});
        START_SIM(sim);
        App app;
        app.widget<QComboBox>("comboBox")->setCurrentIndex(2);
        app.click("pushButton_Search_device");
        QTRY_COMPARE(rowCount(app.window), 1);
        // After 200 ms more the second reply has arrived, yet the unit is still one row.
        QTest::qWait(200);
        QCOMPARE(rowCount(app.window), 1);
        clickRow(app.window, 0);
        QTest::mouseClick(app.widget<QRadioButton>("radioButton_DHCP"), Qt::LeftButton, {}, QPoint(6, 6));
        app.click("pushButton_Apply_IP");
        QVERIFY(sim.waitFor(DeviceSim::acted("10.77.0.20", "newip")));
        QCOMPARE(sim.matching(DeviceSim::acted("10.77.0.20", "newip")).first()["value"], QStringLiteral("dhcp"));
    }

    void aThousandBoardBurstIsListedWhole()
    {
        const int count = 1000;
        QVERIFY(DeviceSim::addDeviceAddresses(QStringLiteral("10.78.0.1"), count, 16));
        DeviceSim sim({QStringLiteral("fleet count=1000 base=10.78.0.1 spread=50")});
        START_SIM(sim);
        App app;
        app.widget<QComboBox>("comboBox")->setCurrentIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(rowCount(app.window), count, 20000);
        // 300 ms more, so a late reply cannot add rows unseen.
        QTest::qWait(300);
        QCOMPARE(rowCount(app.window), count);
        const quint32 base = QHostAddress(QStringLiteral("10.78.0.1")).toIPv4Address();
        for (int r = 0; r < count; ++r) {
            const int n = int(QHostAddress(cell(app.window, r, 0)).toIPv4Address() - base) + 1;
            QCOMPARE(n, r + 1); // sorted by address
            QCOMPARE(cell(app.window, r, 1), QStringLiteral("fleet%1").arg(n));
            // The serial is "BRS1" and n padded to four digits: n = 7 gives BRS10007, n = 1000
            // gives BRS11000.
            QCOMPARE(cell(app.window, r, 3), QStringLiteral("BRS1%1").arg(n, 4, 10, QLatin1Char('0')));
        }
    }
};

QTEST_MAIN(TestLabEndToEnd)
#include "test_lab_end_to_end.moc"
