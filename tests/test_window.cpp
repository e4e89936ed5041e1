// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The window as a user first meets it: its state at start, the status bar
// under the form, the report boxes, keyboard use, and copying the list.
#include <QtTest>
#include <QtWidgets>

#include "gui/device_table_actions.h"
#include "gui/message_box.h"
#include "window_fixture.h"

namespace {
// These controls act on a chosen device. The window starts with every one of them disabled, and
// formEnable turns them all on so a test can press them with nothing chosen.
const char *const kCommandControls[] = {"pushButton_Apply_IP",          "pushButton_Apply_Name",
                                        "pushButton_Apply_Credentials", "pushButton_Device_Restart",
                                        "pushButton_Open_Device",       "pushButton_Factory_Reset",
                                        "pushButton_Save_COM",          "radioButton_DHCP",
                                        "radioButton_Static",           "lineEdit_Name",
                                        "lineEdit_IPv4_Address",        "lineEdit_Subnet_Mask",
                                        "lineEdit_Default_Gateway"};
// kvm1 and kvm2 share the number 0012 in mode D with roles 1 and 2, so each is listed as the
// other's pair. kvm3 is a transmitter with no partner, so its Paired cell stays empty.
const char *const kBoards[]
    = {"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012", "board ip=10.77.0.9 host=kvm2 type=RX serial=BRD20012",
       "board ip=10.77.0.11 host=kvm3 type=TX serial=BTS10011"};
}

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsQuietAndReady()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30", kBoards[0]});
        NIVO_Darura &window = *f.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("NIVO Darura"));
        // The window's icon and the banner's logo are the images the program
        // carries.
        QCOMPARE(window.windowIcon().availableSizes(), (QList<QSize>{QSize(225, 225)}));
        QCOMPARE(f.widget<QLabel>("label_8")->pixmap().size(), QSize(260, 67));
        // A click on the background takes the focus; Tab passes the window by.
        QCOMPARE(window.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(window.family(), QStringLiteral("corvanta"));
        // At start only Search is usable: each device command waits for a chosen row, and the HWID
        // and head-mode frames are hidden.
        QVERIFY(f.widget("pushButton_Search_device")->isEnabled());
        for (const char *name : kCommandControls)
            QVERIFY2(!f.widget(name)->isEnabled(), name);
        for (const char *name : {"label_Loading", "frame_HWID", "frame_Head_mode"})
            QVERIFY2(f.widget(name)->isHidden(), name);
        for (const char *name : {"frame_App_name", "frame_Options", "frame_Update_credentials"})
            QVERIFY2(!f.widget(name)->isHidden(), name);
        QTableView *table = deviceTable(window);
        QVERIFY(table->isSortingEnabled());
        QCOMPARE(headerLabels(window), (QStringList{"Device IP", "Device Name", "MAC"}));
        // The first column stretches with the window, and row heights stay fixed.
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // Pair carries the highlighted background at start, the same look Unpair takes when its
        // view is active, so the pair view is the one shown first.
        QCOMPARE(f.widget("pushButton_Pair")->styleSheet().contains(QLatin1String("rgb(96, 144, 194); border")), true);
        // Starting the window sends nothing and holds no port.
        QTest::qWait(100);
        QVERIFY(f.network.sent().isEmpty());
        // The sum is zero only if none of ports 1888, 1900 and 1905 is held before any search.
        QCOMPARE(f.network.boundOn(1888) + f.network.boundOn(1900) + f.network.boundOn(1905), 0);
    }

    // A widget a test asks for that is not there fails that test, in every
    // build, and the test runs on without a null pointer.
    void aMissingWidgetFailsTheTest()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("NIVO_Darura"));
        QEXPECT_FAIL("", "no widget of that name", Continue);
        QLineEdit *missing = child<QLineEdit>(window, "lineEdit_Nowhere");
        QVERIFY(missing);
        QVERIFY(missing->isHidden());
        missing->setText(QStringLiteral("x"));
    }

    void statusBarAddsToTheFormsHeight()
    {
        WindowFixture f;
        f.open();
        NIVO_Darura &window = *f.window;
        QVERIFY(window.statusBar()->isVisible());
        QCOMPARE(window.width(), 770);
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("centralwidget"));
        // The central widget keeps the form's height of 891, and the status bar is added below it,
        // so a 30-pixel status bar makes the window 921 high.
        QCOMPARE(window.centralWidget()->height(), 891);
        QCOMPARE(window.height(), 891 + window.statusBar()->height());
    }

    void reportBoxes_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << int(QMessageBox::Information);
        QTest::newRow("warning") << int(QMessageBox::Warning);
    }

    // Two boxes are posted back to back, and ModalAnswerer closes each as it appears. Seeing both,
    // with "second" last, shows that the second waits for the first instead of opening over it.
    void reportBoxes()
    {
        QFETCH(int, icon);
        QWidget owner;
        ModalAnswerer answerer;
        messages::showMessage(&owner, QStringLiteral("Settings were applied successfully"), QMessageBox::Icon(icon));
        messages::showMessage(&owner, QStringLiteral("second"), QMessageBox::Icon(icon));
        QTRY_COMPARE(answerer.seen().size(), 2);
        const ModalAnswerer::Seen &box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Information"));
        QCOMPARE(box.text, QStringLiteral("Settings were applied successfully"));
        QCOMPARE(int(box.icon), icon);
        // A single button means a report box asks nothing; it only needs closing.
        QCOMPARE(box.buttonCount, 1);
        QCOMPARE(box.fontFamily, QStringLiteral("Segoe UI"));
        QCOMPARE(box.fontPointSize, 12);
        // In the order they were posted, one at a time.
        QCOMPARE(answerer.texts().last(), QStringLiteral("second"));
    }

    // showMessage returns at once. The callback runs only when the box is closed, which here
    // happens once an answerer exists and QTRY_VERIFY lets the event loop run.
    void boxesDoNotBlockTheCaller()
    {
        QWidget owner;
        bool returned = false;
        bool closed = false;
        {
            // The scope ends before any answerer exists, so a box that blocked would never let
            // returned become true.
            messages::showMessage(&owner, QStringLiteral("x"), QMessageBox::Warning, [&] { closed = true; });
            returned = true;
        }
        QVERIFY(returned);
        QVERIFY(!closed);
        ModalAnswerer answerer;
        QTRY_VERIFY(closed);
    }

    void radiosActOnTheirCheckedState()
    {
        WindowFixture f;
        f.open();
        auto *dhcp = f.widget<QRadioButton>("radioButton_DHCP");
        auto *fixed = f.widget<QRadioButton>("radioButton_Static");
        dhcp->setEnabled(true);
        fixed->setEnabled(true);
        // As an arrow key or an assistive technology would: no click.
        fixed->setChecked(true);
        // Checking Static enables the address fields through the checked state alone, without any
        // clicked signal.
        QVERIFY(f.widget("lineEdit_IPv4_Address")->isEnabled());
        dhcp->setFocus();
        QTest::keyClick(fixed, Qt::Key_Up);
        // An auto-exclusive radio cannot be unchecked by toggle(), so DHCP ends up checked whether
        // or not the Up key had already moved the check to it.
        dhcp->toggle();
        QVERIFY(dhcp->isChecked());
        QVERIFY(!fixed->isChecked());
        // Leaving Static disables the address and gateway fields again.
        QVERIFY(!f.widget("lineEdit_IPv4_Address")->isEnabled());
        QVERIFY(!f.widget("lineEdit_Default_Gateway")->isEnabled());
    }

    void enterInAFieldPressesItsApplyButton_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // With nothing chosen, each Apply says so: proof it was pressed.
        QTest::newRow("address") << "lineEdit_IPv4_Address"
                                 << "Select device";
        QTest::newRow("gateway") << "lineEdit_Default_Gateway"
                                 << "Select device";
        QTest::newRow("name") << "lineEdit_Name"
                              << "Select device";
    }

    void enterInAFieldPressesItsApplyButton()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        WindowFixture f;
        f.open();
        // The command controls start disabled, and a disabled Apply button cannot be pressed by
        // Enter.
        formEnable(f);
        auto *edit = f.window->findChild<QLineEdit *>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_COMPARE(f.texts(), QStringList{message});
    }

    void everyButtonShowsItsFocus()
    {
        WindowFixture f;
        f.open();
        const QList<QPushButton *> buttons = f.window->findChildren<QPushButton *>();
        // Twelve push buttons are expected. A button added to the form needs its own :focus rule,
        // and this count changes with it.
        QCOMPARE(buttons.size(), 12);
        for (QPushButton *button : buttons)
            QVERIFY2(button->styleSheet().contains(QLatin1String("QPushButton:focus")),
                     qPrintable(button->objectName()));
    }

    // The buttons a family has no use for look so: the disabled look differs
    // from the enabled one, which stays as the form draws it.
    void disabledButtonsLookDisabled()
    {
        WindowFixture f;
        f.open();
        // Family 2 disables these three buttons.
        f.chooseFamily(2);
        for (const char *name : {"pushButton_Open_Device", "pushButton_Device_Restart", "pushButton_Factory_Reset"}) {
            auto *button = f.widget<QPushButton>(name);
            QVERIFY2(!button->isEnabled(), name);
            const QImage disabled = button->grab().toImage();
            button->setEnabled(true);
            const QImage enabled = button->grab().toImage();
            // The two images must differ, so a disabled button does not look pressable.
            QVERIFY2(disabled != enabled, name);
            // The form's own rules, untouched, draw the enabled button.
            QString formSheet = button->styleSheet();
            // The disabled rule is appended after a blank line. Cutting the sheet there leaves
            // only the form's own rules, which must still end with a closing brace.
            formSheet.truncate(formSheet.indexOf(QLatin1String("\n\nQPushButton:disabled")));
            QVERIFY2(formSheet.endsWith(QLatin1String("}")), name);
            // A twin with only those rules and the same text, font and geometry must draw exactly
            // like the real button when enabled, so the appended rule changes nothing but the
            // disabled look.
            QPushButton twin(button->text(), button->parentWidget());
            twin.setStyleSheet(formSheet);
            twin.setFont(button->font());
            twin.setGeometry(button->geometry());
            twin.show();
            QCOMPARE(twin.grab().toImage(), enabled);
            // Disabled again so the next button, and any later check, sees the family's own state.
            button->setEnabled(false);
        }
    }

    // Ctrl+C copies the selected rows wherever the focus is in the window,
    // but a text field with text selected copies that text.
    void copyWherever_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("list") << "tableWidget_Devices";
        QTest::newRow("product selector") << "comboBox";
        QTest::newRow("button") << "pushButton_Search_device";
        QTest::newRow("field, nothing selected") << "lineEdit_Filter";
    }

    void copyWherever()
    {
        QFETCH(QString, focus);
        WindowFixture f;
        f.open({kBoards[0], kBoards[1]});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 2);
        deviceTable(*f.window)->selectRow(0);
        // The clipboard is cleared first, so text left by an earlier test cannot satisfy the
        // comparison.
        QApplication::clipboard()->clear();
        QWidget *focused = f.widget(qPrintable(focus));
        focused->setFocus();
        QTest::keySequence(focused, QKeySequence::Copy);
        // The copy is a header line plus one tab-separated line for each selected row, and the
        // Paired column holds the partner's address.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Device IP\tName\tType\tSerial ID\tPaired\n"
                                "10.77.0.9\tkvm2\tRX\tBRD20012\t10.77.0.10\n"));
    }

    void aSelectedTextIsCopiedAsItIs()
    {
        WindowFixture f;
        f.open({kBoards[0]});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 1);
        deviceTable(*f.window)->selectRow(0);
        auto *field = f.widget<QLineEdit>("lineEdit_Filter");
        field->setText(QStringLiteral("kvm"));
        field->setFocus();
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Copy);
        // A field with selected text copies that text, not the selected row.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kvm"));
    }

    void copyTwoRowsWithTheirHeader()
    {
        WindowFixture f;
        f.open({kBoards[0], kBoards[1], kBoards[2]});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 3);
        QTableView *table = deviceTable(*f.window);
        table->selectRow(0);
        table->selectionModel()->select(table->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->setFocus();
        QTest::keySequence(table, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Device IP\tName\tType\tSerial ID\tPaired\n"
                                "10.77.0.9\tkvm2\tRX\tBRD20012\t10.77.0.10\n"
                                "10.77.0.11\tkvm3\tTX\tBTS10011\t\n"));
    }

    void contextMenuCopiesAndExports()
    {
        WindowFixture f;
        f.open({kBoards[0], kBoards[1]});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 2);
        QTableView *table = deviceTable(*f.window);
        table->selectRow(1);
        // Emitting the signal opens the menu as a right-click would, with no real pointer needed.
        emit table->customContextMenuRequested(QPoint(5, 5));
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = table->findChild<QMenu *>()) && menu->isVisible());
        QStringList actions;
        for (QAction *action : menu->actions())
            actions << action->text();
        QCOMPARE(actions, (QStringList{"Copy", "Export…"}));
        menu->actions().first()->trigger();
        // Copy takes only the selected row: the header line and one row make two newlines.
        QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 2);
        menu->close();

        // Export writes every listed row, not just the selected one, as comma-separated lines
        // ending in CRLF, in the list's sorted order.
        QCOMPARE(exported(f),
                 QStringLiteral("Device IP,Name,Type,Serial ID,Paired\r\n"
                                "10.77.0.9,kvm2,RX,BRD20012,10.77.0.10\r\n"
                                "10.77.0.10,kvm1,RX,BRD10012,10.77.0.9\r\n"));
        // The status line says how many rows went where.
        QVERIFY(f.window->statusBar()->currentMessage().startsWith(QLatin1String("2 devices exported to /")));
        QVERIFY(f.window->statusBar()->currentMessage().endsWith(QLatin1String("/devices.csv")));
    }

    // A board that names itself "+cmd|..." must not run in a spreadsheet.
    void copiedAndExportedFormulasStayText()
    {
        WindowFixture f;
        // The fake reply turns %20 into a space, so the name holds "/c calc".
        f.open({"board ip=10.77.0.10 host=+cmd|'/c%20calc'!A1 type=RX serial=@SUM(1)"});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 1);
        QTableView *table = deviceTable(*f.window);
        table->selectRow(0);
        table->setFocus();
        QTest::keySequence(table, QKeySequence::Copy);
        // A cell starting with + or @ gains a leading apostrophe in both the copy and the export,
        // while the address and type cells stay as they are.
        QCOMPARE(QApplication::clipboard()->text().section(QLatin1Char('\n'), 1, 1),
                 QStringLiteral("10.77.0.10\t'+cmd|'/c calc'!A1\tRX\t'@SUM(1)\t"));

        QCOMPARE(exported(f).section(QLatin1String("\r\n"), 1, 1),
                 QStringLiteral("10.77.0.10,'+cmd|'/c calc'!A1,RX,'@SUM(1),"));
    }

private:
    // What "Export…" writes, as text.
    static QString exported(WindowFixture &f)
    {
        // The directory and the file in it are removed when this function returns, after the text
        // has been read.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("devices.csv"));
        // The file chooser is replaced, so no dialog opens and the export goes straight to the
        // temporary path.
        f.window->tableActions().setFileChooser([path] { return path; });
        f.window->tableActions().exportAll();
        QFile file(path);
        // A file that was never written comes back as "<not written>", which makes the caller's
        // comparison fail with a readable value.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<not written>");
    }

    static void formEnable(WindowFixture &f)
    {
        // The window starts these controls disabled, so tests that press them with nothing chosen
        // need them enabled by hand.
        for (const char *name : kCommandControls)
            f.widget(name)->setEnabled(true);
    }
};

QTEST_MAIN(TestWindow)
#include "test_window.moc"
