// "Corvanta Devices" end to end: selecting a unit, the login dialog, the
// command buttons and the change-credentials dialog, against simulated units.
#include <QtTest>
#include <QtWidgets>
#include <QtNetwork>

#include "app/nivo_darura.h"
#include "app/selection_state.h"
#include "device_sim.h"
#include "hexproto/hex_state.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "url_catcher.h"
#include "window_access.h"

namespace {
// Runs the main window end to end against DeviceSim units: clicking a listed row opens a session
// and reads the unit, with default credentials or through the login dialog, fills the form, and
// the command buttons and dialogs send frames the simulator logs as events. ModalAnswerer answers
// each modal dialog or message box from a queue of handlers and records its class name, title,
// icon and text; a dialog without a handler is closed. listed() builds a fresh simulator and
// window per test and clears the event log, so counts cover only what follows. init resets the
// process-wide hex state, IP mode flag and selected address between tests.
const QString kDevice = QStringLiteral("10.77.0.30");

// The predicates match received frames by hex prefix: ff1303 is the read control frame, ff5605 the
// settings frame, ff010102 the whole discovery probe.
bool isRead(const DeviceSim::Event &e) { return e.word == "rx" && e["hex"].startsWith("ff1303"); }
bool isProbe(const DeviceSim::Event &e) { return e.word == "rx" && e["hex"] == "ff010102"; }
bool isSettings(const DeviceSim::Event &e) { return e.word == "rx" && e["hex"].startsWith("ff5605"); }

// Each returned handler answers one showing of the login dialog: it fills both fields and presses
// Apply.
ModalAnswerer::DialogHandler login(const QString &user, const QString &password)
{
    return [user, password](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("lineEdit_Username")->setText(user);
        dialog->findChild<QLineEdit *>("lineEdit_Password")->setText(password);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_Apply"), Qt::LeftButton);
    };
}

// A radio button reacts to clicks on its indicator and text, not on the
// empty rest of its row.
void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

}

class TestHexSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceSim> sim;
    // Destroyed before sim in cleanup, the reverse of the creation order.
    std::unique_ptr<NIVO_Darura> w;

    // Units on the device host, a fresh window that has listed them.
    void listed(const QStringList &lines)
    {
        sim = std::make_unique<DeviceSim>(lines);
        START_SIM(*sim);
        w = std::make_unique<NIVO_Darura>();
        // The search must list the unit, or the test stops right here.
        w->search_devices();
        QVERIFY(rowOf(*w, kDevice) >= 0);
        // Clearing the log makes later counts cover only what the test itself does.
        sim->clear();
    }

    // Calls the cell slot directly for column 1 of the unit's row, without going through the
    // mouse.
    void click() { w->on_tableWidget_Devices_cellClicked(rowOf(*w, kDevice), 1); }

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void init()
    {
        // Credentials, IP mode flag and selected address live in process-wide state, so without
        // this reset one test's login would carry over into the next.
        hexState() = HexSharedState{};
        setIpModeFlag(QString());
        setSelectedDeviceIp(QString());
    }

    void cleanup()
    {
        w.reset();
        sim.reset();
    }

    // Unlike click(), a real mouse click on the cell's centre in the shown window. No dialog means
    // the defaults were accepted, and one read frame reaches the unit.
    void defaultsAcceptedFillTheForm()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 mode=dhcp addr=10.77.0.30 "
                               "mask=255.255.0.0 gw=10.77.0.254 baud=9600 flow=2 work=3")});
        ModalAnswerer answerer;
        QTableWidget *table = deviceTable(*w);
        const QRect rect = table->visualItemRect(table->item(rowOf(*w, kDevice), 1));
        w->show();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(answerer.seen().isEmpty());
        sim->settle();
        QCOMPARE(sim->count(isRead), 1);

        QCOMPARE(selectedDeviceIp(), kDevice);
        QVERIFY(w->currentHexSession());
        QCOMPARE(table->selectedItems().size(), 3);
        QVERIFY(child<QRadioButton>(*w, "radioButton_DHCP")->isChecked());
        QVERIFY(!child<QRadioButton>(*w, "radioButton_Static")->isChecked());
        // mode=dhcp in the unit line gives the "00" flag and checks the DHCP radio; the address
        // field is disabled yet still shows the unit's address.
        QCOMPARE(ipModeFlag(), QStringLiteral("00"));
        auto *address = child<QLineEdit>(*w, "lineEdit_IPv4_Address");
        QVERIFY(!address->isEnabled());
        QCOMPARE(address->text(), kDevice);
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.0.0"));
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_Default_Gateway")->text(), QStringLiteral("10.77.0.254"));
        QCOMPARE(child<QComboBox>(*w, "comboBox_Baudrate")->currentText(), QStringLiteral("9600"));
        // flow=2 and work=3 in the unit line show as "RS485" and "TCP Server" in the combos.
        QCOMPARE(child<QComboBox>(*w, "comboBox_Flow_Control")->currentText(), QStringLiteral("RS485"));
        QCOMPARE(child<QComboBox>(*w, "comboBox_Work_Mode")->currentText(), QStringLiteral("TCP Server"));
        QVERIFY(child(*w, "pushButton_Save_COM")->isEnabled());
        QVERIFY(child(*w, "pushButton_Device_Restart")->isEnabled());
    }

    void defaultCredentialComesFromTheSetting()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=admin")});
        // The variable is set only around the click; with it the unit's admin/admin pair is
        // accepted and no dialog appears. Without a mode in the unit line the form reports the
        // static flag "80".
        qputenv("NIVO_DARURA_DEFAULT_CREDENTIAL", "admin");
        ModalAnswerer answerer;
        click();
        qunsetenv("NIVO_DARURA_DEFAULT_CREDENTIAL");
        QVERIFY(answerer.seen().isEmpty());
        QCOMPARE(ipModeFlag(), QStringLiteral("80"));
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_IPv4_Address")->text(), kDevice);
    }

    void loginDialogWhenDefaultsAreRefused()
    {
        // The defaults are refused, so the login dialog appears once and the handler's pair is
        // accepted; baud=115200 and flow=1 show as "115200" and "Hardware".
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret baud=115200 flow=1")});
        ModalAnswerer answerer;
        answerer.queueDialogHandler(login("admin", "secret"));
        click();
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().className, QStringLiteral("Credentials_dialog"));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Credentials"));
        QVERIFY(child<QRadioButton>(*w, "radioButton_Static")->isChecked());
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_IPv4_Address")->text(), kDevice);
        QCOMPARE(child<QComboBox>(*w, "comboBox_Baudrate")->currentText(), QStringLiteral("115200"));
        QCOMPARE(child<QComboBox>(*w, "comboBox_Flow_Control")->currentText(), QStringLiteral("Hardware"));
        QCOMPARE(hexState().currentUsername, QStringLiteral("admin"));

        // After the login, "Apply IP" leaves the unit's credentials alone.
        sim->clear();
        clickRadio(child<QRadioButton>(*w, "radioButton_Static"));
        QTest::mouseClick(child<QPushButton>(*w, "pushButton_Apply_IP"), Qt::LeftButton);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        const DeviceSim::Event commit = sim->matching(DeviceSim::acted(kDevice, "commit")).first();
        // The commit event reports the change as applied and carries the pair entered in the login
        // dialog.
        QCOMPARE(commit["applied"], QStringLiteral("1"));
        QCOMPARE(commit["user"], QStringLiteral("admin"));
        QCOMPARE(commit["pass"], QStringLiteral("secret"));
    }

    void closedLoginDialogLeavesTheFormEmpty()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret")});
        ModalAnswerer answerer; // no handler: the dialog is closed
        click();
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().className, QStringLiteral("Credentials_dialog"));
        sim->settle();
        // Two read frames reach the unit even though the dialog was closed.
        QCOMPARE(sim->count(isRead), 2);
        QVERIFY(!child<QRadioButton>(*w, "radioButton_DHCP")->isChecked());
        QVERIFY(!child<QRadioButton>(*w, "radioButton_Static")->isChecked());
        QVERIFY(child<QLineEdit>(*w, "lineEdit_IPv4_Address")->text().isEmpty());
        QVERIFY(ipModeFlag().isEmpty());
        // With the dialog closed the form stays blank, both radios unchecked and the flag empty,
        // while Apply IP stays enabled.
        QVERIFY(child(*w, "pushButton_Apply_IP")->isEnabled());
    }

    void loginDialogLengthAndRefusal()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret")});
        ModalAnswerer answerer;
        answerer.queueDialogHandler(login("admin", "1234567"));
        answerer.queueDialogHandler(login("admin", "wrong"));
        click(); // the third showing of the dialog finds no handler and is closed
        // Empty entries are the dialogs themselves, which carry no text. The seven-character
        // password draws "Password is too long", the refused pair draws "Bad credentials", and the
        // third showing is closed.
        QCOMPARE(answerer.texts(), (QStringList{"", "Password is too long", "Bad credentials", "",
                                                "Bad credentials", ""}));
        QCOMPARE(answerer.seen().at(2).title, QStringLiteral("Information"));
        QCOMPARE(answerer.seen().at(2).icon, QMessageBox::Warning);
        // The refused pair stays current until the next row click.
        QCOMPARE(hexState().currentPassword, QStringLiteral("wrong"));
    }

    void commandButtons()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        ModalAnswerer answerer;
        // Before any session the button is disabled, so the click sends nothing.
        QTest::mouseClick(child<QPushButton>(*w, "pushButton_Save_COM"), Qt::LeftButton); // disabled: nothing
        click();
        sim->clear();

        w->on_pushButton_Device_Restart_clicked();
        w->on_pushButton_Factory_Reset_clicked();
        child<QComboBox>(*w, "comboBox_Baudrate")->setCurrentIndex(1);
        child<QComboBox>(*w, "comboBox_Flow_Control")->setCurrentIndex(2);
        child<QComboBox>(*w, "comboBox_Work_Mode")->setCurrentIndex(4);
        w->on_pushButton_Save_COM_clicked();
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "serial")));
        // Each kind is the frame's first three bytes and its length: two 22-byte control frames,
        // restart then factory reset, and the 85-byte serial frame, the sizes the frame tests
        // check.
        QCOMPARE(sim->frameKinds(), (QStringList{"ff1302/22", "ff130b/22", "ff5206/85"}));
        const DeviceSim::Event serial = sim->matching(DeviceSim::acted(kDevice, "serial")).first();
        QCOMPARE(serial["baud"], QStringLiteral("1"));
        QCOMPARE(serial["flow"], QStringLiteral("2"));
        // The simulator reports the same numbers as the combo indices chosen above.
        QCOMPARE(serial["work"], QStringLiteral("4"));
        QVERIFY(answerer.seen().isEmpty());

        // The session still holds its port after these commands; a search
        // must list the unit all the same, and the session reads it again.
        w->search_devices();
        QVERIFY(rowOf(*w, kDevice) >= 0);
        sim->clear();
        click();
        QCOMPARE(child<QLineEdit>(*w, "lineEdit_IPv4_Address")->text(), kDevice);
        // Exactly one read after the search shows the existing session read the unit again.
        QCOMPARE(sim->count(isRead), 1);

        UrlCatcher catcher;
        // The catcher takes over http URLs so opening the unit records the URL instead of starting
        // a browser.
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        w->on_pushButton_Open_Device_clicked();
        QDesktopServices::unsetUrlHandler("http");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl("http://10.77.0.30")});
    }

    // The flag each radio sets: "80" for static, "00" for DHCP.
    void applyIp_data()
    {
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("mode");
        QTest::newRow("static") << false << "80";
        QTest::newRow("DHCP") << true << "00";
    }

    void applyIp()
    {
        QFETCH(bool, dhcp);
        QFETCH(QString, mode);
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        ModalAnswerer answerer;
        click();
        // Shown so the radio clicks below land as real mouse clicks.
        w->show();
        if (dhcp) {
            clickRadio(child<QRadioButton>(*w, "radioButton_DHCP"));
        } else {
            clickRadio(child<QRadioButton>(*w, "radioButton_Static"));
            child<QLineEdit>(*w, "lineEdit_IPv4_Address")->setText("10.77.0.31");
            child<QLineEdit>(*w, "lineEdit_Subnet_Mask")->setText("255.255.0.0");
            child<QLineEdit>(*w, "lineEdit_Default_Gateway")->setText("10.77.0.1");
        }
        QCOMPARE(ipModeFlag(), mode);
        sim->clear();
        QTest::mouseClick(child<QPushButton>(*w, "pushButton_Apply_IP"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), QStringList{"Settings were applied successfully"});
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Information);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        // A settings frame of 89 bytes, then a 22-byte commit.
        QCOMPARE(sim->frameKinds(), (QStringList{"ff5605/89", "ff1304/22"}));
        const DeviceSim::Event settings = sim->matching(DeviceSim::acted(kDevice, "settings")).first();
        QCOMPARE(settings["mode"], mode);
        if (!dhcp) {
            QCOMPARE(settings["ip"], QStringLiteral("10.77.0.31"));
            QCOMPARE(settings["mask"], QStringLiteral("255.255.0.0"));
            QCOMPARE(settings["gw"], QStringLiteral("10.77.0.1"));
        }
        // The controls wait for the unit to come back, then a search runs.
        QVERIFY(!child(*w, "pushButton_Apply_IP")->isEnabled());
        QVERIFY(!child(*w, "pushButton_Search_device")->isEnabled());
        // The search after the unit comes back shows up as a probe frame; Apply IP is enabled
        // again only afterwards.
        QVERIFY(sim->waitFor(isProbe, 10000));
        QTRY_VERIFY_WITH_TIMEOUT(child(*w, "pushButton_Apply_IP")->isEnabled(), 10000);
    }

    void applyIpWithAnInvalidAddress()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6")});
        ModalAnswerer answerer;
        click();
        w->on_radioButton_Static_clicked();
        // Only three parts: refused with a warning before any frame is built.
        child<QLineEdit>(*w, "lineEdit_IPv4_Address")->setText("10.77.0");
        sim->clear();
        w->on_pushButton_Apply_IP_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Error in applying IP"});
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
        QVERIFY(child(*w, "pushButton_Apply_IP")->isEnabled());
        QVERIFY(child(*w, "lineEdit_IPv4_Address")->isEnabled());
        sim->settle();
        // settle() lets anything in flight arrive, so an empty list means no frame was sent.
        QVERIFY(sim->frameKinds().isEmpty());
    }

    void applyName()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        ModalAnswerer answerer;
        // Without a session the slot shows nothing and sends nothing.
        w->on_pushButton_Apply_Name_clicked(); // no session yet: nothing at all
        QVERIFY(answerer.seen().isEmpty());
        click();
        sim->clear();
        auto *name = child<QLineEdit>(*w, "lineEdit_Name");
        // Seventeen characters: refused, the field is cleared and no frame goes out.
        name->setText("ABCDEFGHIJKLMNOPQ");
        w->on_pushButton_Apply_Name_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Name is too long"});
        QVERIFY(name->text().isEmpty());
        sim->settle();
        QVERIFY(sim->frameKinds().isEmpty());

        name->setText("Rack 4");
        w->on_pushButton_Apply_Name_clicked();
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        // The simulator logs the name with its space written as %20.
        QCOMPARE(sim->matching(DeviceSim::acted(kDevice, "settings")).first()["name"], QStringLiteral("Rack%204"));
        // A name that is applied shows no new message; the field is cleared as after the refusal.
        QCOMPARE(answerer.texts(), QStringList{"Name is too long"});
        QVERIFY(name->text().isEmpty());
    }

    void changeCredentials()
    {
        listed({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1")});
        ModalAnswerer answerer;
        // Before any row click the slot opens no dialog.
        w->on_pushButton_Apply_Credentials_clicked(); // before any row click: nothing
        QVERIFY(answerer.seen().isEmpty());
        click();
        sim->clear();

        auto fill = [](const char *user, const char *password, const char *newUser, const char *newPassword) {
            return [=](QDialog *dialog) {
                dialog->findChild<QLineEdit *>("lineEdit_Current_username")->setText(user);
                dialog->findChild<QLineEdit *>("lineEdit_Current_password")->setText(password);
                dialog->findChild<QLineEdit *>("lineEdit_New_username")->setText(newUser);
                dialog->findChild<QLineEdit *>("lineEdit_New_password")->setText(newPassword);
                QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_Apply"), Qt::LeftButton);
            };
        };
        // Wrong current password, then a too-long new name, then nothing new.
        answerer.queueDialogHandler(fill("zudor", "wrong", "", ""));
        // "toolong" is seven characters, one more than the user field takes.
        answerer.queueDialogHandler(fill("zudor", "zudor", "toolong", ""));
        answerer.queueDialogHandler(fill("zudor", "zudor", "", ""));
        w->on_pushButton_Apply_Credentials_clicked();
        // Empty entries are the three dialog showings: a wrong current password, then a too-long
        // new name, then empty new fields, which succeed.
        QCOMPARE(answerer.texts(), (QStringList{"", "Bad cradentials", "", "Username or password is too long", "",
                                                "Credentials updated successfully"}));
        QCOMPARE(answerer.seen().first().className, QStringLiteral("Change_credentials_Dialog"));
        QCOMPARE(answerer.seen().at(5).icon, QMessageBox::Warning);
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        // Only the accepted third attempt sends a settings frame.
        QCOMPARE(sim->count(isSettings), 1);
        DeviceSim::Event commit = sim->matching(DeviceSim::acted(kDevice, "commit")).first();
        QCOMPARE(commit["user"], QStringLiteral("zudor"));
        QCOMPARE(commit["pass"], QStringLiteral("zudor"));
        // With both new fields empty, the commit keeps the current pair and the settings frame
        // keeps the unit's name.
        QCOMPARE(sim->matching(DeviceSim::acted(kDevice, "settings")).first()["name"], QStringLiteral("Dev1"));

        // A new password only: the user name stays.
        sim->clear();
        answerer.clear();
        answerer.queueDialogHandler(fill("zudor", "zudor", "", "s3cret"));
        w->on_pushButton_Apply_Credentials_clicked();
        QCOMPARE(answerer.texts(), (QStringList{"", "Credentials updated successfully"}));
        QVERIFY(sim->waitFor(DeviceSim::acted(kDevice, "commit")));
        commit = sim->matching(DeviceSim::acted(kDevice, "commit")).first();
        QCOMPARE(commit["user"], QStringLiteral("zudor"));
        // A new password alone keeps the user name; the commit carries the new password and the
        // shared state takes it too.
        QCOMPARE(commit["pass"], QStringLiteral("s3cret"));
        QCOMPARE(hexState().currentPassword, QStringLiteral("s3cret"));
    }
};

QTEST_MAIN(TestHexSelection)
#include "test_hex_selection.moc"
