// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// "VORTELAN Devices" and "TELVO/QDX" through the window: the board and probe
// commands, and head mode.
#include <QtTest>
#include <QtWidgets>

#include "core/text/requests.h"
#include "gui/device_chooser.h"
#include "gui/plain_text.h"
#include "url_catcher.h"
#include "window_fixture.h"

namespace {
// The group address that restart, reset, HWID and serial requests go to, instead of a board's own
// address.
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

// Returns a combo box's texts in list order, so the contents of a view can be compared in one
// step.
QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Matches serial-id requests as the simulated boards received them ("rx" events), so tests can
// count that none went out.
bool isSerialRequest(const SimEvent &e)
{
    return e.word == "rx" && e.payload().startsWith("REQUEST = NewSERIAL_ID:");
}

void clickRadio(QRadioButton *radio)
{
    // The click lands near the left edge at mid-height, where the indicator is, so it hits the
    // button whatever the label's width, and it goes through the mouse the way a user's click
    // does.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

struct Boards : WindowFixture
{
    // Boards listed in family 1 (or probe devices in family 2).
    void listed(const QStringList &devices, int family = 1)
    {
        open(devices);
        chooseFamily(family);
        // Probe devices are found only by a search, because opening their finder sends nothing, so
        // family 2 needs the Search click.
        if (family == 2)
            click("pushButton_Search_device");
        QTRY_COMPARE(rowCount(*window), int(devices.size()));
        // Clearing the fake network's record after listing leaves each test with only the traffic
        // it causes itself.
        network.clearEvents();
        network.clearSent();
    }

    bool chooseRow(const QString &ip)
    {
        // rowOf gives -1 for an address that is not listed; returning false lets the caller fail
        // through QVERIFY instead of clicking a row that is not there.
        const int row = rowOf(*window, ip);
        if (row < 0)
            return false;
        clickRow(*window, row);
        return true;
    }

    QString status() { return window->statusBar()->currentMessage(); }

    // Gives the serial ids the simulated boards applied, as "address=id" sorted, so a pair or
    // unpair can be checked in one comparison whatever order the boards acted in.
    QStringList serialsSent()
    {
        QStringList sent;
        for (const SimEvent &e :
             network.matching([](const SimEvent &e) { return e.word == "act" && e["kind"] == "serial"; }))
            sent << e["dev"] + QLatin1Char('=') + e["value"];
        sent.sort();
        return sent;
    }
};
}

class TestWindowBoards : public QObject
{
    Q_OBJECT

private slots:
    // A board's reply gives its address, mask and gateway, but not whether
    // it took them by DHCP: the fields are filled, to edit; no radio is set.
    void aBoardRowFillsItsAddressMaskAndGateway()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012 mask=255.255.0.0 gw=10.77.0.254"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        QCOMPARE(f.widget<QLineEdit>("lineEdit_IPv4_Address")->text(), QStringLiteral("10.77.0.10"));
        QCOMPARE(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.0.0"));
        QCOMPARE(f.widget<QLineEdit>("lineEdit_Default_Gateway")->text(), QStringLiteral("10.77.0.254"));
        QVERIFY(!f.widget<QRadioButton>("radioButton_DHCP")->isChecked());
        QVERIFY(!f.widget<QRadioButton>("radioButton_Static")->isChecked());
        QVERIFY(f.widget("lineEdit_IPv4_Address")->isEnabled());
        QVERIFY(f.widget("pushButton_Apply_IP")->isEnabled());

        // Static, with the address as shown: the board is asked to keep it.
        clickRadio(f.widget<QRadioButton>("radioButton_Static"));
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
    }

    // A board that took a new address is listed at it at once.
    void aNewAddressIsListedAtOnce()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012 mask=255.255.0.0 gw=10.77.0.254",
                  "board ip=10.77.0.12 host=kvm2 type=RX serial=BRD10013 mask=255.255.0.0 gw=10.77.0.254"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        clickRadio(f.widget<QRadioButton>("radioButton_Static"));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.050"));
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        // The row moves to the new address at once and keeps its name, and the other board's row
        // is untouched.
        QVERIFY(rowOf(*f.window, "10.77.0.50") >= 0);
        QCOMPARE(rowOf(*f.window, "10.77.0.10"), -1);
        QCOMPARE(cell(*f.window, rowOf(*f.window, "10.77.0.50"), 1), QStringLiteral("kvm1"));
        QVERIFY(rowOf(*f.window, "10.77.0.12") >= 0);
    }

    void applyIp_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("sent"); // to the chosen device; empty: nothing
        const QByteArray staticBoard
            = textproto::request_NewIP_static("10.77.0.44", "255.255.255.0", "10.77.0.254", "kvm1");
        // DHCP ignores the address fields, so junk in them does not stop the request.
        QTest::newRow("board, DHCP, junk in the fields")
            << 1 << "radioButton_DHCP"
            << "junk"
            << "Settings were applied successfully" << textproto::request_NewIP_dhcp("kvm1");
        QTest::newRow("board, static") << 1 << "radioButton_Static"
                                       << "10.77.0.44"
                                       << "Settings were applied successfully" << staticBoard;
        QTest::newRow("board, leading zeros") << 1 << "radioButton_Static"
                                              << "010.077.000.044"
                                              << "Settings were applied successfully" << staticBoard;
        // Parts above 255, or an address of only three parts, are refused before anything is sent.
        QTest::newRow("board, 999.999.999.999") << 1 << "radioButton_Static"
                                                << "999.999.999.999"
                                                << "Error in applying IP" << QByteArray();
        QTest::newRow("board, three parts") << 1 << "radioButton_Static"
                                            << "10.77.0"
                                            << "Error in applying IP" << QByteArray();
        // With no radio chosen there is no telling DHCP from static, so nothing is sent.
        QTest::newRow("board, no radio") << 1 << ""
                                         << "10.77.0.44"
                                         << "Select IP allocation" << QByteArray();
        // The probe family uses its own static payload with no host name.
        QTest::newRow("probe, static")
            << 2 << "radioButton_Static"
            << "10.77.0.44"
            << "Settings were applied successfully"
            << textproto::request_Quendrix_NewIP_static("10.77.0.44", "255.255.255.0", "10.77.0.254").toUtf8();
    }

    void applyIp()
    {
        QFETCH(int, family);
        QFETCH(QString, radio);
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(QByteArray, sent);
        Boards f;
        // One device of the row's family at 10.77.0.10.
        f.listed({family == 1 ? "board ip=10.77.0.10 host=kvm1" : "probe ip=10.77.0.10"}, family);
        QVERIFY(f.chooseRow("10.77.0.10"));
        if (!radio.isEmpty())
            clickRadio(f.window->findChild<QRadioButton *>(radio));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(address);
        f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(QStringLiteral("255.255.255.0"));
        f.widget<QLineEdit>("lineEdit_Default_Gateway")->setText(QStringLiteral("10.77.0.254"));
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{message});
        const QList<FakeNetwork::Sent> out = f.network.sent();
        // For a refused row only the message is checked, and nothing may have left.
        if (sent.isEmpty()) {
            QVERIFY(out.isEmpty());
            return;
        }
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().data, sent);
        // Address changes go straight to the chosen device, not to the group: port 1900 for
        // boards, 1901 for probe devices.
        QCOMPARE(out.first().to, QHostAddress(QStringLiteral("10.77.0.10")));
        QCOMPARE(out.first().toPort, quint16(family == 1 ? 1900 : 1901));
        // The simulated device must actually apply the new address, not merely receive it.
        QVERIFY(f.network.waitFor(sim::acted("10.77.0.10", "newip")));
    }

    // Once, success was reported when nothing could be sent.
    void nothingSentIsNoSuccess()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        clickRadio(f.widget<QRadioButton>("radioButton_DHCP"));
        // Every send fails from here on, so Apply must report the failure and not success.
        f.network.setSendFails(true);
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"The request could not be sent"});
    }

    void applyIpNeedsAChosenDevice_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("VORTELAN") << 1;
        QTest::newRow("TELVO/QDX") << 2;
    }

    void applyIpNeedsAChosenDevice()
    {
        QFETCH(int, family);
        Boards f;
        f.listed({family == 1 ? "board ip=10.77.0.10 host=kvm1" : "probe ip=10.77.0.10"}, family);
        // Enabled by hand, since without a chosen row the button starts disabled, and the check
        // behind it is what is under test.
        f.widget("pushButton_Apply_IP")->setEnabled(true);
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{"Select device"});
        QVERIFY(f.network.sent().isEmpty());
    }

    void restartAndReset()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1", "board ip=10.77.0.11 host=kvm2"});
        // Once, with no board chosen these sent "Hostname = " to every board.
        for (const char *button : {"pushButton_Device_Restart", "pushButton_Factory_Reset"}) {
            // Enabled by hand for the same reason; each press must still refuse while no board is
            // chosen.
            f.widget(button)->setEnabled(true);
            f.click(button);
        }
        QTRY_COMPARE(f.texts(), (QStringList{"Select device", "Select device"}));
        QVERIFY(f.network.sent().isEmpty());

        QVERIFY(f.chooseRow("10.77.0.11"));
        f.click("pushButton_Device_Restart");
        // The answer is queued before the click, because the reset asks first and the answerer
        // gives Reset to that question.
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QVERIFY(f.network.waitFor(sim::acted("10.77.0.11", "factory-reset")));
        // Both requests name kvm2 in their payload, and the restart goes to the group; kvm1
        // receives it too but does not act, because the name is not its own.
        QCOMPARE(f.network.sent().size(), 2);
        QCOMPARE(f.network.sent().at(0).data, textproto::request_Reboot("kvm2"));
        QCOMPARE(f.network.sent().at(0).to, kGroup);
        QCOMPARE(f.network.sent().at(1).data, textproto::request_Factory_Reset("kvm2"));
        QVERIFY(f.network.waitFor(sim::acted("10.77.0.11", "reboot")));
        QCOMPARE(f.network.count(sim::acted("10.77.0.10", "reboot")), 0);
        QCOMPARE(f.texts().size(), 3); // and the question before the reset
    }

    void boardCommandsSayWhatTheyDid()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1", "board ip=10.77.0.11 host=kvm2"});
        QVERIFY(f.chooseRow("10.77.0.11"));
        f.click("pushButton_Device_Restart");
        // A sent command is reported on the status line, not in a box.
        QTRY_COMPARE(f.status(), QStringLiteral("Restart sent to kvm2 (10.77.0.11)"));

        // Factory reset asks first; Cancel, the default, sends nothing.
        f.network.clearSent();
        f.click("pushButton_Factory_Reset");
        // settle() lets the question appear; with no answer queued nothing is sent.
        QVERIFY(f.settle());
        QCOMPARE(f.texts(),
                 QStringList{"Reset kvm2 to factory settings? Its addressing, name and credentials are lost."});
        QCOMPARE(f.answerer->seen().first().defaultButton, QMessageBox::Cancel);
        QVERIFY(f.network.sent().isEmpty());
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QVERIFY(f.network.waitFor(sim::acted("10.77.0.11", "factory-reset")));
        QTRY_COMPARE(f.status(), QStringLiteral("Factory reset sent to kvm2 (10.77.0.11)"));

        // With sends failing, the status line names the board and the reason, and the same reason
        // also appears in a box.
        f.network.setSendFails(true);
        f.click("pushButton_Device_Restart");
        QTRY_COMPARE(f.status(),
                     QStringLiteral("Restart not sent to kvm2 (10.77.0.11): The request could not be sent"));
        QTRY_COMPARE(f.texts().last(), QStringLiteral("The request could not be sent"));
    }

    // Once, a board could be chosen with no row highlighted, and Restart
    // reached a board no row showed as selected. Two selected rows choose
    // neither: the form shows no board, and Restart acts on both.
    void onlyTheHighlightedBoardIsChosen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("focus after a new search") << "focus";
        QTest::newRow("Ctrl+click takes the row out") << "deselect";
        QTest::newRow("Ctrl+click adds a second row") << "second";
    }

    void onlyTheHighlightedBoardIsChosen()
    {
        QFETCH(QString, how);
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1", "board ip=10.77.0.11 host=kvm2"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        QCOMPARE(f.widget("pushButton_Device_Restart")->isEnabled(), true);
        QTableView *table = deviceTable(*f.window);
        // A new search lists the boards again. Tab focus sets a current index on the table but
        // selects no row, and that alone must not choose a board.
        if (how == QLatin1String("focus")) {
            f.click("pushButton_Search_device");
            QTRY_VERIFY(f.window->deviceFamily().isSearching());
            QTRY_COMPARE(rowCount(*f.window), 2);
            table->setFocus(Qt::TabFocusReason);
            QVERIFY(table->currentIndex().isValid());
        } else {
            // The Ctrl+click either takes the chosen row out of the selection or adds a second
            // row, and neither leaves a single chosen board.
            const int row = rowOf(*f.window, how == QLatin1String("deselect") ? "10.77.0.10" : "10.77.0.11");
            const QRect rect = table->visualRect(table->model()->index(row, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
        }
        // Waiting twice DeviceChooser::kKeyboardSelectMs gives any delayed choice from the
        // keyboard time to land before the form is checked.
        QTest::qWait(2 * DeviceChooser::kKeyboardSelectMs);
        // An empty mask field shows the form holds no board.
        QVERIFY(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text().isEmpty());
        f.network.clearSent();
        f.click("pushButton_Device_Restart");
        if (how == QLatin1String("second")) {
            // With two rows selected, Restart goes to each board and reports all of them in one
            // summary box.
            QTRY_COMPARE(f.texts(),
                         QStringList{"Restart: done on 2 of 2 devices\nkvm1 (10.77.0.10): done\n"
                                     "kvm2 (10.77.0.11): done"});
            QCOMPARE(f.network.sent().size(), 2);
            QVERIFY(f.network.waitFor(sim::acted("10.77.0.10", "reboot")));
            QVERIFY(f.network.waitFor(sim::acted("10.77.0.11", "reboot")));
            return;
        }
        QTRY_COMPARE(f.texts(), QStringList{"Select device"});
        QVERIFY(f.network.sent().isEmpty());
    }

    void sortingKeepsTheChoice()
    {
        Boards f;
        f.listed({"board ip=10.77.0.9 host=kvm1 mask=255.255.0.0", "board ip=10.77.0.10 host=kvm2 mask=255.0.0.0"});
        QVERIFY(f.chooseRow("10.77.0.9"));
        const int before = rowOf(*f.window, "10.77.0.9");
        clickHeader(*f.window, 0);
        clickHeader(*f.window, 0);
        QVERIFY(rowOf(*f.window, "10.77.0.9") != before);
        QCOMPARE(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.0.0"));
        f.click("pushButton_Device_Restart");
        QCOMPARE(f.network.sent().size(), 1);
        QCOMPARE(f.network.sent().first().data, textproto::request_Reboot("kvm1"));
    }

    void arrowKeysChooseTheBoardTheySelect()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=kvm1 mask=255.255.0.0", "board ip=10.77.0.11 host=kvm2 mask=255.0.0.0"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        QTableView *table = deviceTable(*f.window);
        table->setFocus();
        // Down moves the selection to kvm2's row; after the keyboard delay the form shows kvm2's
        // mask, and Restart names kvm2.
        QTest::keyClick(table, Qt::Key_Down);
        QTRY_COMPARE(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text(), QStringLiteral("255.0.0.0"));
        f.click("pushButton_Device_Restart");
        QCOMPARE(f.network.sent().size(), 1);
        QCOMPARE(f.network.sent().first().data, textproto::request_Reboot("kvm2"));
    }

    // Once, Open Device, Restart Web UI and Factory Reset were offered for
    // TELVO/QDX devices and did nothing.
    void telvoOffersOnlyWhatItCanDo()
    {
        Boards f;
        f.listed({"probe ip=10.77.0.20"}, 2);
        QVERIFY(f.chooseRow("10.77.0.20"));
        QVERIFY(f.widget("pushButton_Apply_IP")->isEnabled());
        for (const char *name : {"pushButton_Open_Device", "pushButton_Device_Restart", "pushButton_Factory_Reset"}) {
            auto *button = f.widget<QPushButton>(name);
            QVERIFY2(!button->isEnabled(), name);
            // A disabled button still says why when the pointer rests on it.
            QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(button, &hover);
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY2(QToolTip::text().startsWith(QLatin1String("TELVO/QDX devices take only new addressing")),
                     qPrintable(QToolTip::text()));
            QToolTip::hideText();
        }
        // Another family offers them again, and their tips say what they do.
        f.chooseFamily(1);
        for (const char *name : {"pushButton_Open_Device", "pushButton_Device_Restart", "pushButton_Factory_Reset"}) {
            QVERIFY2(f.widget(name)->isEnabled(), name);
            QVERIFY2(!f.widget(name)->toolTip().contains(QLatin1String("TELVO/QDX")), name);
            QVERIFY2(f.widget(name)->toolTip().contains(QLatin1String("the chosen device")), name);
        }
    }

    void restartAndResetNeedAName()
    {
        Boards f;
        // "host=" with nothing after it leaves the first board with an empty name, so no request
        // could name it.
        f.listed({"board ip=10.77.0.10 host=", "board ip=10.77.0.11 host=kvm2"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        f.click("pushButton_Device_Restart");
        f.click("pushButton_Factory_Reset");
        QTRY_COMPARE(f.texts(), (QStringList{"Hostname is empty", "Hostname is empty"}));
        QVERIFY(f.network.sent().isEmpty());
    }

    // "all" is the name every board answers to, and a request without a
    // name reaches every board that has none: neither names one board, so
    // no command goes out naming them.
    void boardsNamedNoOneGetNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString allText
            = QStringLiteral("Hostname \"all\" names every board; give the board a name of its own first");
        // Two kinds of host times seven commands make fourteen rows, named like "all, restart" or
        // "no name, pair".
        for (const QString &host : {QString(), QStringLiteral("all")}) {
            const QString message = host.isEmpty() ? QStringLiteral("Hostname is empty") : allText;
            const QString named = host.isEmpty() ? QStringLiteral("no name, ") : QStringLiteral("all, ");
            for (const char *command : {"restart", "factory reset", "DHCP", "static", "HWID", "pair", "unpair"})
                QTest::newRow(qPrintable(named + QLatin1String(command))) << host << command << message;
        }
    }

    void boardsNamedNoOneGetNothing()
    {
        QFETCH(QString, host);
        QFETCH(QString, command);
        QFETCH(QString, message);
        Boards f;
        // Unpair needs a detected pair, so for it both boards get mode D serials sharing 0012. The
        // other commands use single heads, and pair then lists both as free main heads.
        const bool pairs = command == QLatin1String("unpair");
        f.listed(
            {QStringLiteral("board ip=10.77.0.12 host=%1 type=RX serial=%2").arg(host, pairs ? "BRD10012" : "BRS10012"),
             QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=%1").arg(pairs ? "BRD20012" : "BRS10040")});
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        auto *secondaryList = f.widget<QComboBox>("comboBox_Secondary_head_ip");
        if (command == QLatin1String("pair")) {
            QTRY_COMPARE(mainList->count(), 2);
            // Pair-list entries read "name address"; with an empty name the text starts with a
            // space before the address.
            mainList->setCurrentIndex(mainList->findText(host + QStringLiteral(" 10.77.0.12")));
            secondaryList->setCurrentIndex(secondaryList->findText(QStringLiteral("kvm2 10.77.0.40")));
            f.click("pushButton_Apply_head_mode");
        } else if (command == QLatin1String("unpair")) {
            f.click("pushButton_Unpair");
            // The one pair is offered as its two addresses.
            QTRY_COMPARE(items(mainList), QStringList{"10.77.0.12 10.77.0.40"});
            mainList->setCurrentIndex(0);
            f.click("pushButton_Apply_head_mode");
        } else {
            QVERIFY(f.chooseRow("10.77.0.12"));
            if (command == QLatin1String("restart")) {
                f.click("pushButton_Device_Restart");
            } else if (command == QLatin1String("factory reset")) {
                f.answerer->queueBoxAnswer(QMessageBox::Reset); // were it asked
                f.click("pushButton_Factory_Reset");
            } else if (command == QLatin1String("HWID")) {
                f.widget<QLineEdit>("lineEdit_Apply_HWID")->setText(QStringLiteral("12"));
                f.click("pushButton_Apply_HWID");
            } else {
                const bool dhcp = command == QLatin1String("DHCP");
                clickRadio(f.widget<QRadioButton>(dhcp ? "radioButton_DHCP" : "radioButton_Static"));
                f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.44"));
                f.click("pushButton_Apply_IP");
            }
        }
        // Each command is refused with the same warning before any request naming the board is
        // built.
        QTRY_COMPARE(f.texts(), QStringList{message});
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Warning);
        QTest::qWait(50);
        // Head mode searches again afterwards: that request names every board, as it must.
        for (const FakeNetwork::Sent &out : f.network.sent())
            QCOMPARE(out.data, textproto::request_TimeoutReset());
        // No simulated board may have acted on anything.
        QCOMPARE(f.network.count([](const SimEvent &e) { return e.word == "act"; }), 0);
    }

    // Device text is text: a board's name in a box, a list's tool tip or
    // the status line is shown as the characters it holds.
    void boardNamesAreNeverMarkup()
    {
        Boards f;
        // The names hold HTML tags and an entity, and "&amp;" must stay as those five characters.
        f.listed({"board ip=10.77.0.10 host=<b>BOLD</b> type=RX serial=BRD10012",
                  "board ip=10.77.0.11 host=<i>kvm&amp;2</i> type=RX serial=BRD20012"});
        QVERIFY(f.chooseRow("10.77.0.10"));
        f.answerer->queueBoxAnswer(QMessageBox::Cancel);
        f.click("pushButton_Factory_Reset");
        QTRY_COMPARE(f.answerer->seen().size(), 1);
        const ModalAnswerer::Seen question = f.answerer->seen().first();
        // The question shows the tags as typed and is marked plain text, so the box does not
        // render them.
        QVERIFY2(question.text.contains(QLatin1String("Reset <b>BOLD</b> to factory settings?")),
                 qPrintable(question.text));
        QVERIFY(question.plainText);

        // A command to both boards ends with a summary naming each.
        auto *table = deviceTable(*f.window);
        // Selecting both rows makes Restart act on both and end with a summary. The first box seen
        // was the cancelled reset question, so the summary is the second.
        table->selectAll();
        f.click("pushButton_Device_Restart");
        QTRY_COMPARE(f.answerer->seen().size(), 2);
        const ModalAnswerer::Seen summary = f.answerer->seen().at(1);
        QVERIFY2(summary.text.contains(QLatin1String("<i>kvm&amp;2</i> (10.77.0.11): done")), qPrintable(summary.text));
        QVERIFY(summary.plainText);

        // The Unpair view's tool tip names both heads.
        f.click("pushButton_Unpair");
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        QTRY_COMPARE(mainList->count(), 1);
        const QString tip = mainList->itemData(0, Qt::ToolTipRole).toString();
        QTextDocument shown;
        // The tip is rendered the way Qt decides for tool tips: as HTML if it might be rich text,
        // otherwise as plain text. Either way the characters shown must be the names as typed, so
        // a rich tip must escape them.
        if (Qt::mightBeRichText(tip))
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        QCOMPARE(shown.toPlainText(), QStringLiteral("<b>BOLD</b> <i>kvm&amp;2</i>"));
        // Plain names stay as they are.
        QCOMPARE(plainToolTip(QStringLiteral("kvm1 kvm2")), QStringLiteral("kvm1 kvm2"));
    }

    // Addressing a device could not work with is refused before anything
    // is sent, naming the field; a board's mask and gateway come from its
    // reply when the user leaves them as the row filled them.
    void addressingThatCannotWorkIsRefused_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("reply"); // the device's mask from its reply, if any
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask"); // empty: as the row filled it
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("message");
        QTest::newRow("board, mask with a hole")
            << 1 << ""
            << "10.77.0.44"
            << "255.0.255.0"
            << "10.77.0.254"
            << "Subnet mask 255.0.255.0: The subnet mask is not valid.\nNothing was sent.";
        // The mask comes from the board's reply and the fields stay as the row filled them; that
        // mask is checked just the same.
        QTest::newRow("board, mask from its reply")
            << 1 << "mask=255.0.255.0"
            << "10.77.0.44"
            << ""
            << ""
            << "Subnet mask 255.0.255.0: The subnet mask is not valid.\nNothing was sent.";
        QTest::newRow("board, broadcast address")
            << 1 << ""
            << "10.77.0.255"
            << "255.255.255.0"
            << "10.77.0.254"
            << "IP address 10.77.0.255: The IP address is the network or broadcast address of its subnet.\n"
               "Nothing was sent.";
        QTest::newRow("board, gateway elsewhere")
            << 1 << ""
            << "10.77.0.44"
            << "255.255.255.0"
            << "192.168.1.1"
            << "Gateway 192.168.1.1: The gateway is outside the device's subnet.\nNothing was sent.";
        QTest::newRow("probe, mask with a hole")
            << 2 << ""
            << "10.77.0.44"
            << "255.0.255.0"
            << "10.77.0.254"
            << "Subnet mask 255.0.255.0: The subnet mask is not valid.\nNothing was sent.";
        // A loopback address cannot be given to a probe device.
        QTest::newRow("probe, loopback")
            << 2 << ""
            << "127.0.0.1"
            << "255.0.0.0"
            << "127.0.0.2"
            << "IP address 127.0.0.1: This IP address cannot be given to a device.\nNothing was sent.";
    }

    void addressingThatCannotWorkIsRefused()
    {
        QFETCH(int, family);
        QFETCH(QString, reply);
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, message);
        Boards f;
        f.listed({family == 1 ? QStringLiteral("board ip=10.77.0.10 host=kvm1 ") + reply
                              : QStringLiteral("probe ip=10.77.0.10")},
                 family);
        QVERIFY(f.chooseRow("10.77.0.10"));
        clickRadio(f.widget<QRadioButton>("radioButton_Static"));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(address);
        // An empty mask or gateway in the data leaves that field as the row filled it.
        if (!mask.isEmpty())
            f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(mask);
        if (!gateway.isEmpty())
            f.widget<QLineEdit>("lineEdit_Default_Gateway")->setText(gateway);
        f.click("pushButton_Apply_IP");
        QTRY_COMPARE(f.texts(), QStringList{message});
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Warning);
        // The refusal names the field and its value as plain text and says nothing was sent.
        QVERIFY(f.answerer->seen().first().plainText);
        QTest::qWait(50);
        QVERIFY(f.network.sent().isEmpty());
        // Nothing reached the device, and the simulated device changed nothing.
        QCOMPARE(f.network.count(sim::acted("10.77.0.10", "newip")), 0);
    }

    void hwid_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // HWID limits depend on the host name: ast3 boards take 1 to 9999 and hse boards 1 to 99,
        // and letters are refused before any range check.
        QTest::newRow("letters") << "ast3-a"
                                 << "12a"
                                 << "Data should be in num format";
        QTest::newRow("zero on ast3") << "ast3-a"
                                      << "0"
                                      << "Data should be from 1 to 9999";
        QTest::newRow("100 on hse") << "hse-b"
                                    << "100"
                                    << "Data should be from 1 to 99";
        // Leading zeros are allowed, and the value goes out as typed, so the board receives
        // "0042", not 42.
        QTest::newRow("0042 on ast3") << "ast3-a"
                                      << "0042"
                                      << "Settings were applied successfully";
        // Once, any other board did nothing, silently.
        QTest::newRow("another board") << "kvm1"
                                       << "12"
                                       << "A HWID can only be set on ast3 and hse boards";
    }

    void hwid()
    {
        QFETCH(QString, host);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Boards f;
        f.listed({QStringLiteral("board ip=10.77.0.10 host=") + host});
        QVERIFY(f.chooseRow("10.77.0.10"));
        f.widget<QLineEdit>("lineEdit_Apply_HWID")->setText(text);
        f.click("pushButton_Apply_HWID");
        QTRY_COMPARE(f.texts(), QStringList{message});
        if (message.startsWith(QLatin1String("Settings"))) {
            QVERIFY(f.network.waitFor(sim::acted("10.77.0.10", "hwid")));
            QCOMPARE(f.network.matching(sim::acted("10.77.0.10", "hwid")).first()["value"], text);
            // HWID requests go to the group, like restart and reset.
            QCOMPARE(f.network.sent().first().to, kGroup);
        } else {
            QVERIFY(f.network.sent().isEmpty());
        }
        // The field keeps what was typed, whether or not it was accepted.
        QCOMPARE(f.widget<QLineEdit>("lineEdit_Apply_HWID")->text(), text);
    }

    void hwidWithNothingChosen()
    {
        Boards f;
        f.listed({"board ip=10.77.0.10 host=ast3-a"});
        // The format check comes before the check for a chosen board, so "abc" gets the format
        // message and a valid "12" then gets "Select device".
        f.widget<QLineEdit>("lineEdit_Apply_HWID")->setText(QStringLiteral("abc"));
        f.click("pushButton_Apply_HWID");
        f.widget<QLineEdit>("lineEdit_Apply_HWID")->setText(QStringLiteral("12"));
        f.click("pushButton_Apply_HWID");
        QTRY_COMPARE(f.texts(), (QStringList{"Data should be in num format", "Select device"}));
        QVERIFY(f.network.sent().isEmpty());
    }

    void openDeviceOpensTheGateway()
    {
        Boards f;
        UrlCatcher catcher;
        // The handler captures https URLs so no browser starts; the button opens one fixed
        // address, not the chosen board's.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        f.listed({"board ip=10.77.0.10 host=kvm1"});
        f.widget("pushButton_Open_Device")->setEnabled(true);
        f.click("pushButton_Open_Device");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("https://vortelan-gateway.local"))});
        // With the handler removed, opening fails, and the user must be told rather than left with
        // nothing.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(f.texts().isEmpty());
        // This platform has no browser.
        f.click("pushButton_Open_Device");
        QTRY_COMPARE(f.texts(), QStringList{"No web browser could be started to open https://vortelan-gateway.local"});
    }

    void pairViewListsFreeMainHeadsOfTheChosenType()
    {
        Boards f;
        // Of these six boards only kvm5 and kvm6 are free RX main heads: kvm1 and kvm2 are already
        // paired in mode D, tx1 is a transmitter, and kvm7 has role 2.
        f.listed({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012",
                  "board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012",
                  "board ip=10.77.0.50 host=kvm5 type=RX serial=BRS10050",
                  "board ip=10.77.0.51 host=kvm6 type=RX serial=BRS10051",
                  "board ip=10.77.0.60 host=tx1 type=TX serial=BTS10060",
                  "board ip=10.77.0.61 host=kvm7 type=RX serial=BRS20061"});
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        auto *secondaryList = f.widget<QComboBox>("comboBox_Secondary_head_ip");
        QTRY_COMPARE(items(mainList), (QStringList{"kvm5 10.77.0.50", "kvm6 10.77.0.51"}));
        QCOMPARE(mainList->placeholderText(), QStringLiteral("-Select Device-"));
        QCOMPARE(secondaryList->placeholderText(), QStringLiteral("-Select Device-"));
        // The secondary list starts with the same two free heads.
        QCOMPARE(items(secondaryList).size(), 2);
        QCOMPARE(mainList->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("RX"));
        // No head is chosen at start, so the placeholder shows.
        QCOMPARE(mainList->currentIndex(), -1);

        // Choosing a main head takes it, and only it, off the secondary list.
        mainList->setCurrentIndex(mainList->findText("kvm5 10.77.0.50"));
        QCOMPARE(items(secondaryList), QStringList{"kvm6 10.77.0.51"});

        // Choosing Transmitter refills the main list with TX heads only.
        clickRadio(f.widget<QRadioButton>("radioButton_Transmitter"));
        QCOMPARE(items(mainList), QStringList{"tx1 10.77.0.60"});
    }

    void unpairViewListsDetectedPairs()
    {
        Boards f;
        f.listed({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012",
                  "board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012",
                  "board ip=10.77.0.50 host=kvm5 type=RX serial=BRS10050"});
        // kvm1 and kvm2 share 0012 in mode D and form the one pair offered, while kvm5 is single
        // and not listed.
        f.click("pushButton_Unpair");
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        // A pair is listed by its two addresses, main first, and its tip names both heads.
        QCOMPARE(items(mainList), QStringList{"10.77.0.12 10.77.0.40"});
        QCOMPARE(mainList->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("kvm1 kvm2"));
        QVERIFY(f.widget("comboBox_Secondary_head_ip")->isHidden());
        QVERIFY(f.widget("label_Secondary_head")->isHidden());
        QCOMPARE(f.widget<QPushButton>("pushButton_Apply_head_mode")->text(), QStringLiteral("Unpair"));
        QVERIFY(f.widget("pushButton_Unpair")
                    ->styleSheet()
                    .startsWith(QLatin1String("QPushButton{background-color: rgb(96, 144, 194)")));
        // Back in the pair view the secondary list returns, and only the single head kvm5 is
        // offered.
        f.click("pushButton_Pair");
        QVERIFY(!f.widget("comboBox_Secondary_head_ip")->isHidden());
        QCOMPARE(f.widget<QPushButton>("pushButton_Apply_head_mode")->text(), QStringLiteral("Pair"));
        QCOMPARE(items(mainList), QStringList{"kvm5 10.77.0.50"});
    }

    void unpairViewOffersThePairThePairedColumnShows()
    {
        Boards f;
        // A second secondary head carries the pair's serial id.
        f.listed({"board ip=10.77.0.14 host=kvmA type=RX serial=BRD10005",
                  "board ip=10.77.0.12 host=kvmB type=RX serial=BRD20005",
                  "board ip=10.77.0.11 host=kvmC type=RX serial=BRD20005"});
        QTRY_COMPARE(cell(*f.window, rowOf(*f.window, "10.77.0.14"), 4), QStringLiteral("10.77.0.12"));
        QCOMPARE(cell(*f.window, rowOf(*f.window, "10.77.0.12"), 4), QStringLiteral("10.77.0.14"));
        QCOMPARE(cell(*f.window, rowOf(*f.window, "10.77.0.11"), 4), QString());
        f.click("pushButton_Unpair");
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        // The unpair view offers exactly the pair the column shows, not the extra head.
        QCOMPARE(items(mainList), QStringList{"10.77.0.14 10.77.0.12"});
        mainList->setCurrentIndex(0);
        f.click("pushButton_Apply_head_mode");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        QTRY_COMPARE(f.serialsSent(), (QStringList{"10.77.0.12=BRS10012", "10.77.0.14=BRS10014"}));
    }

    void headsWithoutAnIpv4AddressAreNotPaired()
    {
        Boards f;
        f.listed({"board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040"});
        // A reply from an IPv6 address is listed like any other and offered as a head.
        f.network.inject(QHostAddress(QStringLiteral("fe80::5")), 1900, kGroup, 1900,
                         "Hostname = kvm1\nSender = RX\nSERIAL_ID = BRS10005\n");
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        auto *secondaryList = f.widget<QComboBox>("comboBox_Secondary_head_ip");
        QTRY_COMPARE(mainList->count(), 2);
        mainList->setCurrentIndex(mainList->findText("kvm1 fe80::5"));
        secondaryList->setCurrentIndex(secondaryList->findText("kvm2 10.77.0.40"));
        f.click("pushButton_Apply_head_mode");
        QTRY_COMPARE(f.texts(), QStringList{"Heads without an IPv4 address cannot be paired or unpaired"});
        QTRY_COMPARE(f.network.sentTo(1900).size(), 1); // only the search that follows
        // No serial request reached any simulated board.
        QCOMPARE(f.network.count(isSerialRequest), 0);
    }

    void pairThenUnpair()
    {
        Boards f;
        // Once, host names with a space were cut at the space.
        f.listed({"board ip=10.77.0.12 host=rack%201 type=RX serial=BRS10012",
                  "board ip=10.77.0.40 host=rack%202 type=RX serial=BRS10040"});
        auto *mainList = f.widget<QComboBox>("comboBox_Main_head_ip");
        auto *secondaryList = f.widget<QComboBox>("comboBox_Secondary_head_ip");
        QTRY_COMPARE(mainList->count(), 2);
        mainList->setCurrentIndex(mainList->findText("rack 1 10.77.0.12"));
        secondaryList->setCurrentIndex(secondaryList->findText("rack 2 10.77.0.40"));
        f.click("pushButton_Apply_head_mode");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        // The loading indicator shows while the pair is applied and the list refreshes.
        QVERIFY(f.loading());
        // Pairing gives both heads mode D with the main head's number 0012, role 1 for the main
        // head and role 2 for the secondary.
        QTRY_COMPARE(f.serialsSent(), (QStringList{"10.77.0.12=BRD10012", "10.77.0.40=BRD20012"}));
        for (const SimEvent &e : f.network.matching(isSerialRequest))
            QCOMPARE(e["to"], QStringLiteral("239.255.255.250"));

        // The search that follows lists the new serial ids and the pair.
        QTRY_COMPARE(f.network.sentTo(1900).size(), 3);
        QTRY_COMPARE(rowCount(*f.window), 2);
        // The new search shows the pair in the Paired column.
        QTRY_COMPARE(cell(*f.window, rowOf(*f.window, "10.77.0.12"), 4), QStringLiteral("10.77.0.40"));

        // Clearing here leaves serialsSent with only the unpair's changes and texts with only its
        // message.
        f.network.clearEvents();
        f.answerer->clear();
        f.click("pushButton_Unpair");
        QCOMPARE(items(mainList), QStringList{"10.77.0.12 10.77.0.40"});
        mainList->setCurrentIndex(0);
        f.click("pushButton_Apply_head_mode");
        QTRY_COMPARE(f.texts(), QStringList{"Settings were applied successfully"});
        // Unpairing gives each head back a single id built from the last part of its address.
        QTRY_COMPARE(f.serialsSent(), (QStringList{"10.77.0.12=BRS10012", "10.77.0.40=BRS10040"}));
    }

    void emptySelectionsSendNothingButSearchAgain_data()
    {
        QTest::addColumn<bool>("unpair");
        QTest::newRow("pair, no secondary") << false;
        QTest::newRow("unpair, nothing") << true;
    }

    void emptySelectionsSendNothingButSearchAgain()
    {
        QFETCH(bool, unpair);
        Boards f;
        f.listed({"board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012"});
        // For pair, a main head is chosen with no secondary; for unpair, nothing is chosen at all.
        if (unpair)
            f.click("pushButton_Unpair");
        else
            f.widget<QComboBox>("comboBox_Main_head_ip")->setCurrentIndex(0);
        f.network.clearSent();
        f.click("pushButton_Apply_head_mode");
        QTRY_COMPARE(f.texts(), QStringList{"Select device"});
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Warning);
        // Even when nothing is applied, head mode searches again, so the single TimeoutReset is
        // the only request.
        QTRY_COMPARE(f.network.sent().size(), 1);
        QCOMPARE(f.network.sent().first().data, textproto::request_TimeoutReset());
        QCOMPARE(f.network.count(isSerialRequest), 0);
    }
};

QTEST_MAIN(TestWindowBoards)
#include "test_window_boards.moc"
