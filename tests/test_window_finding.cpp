// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Finding one's way in the window: the filter above the list, the keys that
// search again, the tips on the command buttons, and the keyboard's path
// through the form.
#include <QtTest>
#include <QtWidgets>

#include "core/text/requests.h"
#include "gui/device_chooser.h"
#include "gui/device_table_actions.h"
#include "window_fixture.h"

namespace {
// Three boards for the filter tests. Their hosts differ in case ("kvm1", "kvm2", "Rack-KVM3"), so
// a case-insensitive "kvm" matches all three. Types and serials also differ (RX/TX, BRD/BTS), so a
// filter on one of those columns picks out a single row.
const char *const kBoards[]
    = {"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012", "board ip=10.77.0.11 host=kvm2 type=TX serial=BTS10011",
       "board ip=10.77.0.12 host=Rack-KVM3 type=RX serial=BRD20012"};

// The status bar's current message is empty when nothing is shown. Tests read it right after an
// action because the next message replaces it.
QString status(WindowFixture &f)
{
    return f.window->statusBar()->currentMessage();
}

// Looked up by object name on every call, so no pointer is kept across windows.
QLineEdit *filter(WindowFixture &f)
{
    return f.widget<QLineEdit>("lineEdit_Filter");
}

// The boards of kBoards, listed in "VORTELAN Devices".
bool listBoards(WindowFixture &f)
{
    // All three boards go to the fake network, but only family 1 lists them, so that family is
    // chosen before waiting.
    f.open({kBoards[0], kBoards[1], kBoards[2]});
    f.chooseFamily(1);
    // Returns false if the three rows have not appeared within 5 s, so callers can QVERIFY it
    // instead of going on with a short list.
    return QTest::qWaitFor([&] { return rowCount(*f.window) == 3; }, 5000);
}

// Where Tab takes the focus from the product selector until it comes back.
QStringList tabPath(WindowFixture &f)
{
    // The walk starts from the product selector and records its name first. The expected paths
    // therefore begin with "comboBox" and end just before focus returns to it.
    QWidget *start = f.widget("comboBox");
    start->setFocus(Qt::TabFocusReason);
    QStringList path{start->objectName()};
    // At most 60 presses: a cycle that never comes back ends with the "<never back>" marker
    // instead of looping forever.
    for (int i = 0; i < 60; ++i) {
        // The key goes to whichever widget holds the focus now, as a real Tab would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == start)
            return path;
        // Focus resting on the main window itself is recorded under a fixed marker, so that stop
        // shows plainly in a failed comparison.
        path << (now == f.window.get() ? QStringLiteral("<the window>") : now->objectName());
    }
    return path << QStringLiteral("<never back>");
}
}

class TestWindowFinding : public QObject
{
    Q_OBJECT

private slots:
    // Both rectangles are mapped into window coordinates, because the filter and the table have
    // different parents and their own geometries cannot be compared directly.
    void theFilterSitsAboveTheList()
    {
        WindowFixture f;
        f.open();
        QLineEdit *field = filter(f);
        QCOMPARE(field->accessibleName(), QStringLiteral("Filter"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Filter"));
        QVERIFY(field->isVisible());
        QTableView *table = deviceTable(*f.window);
        const QRect list(table->mapTo(f.window.get(), QPoint()), table->size());
        const QRect shown(field->mapTo(f.window.get(), QPoint()), field->size());
        // Strictly above: the filter's bottom edge must lie above the table's top edge, and the
        // filter must stay within the table's horizontal span.
        QVERIFY(shown.bottom() < list.top());
        QVERIFY(shown.left() >= list.left() && shown.right() <= list.right());
        // Over no other widget of the form but the banner it sits in.
        for (QWidget *other : f.window->findChildren<QWidget *>()) {
            // Skipped: unnamed and hidden widgets, the field itself, the containers that hold it,
            // and its own children such as the clear button. Any other named, visible widget whose
            // rectangle meets the field fails, and its name appears in the message.
            if (other->objectName().isEmpty() || !other->isVisible() || other == field || other->isAncestorOf(field)
                || field->isAncestorOf(other))
                continue;
            const QRect place(other->mapTo(f.window.get(), QPoint()), other->size());
            QVERIFY2(!place.intersects(shown), qPrintable(other->objectName()));
        }
    }

    // The clear button comes when the field first takes the focus, before
    // anything can be typed in it; the field keeps its place.
    void theFilterHasItsClearButtonOnceFocused()
    {
        WindowFixture f;
        f.open();
        QLineEdit *field = filter(f);
        // The geometry is taken before focusing, so the later comparison proves that turning on
        // the clear button neither moves nor resizes the field.
        const QRect before = field->geometry();
        f.window->activateWindow();
        // Window shortcuts such as Ctrl+F only fire in the active window, so the test waits for
        // activation before pressing the keys.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(f.window.get(), Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(field->isClearButtonEnabled());
        QCOMPARE(field->geometry(), before);
        QTest::keyClicks(field, QStringLiteral("kvm"));
        // The clear button is a child tool button of the line edit. It only appears once there is
        // text, which is why "kvm" is typed first.
        auto *clear = field->findChild<QToolButton *>();
        QVERIFY(clear);
        // QTRY is used because the button may become visible a little after the text changes.
        QTRY_VERIFY(clear->isVisible() && clear->isEnabled());
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(field->text().isEmpty());
    }

    void theFilterNarrowsTheList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a name, in another case") << "KVM2" << QStringList{"10.77.0.11"};
        QTest::newRow("part of a name") << "kvm" << QStringList{"10.77.0.10", "10.77.0.11", "10.77.0.12"};
        QTest::newRow("a type") << "tx" << QStringList{"10.77.0.11"};
        QTest::newRow("a serial id") << "brd2" << QStringList{"10.77.0.12"};
        QTest::newRow("the paired column") << "10.77.0.12" << QStringList{"10.77.0.10", "10.77.0.12"};
        QTest::newRow("an address") << ".11" << QStringList{"10.77.0.11"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }

    void theFilterNarrowsTheList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        WindowFixture f;
        QVERIFY(listBoards(f));
        QTest::keyClicks(filter(f), text);
        // Compares the visible rows in their listed order; "nothing matches" expects an empty
        // list.
        QCOMPARE(column(*f.window, 0), shown);
        filter(f)->clear();
        // Clearing the filter brings back all three rows, so filtering only hides rows and never
        // removes them from the model.
        QCOMPARE(rowCount(*f.window), 3);
    }

    void theFilterFindsUnitsByMacAndName()
    {
        WindowFixture f;
        // The units of the family shown at start; f.search lists them without choosing a family.
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Rack"});
        QVERIFY(f.search());
        // "c3-d4" finds the unit with MAC a1b2c3d4e5f6: the filter matches the MAC written with
        // dashes between byte pairs.
        QTest::keyClicks(filter(f), QStringLiteral("c3-d4"));
        QCOMPARE(column(*f.window, 0), QStringList{"10.77.0.30"});
        // setText replaces the previous text, so only "rack" filters here, case-insensitively,
        // against the name "Rack".
        filter(f)->setText(QStringLiteral("rack"));
        QCOMPARE(column(*f.window, 0), QStringList{"10.77.0.31"});
    }

    void theStatusBarSaysHowManyAreShown()
    {
        WindowFixture f;
        QVERIFY(listBoards(f));
        f.click("pushButton_Search_device");
        QTRY_VERIFY(f.window->deviceFamily().isSearching());
        QTRY_COMPARE(rowCount(*f.window), 3);
        // The listening period is ended first so that the final count message, not a searching
        // message, is the one compared.
        QVERIFY(f.endListening());
        QCOMPARE(status(f), QStringLiteral("3 devices found"));
        QTest::keyClicks(filter(f), QStringLiteral("kvm2"));
        QCOMPARE(status(f), QStringLiteral("1 of 3 devices shown"));
        // "kvm2" minus its last character is "kvm", which matches all three rows. A non-empty
        // filter still uses the "N of M shown" wording even when no row is hidden.
        QTest::keyClick(filter(f), Qt::Key_Backspace);
        QCOMPARE(status(f), QStringLiteral("3 of 3 devices shown"));
        filter(f)->clear();
        // With the field empty the message goes back to the unfiltered "found" wording.
        QCOMPARE(status(f), QStringLiteral("3 devices found"));
    }

    void ctrlFFocusesTheFilterAndEscapeClearsIt()
    {
        WindowFixture f;
        QVERIFY(listBoards(f));
        QTableView *table = deviceTable(*f.window);
        table->setFocus();
        // QKeySequence::Find is sent to the table, so the shortcut must work from the list, not
        // only from inside the field.
        QTest::keySequence(table, QKeySequence::Find);
        QCOMPARE(QApplication::focusWidget(), filter(f));
        QTest::keyClicks(filter(f), QStringLiteral("kvm1"));
        QCOMPARE(rowCount(*f.window), 1);
        // Escape inside the field clears it and restores the full list of three.
        QTest::keyClick(filter(f), Qt::Key_Escape);
        QVERIFY(filter(f)->text().isEmpty());
        QCOMPARE(rowCount(*f.window), 3);
        // Ctrl+F again selects what is there, so typing replaces it.
        filter(f)->setText(QStringLiteral("kvm2"));
        table->setFocus();
        QTest::keySequence(table, QKeySequence::Find);
        // A second Find selects the existing text, so the next keystrokes replace it rather than
        // add to it.
        QCOMPARE(filter(f)->selectedText(), QStringLiteral("kvm2"));
    }

    // A row the filter hides is no longer the chosen device: the form
    // shows nothing, and a command finds nothing to act on.
    void aHiddenRowIsNeverTheChosenDevice()
    {
        WindowFixture f;
        // The two boards have different masks, so the mask field shows which device, if any, the
        // form holds.
        f.open({"board ip=10.77.0.10 host=kvm1 mask=255.255.0.0", "board ip=10.77.0.11 host=kvm2 mask=255.0.0.0"});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 2);
        clickRow(*f.window, rowOf(*f.window, "10.77.0.10"));
        // Clicking the .10 row fills the form with that unit's mask.
        QCOMPARE(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.0.0"));
        QTest::keyClicks(filter(f), QStringLiteral("kvm2"));
        // Once the filter hides .10, the form empties and the table has no selected row.
        QVERIFY(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text().isEmpty());
        QVERIFY(deviceTable(*f.window)->selectionModel()->selectedRows().isEmpty());
        // Cleared first, so the check after Restart sees only what that click sent.
        f.network.clearSent();
        f.click("pushButton_Device_Restart");
        QTRY_COMPARE(f.texts(), QStringList{"Select device"});
        QVERIFY(f.network.sent().isEmpty());
        // Back in view, it is not chosen again by itself.
        filter(f)->clear();
        // Waits twice the chooser's keyboard selection delay, long enough for any delayed choice
        // to have fired, then checks that the form is still empty.
        QTest::qWait(2 * DeviceChooser::kKeyboardSelectMs);
        QVERIFY(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text().isEmpty());
    }

    void exportWritesTheRowsShown()
    {
        WindowFixture f;
        QVERIFY(listBoards(f));
        QTest::keyClicks(filter(f), QStringLiteral("kvm2"));
        // The temporary directory and its file are removed when the test returns.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("devices.csv"));
        // The file chooser is replaced by a lambda returning a fixed path, so exportAll writes
        // without opening a dialog.
        f.window->tableActions().setFileChooser([path] { return path; });
        f.window->tableActions().exportAll();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the row the filter leaves is written, after the header, with CRLF line ends. The
        // empty last field is kvm2's Paired column.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Device IP,Name,Type,Serial ID,Paired\r\n"
                                "10.77.0.11,kvm2,TX,BTS10011,\r\n"));
        QCOMPARE(status(f), QStringLiteral("1 device exported to %1").arg(path));
    }

    void aRowStillShownStaysChosen()
    {
        WindowFixture f;
        QVERIFY(listBoards(f));
        // .11 stays visible under the "kvm" filter, so it stays the chosen device and Restart acts
        // on it.
        clickRow(*f.window, rowOf(*f.window, "10.77.0.11"));
        QTest::keyClicks(filter(f), QStringLiteral("kvm"));
        f.network.clearSent();
        f.click("pushButton_Device_Restart");
        QTRY_COMPARE(status(f), QStringLiteral("Restart sent to kvm2 (10.77.0.11)"));
        // The first frame sent after clearSent is compared with the reboot request built for the
        // host name "kvm2".
        QCOMPARE(f.network.sent().first().data, textproto::request_Reboot("kvm2"));
    }

    void f5AndCtrlRSearchAgain_data()
    {
        // Each row gives the family index, the key sequence, and the port the search is expected
        // to send to.
        QTest::addColumn<int>("family");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("port"); // where a search asks
        QTest::newRow("Corvanta, F5") << 0 << QKeySequence(Qt::Key_F5) << 1901;
        QTest::newRow("Corvanta, Ctrl+R") << 0 << QKeySequence(Qt::CTRL | Qt::Key_R) << 1901;
        QTest::newRow("VORTELAN, F5") << 1 << QKeySequence(Qt::Key_F5) << 1900;
        QTest::newRow("TELVO/QDX, Ctrl+R") << 2 << QKeySequence(Qt::CTRL | Qt::Key_R) << 1901;
    }

    void f5AndCtrlRSearchAgain()
    {
        QFETCH(int, family);
        QFETCH(QKeySequence, keys);
        QFETCH(int, port);
        WindowFixture f;
        // One device of each kind. The final row count of 1 shows that each family lists only its
        // own kind.
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6", "board ip=10.77.0.10 host=kvm1", "probe ip=10.77.0.20"});
        f.chooseFamily(family);
        // Settling and then clearing the sent list means only the search the keys start is
        // counted.
        QVERIFY(f.settle());
        f.network.clearSent();
        QTest::keySequence(deviceTable(*f.window), keys);
        // The loading state must be on immediately after the keys, before any answer.
        QVERIFY(f.loading());
        QTRY_VERIFY(!f.network.sentTo(quint16(port)).isEmpty());
        QTRY_COMPARE(rowCount(*f.window), 1);
    }

    void noSecondSearchWhileTheButtonIsAway()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        // F5 is a window shortcut, so the window must be active for it to reach the table.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        // A 1000 ms listening period keeps the first search running while the second F5 is
        // pressed.
        f.window->setListeningWindow(QStringLiteral("corvanta"), 1000);
        QTest::keyClick(deviceTable(*f.window), Qt::Key_F5);
        QTRY_VERIFY(!f.network.sentTo(1901).isEmpty());
        // The search button is hidden while the search runs. The test ties a second F5 doing
        // nothing to that state.
        QVERIFY(f.widget("pushButton_Search_device")->isHidden());
        // Probes already sent are counted, so the 100 ms wait can show that none were added.
        const int probes = int(f.network.sentTo(1901).size());
        QTest::keyClick(deviceTable(*f.window), Qt::Key_F5);
        QTest::qWait(100);
        QCOMPARE(f.network.sentTo(1901).size(), probes);
    }

    void everyCommandButtonSaysWhatItDoes_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("Corvanta") << 0;
        QTest::newRow("VORTELAN") << 1;
        QTest::newRow("TELVO/QDX") << 2;
    }

    void everyCommandButtonSaysWhatItDoes()
    {
        QFETCH(int, family);
        WindowFixture f;
        f.open();
        f.chooseFamily(family);
        int shown = 0;
        for (QPushButton *button : f.window->findChildren<QPushButton *>()) {
            // isVisibleTo judges visibility relative to the window, so buttons hidden for this
            // family are skipped even though the window itself is shown.
            if (!button->isVisibleTo(f.window.get()))
                continue;
            ++shown;
            QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        }
        // At least five buttons must be checked, so an empty or nearly empty loop cannot pass.
        QVERIFY(shown >= 5);
        // In family 2 the Restart tooltip explains why the command is unavailable instead of
        // describing it.
        QCOMPARE(f.widget("pushButton_Device_Restart")->toolTip(),
                 family == 2 ? QStringLiteral("TELVO/QDX devices take only new addressing (Apply IP); they cannot be "
                                              "opened, restarted or reset from here.")
                             : QStringLiteral("Restarts the chosen device, or every selected device"));
    }

    void tabFollowsTheFormFromTheProductBox_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("path");
        // The stops shared by both families, followed by each family's own part of the form.
        const QStringList head{"comboBox", "lineEdit_Filter", "tableWidget_Devices", "pushButton_Search_device",
                               "pushButton_Open_Device", "pushButton_Device_Restart", "pushButton_Factory_Reset",
                               // The two address radios are one stop; the arrow keys choose.
                               "radioButton_DHCP", "lineEdit_IPv4_Address", "lineEdit_Subnet_Mask",
                               "lineEdit_Default_Gateway", "pushButton_Apply_IP"};
        // mode=static, so the address fields are enabled and take part in the Tab order.
        QTest::newRow("Corvanta") << 0 << "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static"
                                  << head + QStringList{"lineEdit_Name",
                                                        "pushButton_Apply_Name",
                                                        "comboBox_Baudrate",
                                                        "comboBox_Flow_Control",
                                                        "comboBox_Work_Mode",
                                                        "pushButton_Save_COM",
                                                        "pushButton_Apply_Credentials"};
        QTest::newRow("VORTELAN") << 1 << "board ip=10.77.0.10 host=kvm1"
                                  << head
                + QStringList{"lineEdit_Apply_HWID",        "pushButton_Apply_HWID",     "pushButton_Pair",
                              "pushButton_Unpair",          "radioButton_Reciever",      "comboBox_Main_head_ip",
                              "comboBox_Secondary_head_ip", "pushButton_Apply_head_mode"};
    }

    void tabFollowsTheFormFromTheProductBox()
    {
        QFETCH(int, family);
        QFETCH(QString, device);
        QFETCH(QStringList, path);
        WindowFixture f;
        f.open({device});
        f.chooseFamily(family);
        // Only family 0 needs an explicit search to list its unit; the others list it once the
        // family is chosen.
        if (family == 0)
            QVERIFY(f.search());
        QTRY_COMPARE(rowCount(*f.window), 1);
        clickRow(*f.window, 0);
        QVERIFY(f.settle());
        // The main window must not take Tab focus itself, or the cycle would stop on it instead of
        // returning to the selector.
        QVERIFY(!(f.window->focusPolicy() & Qt::TabFocus));
        QCOMPARE(tabPath(f), path);
    }

    void theListShowsWhereTheFocusIs()
    {
        WindowFixture f;
        f.open();
        QTableView *table = deviceTable(*f.window);
        // The form's border, and a dark one while the list has the focus.
        QVERIFY(
            table->styleSheet().startsWith(QLatin1String("QTableView\n{\n\tborder: 3px solid rgb(96, 144, 194);\n}")));
        // Two rules in one style sheet: the normal border colour, and a black border while the
        // table has focus.
        QVERIFY(
            table->styleSheet().contains(QLatin1String("QTableView:focus\n{\n\tborder: 3px solid rgb(0, 0, 0);\n}")));
        // With tab key navigation off, Tab leaves the table instead of moving between its cells,
        // as the Tab path tests expect.
        QVERIFY(!table->tabKeyNavigation());
    }

    void theRowTheArrowsRestOnIsSelectedAndHighlighted()
    {
        WindowFixture f;
        // Three boards with different masks, so the mask field shows which row the form follows.
        f.open({"board ip=10.77.0.10 host=kvm1 mask=255.255.0.0", "board ip=10.77.0.11 host=kvm2 mask=255.0.0.0",
                "board ip=10.77.0.12 host=kvm3 mask=255.255.255.0"});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 3);
        QTableView *table = deviceTable(*f.window);
        clickRow(*f.window, 0);
        // Down from row 0 lands on row 1, whose mask is 255.0.0.0.
        QTest::keyClick(table, Qt::Key_Down);
        QTRY_COMPARE(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text(), QStringLiteral("255.0.0.0"));
        // Exactly one row is selected, and it is also the current index, so selection follows the
        // arrow.
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), 1);
        QCOMPARE(table->currentIndex().row(), 1);
        // Highlighted as brightly when a button takes the focus.
        f.widget("pushButton_Device_Restart")->setFocus();
        // The inactive Highlight and HighlightedText colours must equal the active ones, so the
        // chosen row looks the same when the list loses focus.
        const QPalette colours = table->palette();
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::HighlightedText),
                 colours.color(QPalette::Active, QPalette::HighlightedText));
    }
};

QTEST_MAIN(TestWindowFinding)
#include "test_window_finding.moc"
