// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// "Corvanta Devices" through the window: choosing a unit, the login dialog,
// every command button, and the faults that shared state used to cause.
#include <QtTest>
#include <QtWidgets>

#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "gui/device_chooser.h"
#include "core/devices/hex_device_client.h"
#include "url_catcher.h"
#include "window_fixture.h"

namespace {
const QString kUnit = QStringLiteral("10.77.0.30");

// Returns a handler that fills the login dialog and presses Apply. It captures the strings by
// value, so it can run after this function has returned.
ModalAnswerer::DialogHandler login(const QString &user, const QString &password)
{
    return [user, password](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("lineEdit_Username")->setText(user);
        dialog->findChild<QLineEdit *>("lineEdit_Password")->setText(password);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_Apply"), Qt::LeftButton);
    };
}

// Fills both the current pair and the new pair. An empty new field is left empty, and the
// expectations show that an empty new field keeps that value unchanged.
ModalAnswerer::DialogHandler proveAndChange(const QString &user, const QString &password,
                                            const QString &newUser = QString(), const QString &newPassword = QString())
{
    return [=](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("lineEdit_Current_username")->setText(user);
        dialog->findChild<QLineEdit *>("lineEdit_Current_password")->setText(password);
        dialog->findChild<QLineEdit *>("lineEdit_New_username")->setText(newUser);
        dialog->findChild<QLineEdit *>("lineEdit_New_password")->setText(newPassword);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_Apply"), Qt::LeftButton);
    };
}

ModalAnswerer::DialogHandler closeDialog()
{
    // Rejecting the dialog is the same as cancelling it.
    return [](QDialog *dialog) { dialog->reject(); };
}

// Counts every received read frame, retransmissions included, unlike isNewRead, which counts each
// read once.
bool isRead(const SimEvent &e)
{
    return e.word == "rx" && e["hex"].startsWith("ff1303");
}
// A read the app asked for, not one sent again because the answer came late.
const SimPredicate isNewRead = sim::firstReceived(1901, QStringLiteral("ff1303"));
bool isSettings(const SimEvent &e)
{
    return e.word == "rx" && e["hex"].startsWith("ff5605");
}

QString text(WindowFixture &f, const char *edit)
{
    return f.widget<QLineEdit>(edit)->text();
}

// Clicks near the left edge, on the indicator, instead of the widget's centre.
void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Lists the units and clicks the one at kUnit.
bool listAndChoose(WindowFixture &f, const QStringList &devices, const QString &credential = "zudor")
{
    // The credential passed here is the factory pair the window tries first.
    f.open(devices, credential);
    if (!f.search())
        return false;
    // Events and sent frames are cleared after the search, so later counts cover only choosing the
    // unit and what follows.
    f.network.clearEvents();
    f.network.clearSent();
    return f.choose(kUnit);
}

SimEvent last(WindowFixture &f, const char *kind)
{
    // Returns the most recent matching event, or a default SimEvent when there is none.
    const QList<SimEvent> events = f.network.matching(sim::acted(kUnit, QString::fromLatin1(kind)));
    return events.isEmpty() ? SimEvent{} : events.last();
}

QString status(WindowFixture &f)
{
    return f.window->statusBar()->currentMessage();
}

// What the form shows of a device; empty when it shows none.
QStringList deviceShown(WindowFixture &f)
{
    // Only checked radios, non-empty fields and combos with a current index are recorded. An empty
    // list therefore means the form shows no device at all.
    QStringList shown;
    for (const char *radio : {"radioButton_DHCP", "radioButton_Static"}) {
        if (f.widget<QRadioButton>(radio)->isChecked())
            shown << QString::fromLatin1(radio);
    }
    for (const char *edit : {"lineEdit_IPv4_Address", "lineEdit_Subnet_Mask", "lineEdit_Default_Gateway"}) {
        if (!text(f, edit).isEmpty())
            shown << text(f, edit);
    }
    for (const char *combo : {"comboBox_Baudrate", "comboBox_Flow_Control", "comboBox_Work_Mode"}) {
        if (f.widget<QComboBox>(combo)->currentIndex() >= 0)
            shown << f.widget<QComboBox>(combo)->currentText();
    }
    return shown;
}

QList<int> selectedRows(WindowFixture &f)
{
    QList<int> rows;
    for (const QModelIndex &index : deviceTable(*f.window)->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}
}

class TestWindowHex : public QObject
{
    Q_OBJECT

private slots:
    void aClickReadsTheUnitOnce()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f,
                              {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=dhcp addr=10.77.0.30 mask=255.255.0.0 "
                               "gw=10.77.0.254 baud=9600 flow=2 work=3"}));
        // Exactly one read for one click.
        QCOMPARE(f.network.count(isNewRead), 1);
        QVERIFY(f.texts().isEmpty());
        QVERIFY(f.widget<QRadioButton>("radioButton_DHCP")->isChecked());
        // DHCP mode disables the address field but still shows the unit's address in it.
        QVERIFY(!f.widget("lineEdit_IPv4_Address")->isEnabled());
        QCOMPARE(text(f, "lineEdit_IPv4_Address"), kUnit);
        QCOMPARE(text(f, "lineEdit_Subnet_Mask"), QStringLiteral("255.255.0.0"));
        QCOMPARE(text(f, "lineEdit_Default_Gateway"), QStringLiteral("10.77.0.254"));
        QCOMPARE(f.widget<QComboBox>("comboBox_Baudrate")->currentText(), QStringLiteral("9600"));
        // Flow 2 is shown as "RS485" and work mode 3 as "TCP Server".
        QCOMPARE(f.widget<QComboBox>("comboBox_Flow_Control")->currentText(), QStringLiteral("RS485"));
        QCOMPARE(f.widget<QComboBox>("comboBox_Work_Mode")->currentText(), QStringLiteral("TCP Server"));
        for (const char *name : {"pushButton_Save_COM", "pushButton_Device_Restart", "pushButton_Apply_IP"})
            QVERIFY2(f.widget(name)->isEnabled(), name);
        QCOMPARE(deviceTable(*f.window)->selectionModel()->selectedRows().size(), 1);
    }

    void theFactoryCredentialIsASetting()
    {
        WindowFixture f;
        // The unit's own pair equals the factory credential given to open, so no login dialog is
        // needed.
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=admin"}, "admin"));
        QVERIFY(f.texts().isEmpty());
        QCOMPARE(text(f, "lineEdit_IPv4_Address"), kUnit);
    }

    void arrowKeysReadTheUnitTheyRestOn()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 addr=10.77.0.30",
                "hex ip=10.77.0.31 mac=0a0b0c0d0e0f addr=10.77.0.31",
                "hex ip=10.77.0.32 mac=0b0c0d0e0f10 addr=10.77.0.32"});
        QVERIFY(f.search());
        f.network.clearEvents();
        QTableView *table = deviceTable(*f.window);
        table->setFocus();
        // Each Down moves one row; the comments give the row reached.
        QTest::keyClick(table, Qt::Key_Down); // row 0
        QTest::keyClick(table, Qt::Key_Down); // row 1
        QTest::keyClick(table, Qt::Key_Down); // row 2
        QVERIFY(f.settle());
        QTRY_COMPARE(text(f, "lineEdit_IPv4_Address"), QStringLiteral("10.77.0.32"));
        // One read, of the unit the cursor came to rest on.
        QCOMPARE(f.network.count(isNewRead), 1);
        // The six bytes after the three-byte header match the MAC of the unit at .32, so the
        // single read went to the row the cursor stopped on.
        QCOMPARE(f.network.matching(isNewRead).first().payload().mid(3, 6).toHex(), QByteArray("0b0c0d0e0f10"));
        QCOMPARE(selectedRows(f), QList<int>{rowOf(*f.window, "10.77.0.32")});
        // Up moves back one row and reads .31, with selection following.
        QTest::keyClick(table, Qt::Key_Up);
        QTRY_COMPARE(text(f, "lineEdit_IPv4_Address"), QStringLiteral("10.77.0.31"));
        QCOMPARE(selectedRows(f), QList<int>{rowOf(*f.window, "10.77.0.31")});
    }

    // Once, Tab into the list, or the window coming back to the front, made
    // the first row current; 250 ms later that unit was read, and a unit
    // with its own credentials asked for a login nobody wanted.
    void focusAloneChoosesNothing_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("Tab into the list") << true;
        QTest::newRow("the window comes back to the front") << false;
    }

    void focusAloneChoosesNothing()
    {
        QFETCH(bool, byTab);
        WindowFixture f;
        // Both units have their own credentials, so any read would raise a login dialog, and the
        // answerer would record it.
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret",
                "hex ip=10.77.0.31 mac=0a0b0c0d0e0f user=admin pass=secret"});
        QVERIFY(f.search());
        f.network.clearEvents();
        QTableView *table = deviceTable(*f.window);
        QVERIFY(!table->currentIndex().isValid());
        if (byTab) {
            f.widget("comboBox")->setFocus();
            // At most 40 Tabs to reach the table from the selector.
            for (int i = 0; i < 40 && QApplication::focusWidget() != table; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), table);
        } else {
            table->setFocus();
            // A second window takes activation away, so reactivating the main window is a real
            // return to the front.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            f.window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        }
        // Focus made a row current, as the view does...
        QVERIFY(table->currentIndex().isValid());
        // Twice the keyboard selection delay, so any delayed choice would have fired by now.
        QTest::qWait(2 * DeviceChooser::kKeyboardSelectMs);
        // ...but chose nothing: no row selected, no unit read, no login.
        QVERIFY(selectedRows(f).isEmpty());
        QCOMPARE(f.network.count(isRead), 0);
        QVERIFY(f.answerer->seen().isEmpty());
        QVERIFY(f.texts().isEmpty());
    }

    // Once, after a family switch, a new search, a cancelled login or a
    // unit that did not answer, the form still showed the unit read before.
    void theFormShowsOnlyTheChosenUnit_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("another family") << "family";
        QTest::newRow("a new search") << "search";
        QTest::newRow("a login cancelled") << "login";
        QTest::newRow("a unit that does not answer") << "silent";
    }

    void theFormShowsOnlyTheChosenUnit()
    {
        QFETCH(QString, then);
        WindowFixture f;
        QVERIFY(listAndChoose(f,
                              {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static addr=10.77.0.30 mask=255.255.0.0 "
                               "gw=10.77.0.254 baud=9600 flow=2 work=3",
                               "hex ip=10.77.0.31 mac=0a0b0c0d0e0f user=admin pass=secret",
                               "hex ip=10.77.0.32 mac=0b0c0d0e0f10 silent=1"}));
        // The first unit is read fully before each follow-up action, so the later empty result
        // shows the form was cleared.
        QCOMPARE(
            deviceShown(f),
            (QStringList{"radioButton_Static", kUnit, "255.255.0.0", "10.77.0.254", "9600", "RS485", "TCP Server"}));
        if (then == QLatin1String("family")) {
            f.chooseFamily(2);
        } else if (then == QLatin1String("search")) {
            QVERIFY(f.search());
        } else if (then == QLatin1String("login")) {
            // The second unit needs a login; closing the dialog cancels it.
            f.answerer->queueDialogHandler(closeDialog());
            QVERIFY(f.choose("10.77.0.31"));
        } else {
            QVERIFY(f.choose("10.77.0.32"));
            // The third unit is silent: a message box says it did not answer.
            QCOMPARE(f.texts(), QStringList{"The device did not answer"});
        }
        QCOMPARE(deviceShown(f), QStringList{});
        // Nothing to save while the unit's serial settings are unknown.
        if (then == QLatin1String("login") || then == QLatin1String("silent")) {
            f.answerer->clear();
            f.network.clearSent();
            // With the serial combos empty, Save COM refuses locally and sends nothing.
            f.click("pushButton_Save_COM");
            QTRY_COMPARE(f.texts(), QStringList{"Select baudrate and flow control"});
            QVERIFY(f.network.sent().isEmpty());
        }
    }

    void loginWhenTheFactoryCredentialIsRefused()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret baud=115200 flow=1"});
        QVERIFY(f.search());
        // The factory pair is refused, so the dialog comes up and this handler answers it.
        f.answerer->queueDialogHandler(login("admin", "secret"));
        QVERIFY(f.choose(kUnit));
        QCOMPARE(f.answerer->seen().size(), 1);
        QCOMPARE(f.answerer->seen().first().className, QStringLiteral("Credentials_dialog"));
        QCOMPARE(f.answerer->seen().first().title, QStringLiteral("Credentials"));
        QVERIFY(f.widget<QRadioButton>("radioButton_Static")->isChecked());
        QCOMPARE(text(f, "lineEdit_IPv4_Address"), kUnit);
        QCOMPARE(f.widget<QComboBox>("comboBox_Baudrate")->currentText(), QStringLiteral("115200"));
        // Flow 1 is shown as "Hardware".
        QCOMPARE(f.widget<QComboBox>("comboBox_Flow_Control")->currentText(), QStringLiteral("Hardware"));

        // The accepted pair authenticates what follows, and stays the unit's.
        f.click("pushButton_Apply_IP");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        // The commit is marked applied and signed with the pair accepted in the dialog.
        QCOMPARE(last(f, "commit")["applied"], QStringLiteral("1"));
        QCOMPARE(last(f, "commit")["user"], QStringLiteral("admin"));
        QCOMPARE(last(f, "commit")["pass"], QStringLiteral("secret"));
    }

    void closingTheLoginLeavesTheFormEmpty()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"});
        QVERIFY(f.search());
        f.answerer->queueDialogHandler(closeDialog());
        QVERIFY(f.choose(kUnit));
        QCOMPARE(f.answerer->seen().size(), 1); // the dialog, no message
        QVERIFY(!f.widget<QRadioButton>("radioButton_DHCP")->isChecked());
        QVERIFY(!f.widget<QRadioButton>("radioButton_Static")->isChecked());
        QVERIFY(text(f, "lineEdit_IPv4_Address").isEmpty());
        // Apply IP stays enabled. Pressing it without a unit gives the "Select device" message, as
        // commandsNeedAChosenUnit shows.
        QVERIFY(f.widget("pushButton_Apply_IP")->isEnabled());
    }

    // With several units, the dialog says which one refused; the unit's
    // name is its own text, never markup.
    void theLoginNamesTheUnit()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=<b>R</b> user=admin pass=secret"});
        QVERIFY(f.search());
        QStringList texts;
        Qt::TextFormat format = Qt::AutoText;
        // The labels are read inside the handler, while the dialog still exists.
        f.answerer->queueDialogHandler([&](QDialog *dialog) {
            for (const char *name : {"label", "label_2", "label_Unit"})
                texts << dialog->findChild<QLabel *>(name)->text();
            format = dialog->findChild<QLabel *>("label_Unit")->textFormat();
            dialog->reject();
        });
        QVERIFY(f.choose(kUnit));
        // The unit label shows the name as sent, tags and all, followed by the address in
        // parentheses.
        QCOMPARE(texts,
                 (QStringList{"NIVO-Darura Login", "Enter the login credentials below", "<b>R</b> (10.77.0.30)"}));
        // Plain text format, so the name's tags are shown as characters and never rendered.
        QCOMPARE(format, Qt::PlainText);
    }

    void escapeAndTheCloseButtonCancelTheLogin_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close button") << false;
    }

    void escapeAndTheCloseButtonCancelTheLogin()
    {
        QFETCH(bool, escape);
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"});
        QVERIFY(f.search());
        // QPointer becomes null if the dialog is deleted, so the check below never touches a freed
        // dialog.
        QPointer<QDialog> shown;
        f.answerer->queueDialogHandler([&](QDialog *dialog) {
            shown = dialog;
            dialog->findChild<QLineEdit *>("lineEdit_Username")->setText(QStringLiteral("admin"));
            dialog->findChild<QLineEdit *>("lineEdit_Password")->setText(QStringLiteral("secret"));
            if (escape)
                QTest::keyClick(dialog->findChild<QLineEdit *>("lineEdit_Password"), Qt::Key_Escape);
            else
                dialog->close(); // what the title bar's close button does
        });
        f.network.clearEvents();
        QVERIFY(f.choose(kUnit));
        // Passes if the dialog is gone or hidden.
        QTRY_VERIFY(!shown || !shown->isVisible());
        QCOMPARE(f.answerer->seen().size(), 1); // the dialog, no message
        // Nothing was tried with what was typed, and the form stays empty.
        QCOMPARE(f.network.count(isRead), 1);
        QVERIFY(text(f, "lineEdit_IPv4_Address").isEmpty());
        QVERIFY(!f.widget<QRadioButton>("radioButton_Static")->isChecked());
    }

    void loginLengthsAndRefusal()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=admin pass=secret"});
        QVERIFY(f.search());
        // Two handlers for three dialog turns. The first pair is refused locally as too long; the
        // second is refused by the unit.
        f.answerer->queueDialogHandler(login("admin", "1234567"));
        f.answerer->queueDialogHandler(login("admin", "wrong"));
        QVERIFY(f.choose(kUnit)); // the third turn finds no handler: the dialog is closed
        // One entry per modal, in order, with an empty string for each login dialog: the dialog,
        // too long, bad credentials, the dialog again, bad credentials, the final dialog.
        QCOMPARE(f.texts(), (QStringList{"", "Password is too long", "Bad credentials", "", "Bad credentials", ""}));
        QCOMPARE(f.answerer->seen().at(1).title, QStringLiteral("Warning"));
        QCOMPARE(f.answerer->seen().at(2).title, QStringLiteral("Information"));
        // The refusal box is titled "Information" but carries a warning icon.
        QCOMPARE(f.answerer->seen().at(2).icon, QMessageBox::Warning);
    }

    // Once, a unit that answers the search but not the read (unplugged since)
    // got the login dialog and then "Bad credentials" whatever was typed.
    void aSilentUnitIsNotALogin()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1"}));
        QCOMPARE(f.texts(), QStringList{"The device did not answer"});
        QCOMPARE(f.answerer->seen().first().className, QStringLiteral("QMessageBox"));
        // The read is tried exactly kMaxReadAttempts times before the silent unit is reported.
        QCOMPARE(f.network.count(isRead), HexDeviceClient::kMaxReadAttempts);
    }

    void loadingShowsWhileTheUnitIsRead()
    {
        WindowFixture f;
        // A silent unit keeps the read running long enough to see the loading state.
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1"});
        QVERIFY(f.search());
        clickRow(*f.window, rowOf(*f.window, kUnit));
        QVERIFY(f.loading());
        QVERIFY(f.settle());
        QVERIFY(!f.loading());
    }

    void restartResetAndSerialSettings()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"}));
        f.network.clearSent();
        f.click("pushButton_Device_Restart");
        // Queued before the click, so the confirmation box is answered with Reset.
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QVERIFY(f.settle());
        // Indices 1, 2 and 4 are expected back in the sent serial command as "1", "2" and "4".
        f.widget<QComboBox>("comboBox_Baudrate")->setCurrentIndex(1);
        f.widget<QComboBox>("comboBox_Flow_Control")->setCurrentIndex(2);
        f.widget<QComboBox>("comboBox_Work_Mode")->setCurrentIndex(4);
        f.click("pushButton_Save_COM");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "serial")));
        QList<QByteArray> kinds;
        // The first three bytes of each frame identify its kind.
        for (const FakeNetwork::Sent &sent : f.network.sentTo(1901))
            kinds << sent.data.left(3).toHex();
        // A reset unit is read again, with the factory pair, before the serial settings.
        QCOMPARE(kinds, (QList<QByteArray>{"ff1302", "ff130b", "ff1303", "ff5206"}));
        QCOMPARE(last(f, "serial")["baud"], QStringLiteral("1"));
        QCOMPARE(last(f, "serial")["flow"], QStringLiteral("2"));
        QCOMPARE(last(f, "serial")["work"], QStringLiteral("4"));
        // The only modal is the reset confirmation; the other commands report nothing in a box.
        QCOMPARE(f.texts().size(), 1); // the question before the reset
    }

    // Commands given while the unit is still being read wait their turn:
    // nothing interleaves on the wire.
    void commandsWaitForTheReadInProgress()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        QVERIFY(f.search());
        f.network.clearSent();
        clickRow(*f.window, rowOf(*f.window, kUnit));
        // The read is still running when the commands are clicked.
        QVERIFY(f.loading());
        f.click("pushButton_Device_Restart");
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QVERIFY(f.settle());
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "factory-reset")));
        QList<QByteArray> kinds;
        // firstSentTo excludes retransmissions, so the order shows the read first, then the two
        // commands in click order.
        for (const FakeNetwork::Sent &sent : f.network.firstSentTo(1901))
            kinds << sent.data.left(3).toHex();
        QCOMPARE(kinds, (QList<QByteArray>{"ff1303", "ff1302", "ff130b"}));
        QCOMPARE(text(f, "lineEdit_IPv4_Address"), kUnit);
    }

    void commandsNeedAChosenUnit_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("restart") << "pushButton_Device_Restart";
        QTest::newRow("factory reset") << "pushButton_Factory_Reset";
        QTest::newRow("Save COM") << "pushButton_Save_COM";
        QTest::newRow("Apply IP") << "pushButton_Apply_IP";
        QTest::newRow("Apply Name") << "pushButton_Apply_Name";
        QTest::newRow("credentials") << "pushButton_Apply_Credentials";
    }

    void commandsNeedAChosenUnit()
    {
        QFETCH(QString, button);
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"}));
        // A new search forgets the unit chosen before; the buttons stay enabled.
        QVERIFY(f.search());
        QVERIFY(f.window->findChild<QPushButton *>(button)->isEnabled());
        f.network.clearSent();
        f.answerer->clear();
        QTest::mouseClick(f.window->findChild<QPushButton *>(button), Qt::LeftButton);
        QTRY_COMPARE(f.texts(), QStringList{"Select device"});
        // Gives any late send time to appear before the empty check.
        QTest::qWait(100);
        QVERIFY(f.network.sent().isEmpty());
        // No dialog may have been created either, for example the credentials one.
        QVERIFY(!f.window->findChild<QDialog *>());
    }

    // Once, a work-mode digit of 5..9 left the list with no choice and Save
    // COM silently sent nothing.
    void aWorkModeTheListLacksMustBeChosen()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 work=7"}));
        auto *workMode = f.widget<QComboBox>("comboBox_Work_Mode");
        // Work mode 7 has no list entry, so the combo has no current index.
        QCOMPARE(workMode->currentIndex(), -1);
        f.network.clearSent();
        f.click("pushButton_Save_COM");
        QTRY_COMPARE(f.texts(), QStringList{"Select work mode"});
        QVERIFY(f.network.sent().isEmpty());
        workMode->setCurrentIndex(1);
        f.click("pushButton_Save_COM");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "serial")));
        QCOMPARE(last(f, "serial")["work"], QStringLiteral("1"));
    }

    void applyIpSearchesAgainAfterTheUnitMoved_data()
    {
        QTest::addColumn<bool>("dhcp");
        // The delay before the window searches again for the moved unit.
        QTest::addColumn<int>("delayMs");
        QTest::newRow("static: 3 s") << false << 3000;
        QTest::newRow("DHCP: 5.5 s") << true << 5500;
    }

    void applyIpSearchesAgainAfterTheUnitMoved()
    {
        QFETCH(bool, dhcp);
        QFETCH(int, delayMs);
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static"}));
        clickRadio(f.widget<QRadioButton>(dhcp ? "radioButton_DHCP" : "radioButton_Static"));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.44"));
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Information);
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        // DHCP is sent as mode "00" and static as "80".
        QCOMPARE(last(f, "settings")["mode"], dhcp ? QStringLiteral("00") : QStringLiteral("80"));
        QCOMPARE(last(f, "settings")["ip"], QStringLiteral("10.77.0.44"));
        // Controls wait for the new listing.
        QVERIFY(!f.widget("pushButton_Apply_IP")->isEnabled());
        QVERIFY(!f.widget("pushButton_Search_device")->isEnabled());

        auto *research = f.window->findChild<QTimer *>(QStringLiteral("researchTimer"));
        QVERIFY(research->isActive());
        QCOMPARE(research->interval(), delayMs);
        // Once, when the new search found nobody, "Search Device" stayed
        // disabled in every family until a restart.
        f.network.setDevices({});
        f.network.clearSent();
        // Restarting at 0 ms fires the re-search at once.
        research->start(0);
        QTRY_VERIFY(!f.network.sentTo(1901).isEmpty());
        QTRY_VERIFY(!f.loading());
        QCOMPARE(rowCount(*f.window), 0);
        // Search is enabled again after the empty result, and still enabled after switching to
        // another family.
        QVERIFY(f.widget("pushButton_Search_device")->isEnabled());
        f.chooseFamily(1);
        QVERIFY(f.widget("pushButton_Search_device")->isEnabled());
    }

    void applyIpRefusesBadAddresses_data()
    {
        QTest::addColumn<QString>("mask");
        // Each mask is refused before anything is sent: one is not an address, one has a part
        // above 255.
        QTest::newRow("not an address") << "bad";
        QTest::newRow("part above 255") << "255.255.256.0";
    }

    void applyIpRefusesBadAddresses()
    {
        QFETCH(QString, mask);
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static"}));
        f.network.clearSent();
        f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(mask);
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Error in applying IP"});
        QVERIFY(f.settle());
        QVERIFY(f.network.sent().isEmpty());
        QVERIFY(f.widget("pushButton_Apply_IP")->isEnabled());
        // The re-search timer is not started for a refused apply.
        QVERIFY(!f.window->findChild<QTimer *>(QStringLiteral("researchTimer"))->isActive());
    }

    // Once, after "Apply IP" was refused, "Apply Name" wrote the rejected
    // address into the unit.
    void aRefusedAddressIsNotWrittenLater()
    {
        WindowFixture f;
        QVERIFY(
            listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static addr=10.77.0.30 mask=255.255.255.0"}));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.99"));
        // A bad mask makes Apply IP refuse the new address typed above.
        f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(QStringLiteral("bad"));
        f.click("pushButton_Apply_IP");
        QVERIFY(f.settle());
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        // Apply Name writes the address and mask read from the unit, not the refused ones.
        QCOMPARE(last(f, "settings")["ip"], kUnit);
        QCOMPARE(last(f, "settings")["mask"], QStringLiteral("255.255.255.0"));
        // The simulated unit records the name with its space percent-encoded.
        QCOMPARE(last(f, "settings")["name"], QStringLiteral("Rack%207"));
    }

    // Once, clicking "Static" without applying made "Apply Name" switch a
    // DHCP unit to static.
    void aRadioClickIsNotWrittenByApplyName()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=dhcp"}));
        clickRadio(f.widget<QRadioButton>("radioButton_Static"));
        QVERIFY(f.widget<QRadioButton>("radioButton_Static")->isChecked());
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "settings")));
        // The mode written stays "00", the DHCP mode read from the unit, despite the Static click.
        QCOMPARE(last(f, "settings")["mode"], QStringLiteral("00"));
    }

    // Once, after a wrong current password in the change-credentials
    // dialog, Restart and Apply IP sent the wrong pair, and Apply IP still
    // reported success.
    void aWrongPasswordInTheDialogChangesNothing()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static"}));
        // Wrong current password first, then the second handler closes the dialog when it comes
        // back.
        f.answerer->queueDialogHandler(proveAndChange("zudor", "wrong", "x", "y"));
        f.answerer->queueDialogHandler(closeDialog());
        f.click("pushButton_Apply_Credentials");
        QVERIFY(f.settle());
        // The refusal message sits between the two dialog entries; the text is compared exactly as
        // the window shows it.
        QCOMPARE(f.texts(), (QStringList{"", "Bad cradentials", ""}));
        QCOMPARE(f.network.count(sim::acted(kUnit, "settings")), 0);

        f.network.clearSent();
        f.click("pushButton_Device_Restart");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "restart")));
        const QByteArray restart = f.network.sentTo(1901).last().data;
        // Restart still signs with the factory pair, byte for byte.
        QCOMPARE(restart,
                 hexproto::hexToBytes(
                     hexproto::controlFrame(hexproto::ControlCommand::Restart, "a1b2c3d4e5f6", "zudor", "zudor")));
        f.click("pushButton_Apply_IP");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        // Apply IP with the unchanged pair commits successfully.
        QCOMPARE(last(f, "commit")["applied"], QStringLiteral("1"));
    }

    void applyName()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1"}));
        // Once, an empty name erased the unit's name.
        f.click("pushButton_Apply_Name");
        QTRY_COMPARE(f.texts(), QStringList{"Enter name"});
        // 17 letters: one more than the 16 accepted below.
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
        f.click("pushButton_Apply_Name");
        QTRY_COMPARE(f.texts(), (QStringList{"Enter name", "Name is too long"}));
        // A rejected name is cleared from the field.
        QVERIFY(text(f, "lineEdit_Name").isEmpty());
        QVERIFY(f.settle());
        // Neither refusal sent a settings frame.
        QCOMPARE(f.network.count(isSettings), 0);

        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("ABCDEFGHIJKLMNOP"));
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        QCOMPARE(last(f, "settings")["name"], QStringLiteral("ABCDEFGHIJKLMNOP"));
        QVERIFY(f.settle());
        // Only the two refusal messages; a successful name change opens no box.
        QCOMPARE(f.texts().size(), 2); // success says nothing
    }

    // The list names a unit by its new name at once, until it answers again.
    void aNewNameIsListedAtOnce()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(
            f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=SER-2"}));
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        QTRY_COMPARE(cell(*f.window, rowOf(*f.window, kUnit), 1), QStringLiteral("Rack 7"));
        // The other unit's row keeps its own name.
        QCOMPARE(cell(*f.window, rowOf(*f.window, "10.77.0.31"), 1), QStringLiteral("SER-2"));

        // The unit's latest reply is the truth: here it answers by another name.
        f.network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-9"});
        QVERIFY(f.search());
        QCOMPARE(cell(*f.window, rowOf(*f.window, kUnit), 1), QStringLiteral("SER-9"));
    }

    void aNewStaticAddressIsListedAtOnce()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static"}));
        clickRadio(f.widget<QRadioButton>("radioButton_Static"));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.44"));
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        // The row shows the new address before any search has found it there.
        QCOMPARE(column(*f.window, 0), QStringList{"10.77.0.44"});
        // Before the search that looks for it there.
        QVERIFY(f.window->findChild<QTimer *>(QStringLiteral("researchTimer"))->isActive());
    }

    void changeCredentials()
    {
        WindowFixture f;
        // The name applied first must be carried into the credentials frame below.
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1"}));
        // A name applied since the search is the unit's name now.
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        // Clears the name change's events, so last() below sees the credentials write.
        f.network.clearEvents();

        // An empty new username keeps "zudor" while the password becomes "n3w".
        f.answerer->queueDialogHandler(proveAndChange("zudor", "zudor", QString(), "n3w"));
        f.click("pushButton_Apply_Credentials");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        QVERIFY(f.settle());
        QCOMPARE(f.texts(), (QStringList{"", "Credentials updated successfully"}));
        QCOMPARE(f.answerer->seen().first().className, QStringLiteral("Change_credentials_Dialog"));
        // The success box carries a warning icon.
        QCOMPARE(f.answerer->seen().last().icon, QMessageBox::Warning);
        // Any dialog left behind is hidden.
        QVERIFY(!f.window->findChild<QDialog *>() || f.window->findChild<QDialog *>()->isHidden());
        QCOMPARE(last(f, "settings")["name"], QStringLiteral("Rack%207"));
        QCOMPARE(last(f, "commit")["user"], QStringLiteral("zudor"));
        QCOMPARE(last(f, "commit")["pass"], QStringLiteral("n3w"));
    }

    // Once, the credential change decoded and re-encoded the name, so a
    // Latin-1 name grew past its field and the change was refused forever.
    void changeCredentialsKeepsALatin1Name()
    {
        WindowFixture f;
        // A 16-byte name given in hex that includes a non-ASCII byte.
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 namehex=42fc726f2d5a656e7472616c652d3031"}));
        f.answerer->queueDialogHandler(proveAndChange("zudor", "zudor", "boss", "s3cret"));
        f.click("pushButton_Apply_Credentials");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
        QVERIFY(f.settle());
        QCOMPARE(f.texts().last(), QStringLiteral("Credentials updated successfully"));
        // The credentials change writes the same name bytes back unchanged.
        QCOMPARE(last(f, "settings")["namehex"], QStringLiteral("42fc726f2d5a656e7472616c652d3031"));
    }

    void newCredentialsTooLong()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"}));
        // A 7-character username is refused as too long; the second handler closes the dialog when
        // it comes back.
        f.answerer->queueDialogHandler(proveAndChange("zudor", "zudor", "abcdefg", QString()));
        f.answerer->queueDialogHandler(closeDialog());
        f.click("pushButton_Apply_Credentials");
        QVERIFY(f.settle());
        QCOMPARE(f.texts(), (QStringList{"", "Username or password is too long", ""}));
        QCOMPARE(f.network.count(isSettings), 0);
    }

    // Once, a row drove whichever unit last wrote its address into a reply.
    void aRowActsOnTheUnitThatSentIt()
    {
        WindowFixture f;
        // Both units give the same address inside their replies, so only the row's own address and
        // MAC tell them apart.
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 replyaddr=192.168.0.201",
                "hex ip=10.77.0.31 mac=0a0b0c0d0e0f replyaddr=192.168.0.201"});
        QVERIFY(f.search());
        QVERIFY(f.choose(kUnit));
        f.click("pushButton_Device_Restart");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "restart")));
        // Gives a stray restart to the other unit time to show up.
        QTest::qWait(50);
        QCOMPARE(f.network.count(sim::acted("10.77.0.31", "restart")), 0);
        // The frame targets the chosen unit's MAC.
        QCOMPARE(f.network.sentTo(1901).last().data.mid(3, 6), QByteArray::fromHex("a1b2c3d4e5f6"));
    }

    void commandsSayWhatTheyDid()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1"}));
        f.click("pushButton_Device_Restart");
        QTRY_COMPARE(status(f), QStringLiteral("Restart sent to SER-1 (10.77.0.30)"));
        f.click("pushButton_Save_COM");
        QTRY_COMPARE(status(f), QStringLiteral("Serial settings sent to SER-1 (10.77.0.30)"));

        // Factory reset asks first; Enter or Escape keep the unit as it is.
        f.network.clearSent();
        f.click("pushButton_Factory_Reset");
        QVERIFY(f.settle());
        QCOMPARE(f.texts(),
                 QStringList{"Reset SER-1 to factory settings? Its addressing, name and credentials are lost."});
        // The question box defaults to Cancel, so Enter keeps the unit as it is.
        const ModalAnswerer::Seen question = f.answerer->seen().first();
        QCOMPARE(question.title, QStringLiteral("Warning"));
        QCOMPARE(question.icon, QMessageBox::Warning);
        QCOMPARE(question.buttons, QMessageBox::Reset | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        // A short wait to catch any reset frame before checking that none was sent.
        QTest::qWait(50);
        QVERIFY(f.network.sent().isEmpty());
        QCOMPARE(status(f), QStringLiteral("Factory reset cancelled"));

        // The second try answers Reset, and the reset is sent.
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "factory-reset")));
        QTRY_COMPARE(status(f), QStringLiteral("Factory reset sent to SER-1 (10.77.0.30)"));

        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
        f.click("pushButton_Apply_Name");
        QTRY_COMPARE(status(f), QStringLiteral("New name \"Rack 7\" sent to 10.77.0.30"));
        // Restart names the unit by the name just applied.
        f.click("pushButton_Device_Restart");
        QTRY_COMPARE(status(f), QStringLiteral("Restart sent to Rack 7 (10.77.0.30)"));
    }

    void aCommandThatFailedSaysSo()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 silent=1"}));
        f.answerer->clear();
        f.click("pushButton_Device_Restart");
        // The failure status joins the command, the unit label and address, and the reason given
        // in the box.
        QTRY_COMPARE(status(f), QStringLiteral("Restart not sent to Corvanta (10.77.0.30): The device did not answer"));
        QTRY_COMPARE(f.texts(), QStringList{"The device did not answer"});
        QCOMPARE(f.network.count(sim::acted(kUnit, "restart")), 0);
    }

    // Once, a family switch while the moved unit was awaited left every
    // command, and "Search Device", disabled.
    void aFamilySwitchEndsTheWaitForTheMovedUnit()
    {
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static"}));
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        auto *research = f.window->findChild<QTimer *>(QStringLiteral("researchTimer"));
        QVERIFY(research->isActive());
        QVERIFY(!f.widget("pushButton_Search_device")->isEnabled());
        f.chooseFamily(1);
        // The family switch stops the re-search timer and enables the controls it had disabled.
        QVERIFY(!research->isActive());
        for (const char *name : {"pushButton_Search_device", "pushButton_Apply_IP", "pushButton_Device_Restart",
                                 "pushButton_Factory_Reset", "pushButton_Open_Device", "radioButton_DHCP"})
            QVERIFY2(f.widget(name)->isEnabled(), name);
    }

    void openDevice()
    {
        WindowFixture f;
        UrlCatcher catcher;
        // http URLs go to the catcher's open slot instead of a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        // Forced on so that the no-device refusal can be tested.
        f.widget("pushButton_Open_Device")->setEnabled(true);
        f.click("pushButton_Open_Device");
        QTRY_COMPARE(f.texts(), QStringList{"Select device"});
        QVERIFY(catcher.urls.isEmpty());
        QVERIFY(f.search());
        QVERIFY(f.choose(kUnit));
        f.click("pushButton_Open_Device");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("http://10.77.0.30"))});
        // With the handler removed, the request goes to the platform; this test expects the
        // failure message there.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(f.texts().size(), 1);

        // No browser to hand the page to: this platform has none.
        f.click("pushButton_Open_Device");
        QTRY_COMPARE(f.texts().last(), QStringLiteral("No web browser could be started to open http://10.77.0.30"));
    }
};

QTEST_MAIN(TestWindowHex)
#include "test_window_hex.moc"
