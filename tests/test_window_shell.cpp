// The main window as constructed, its helpers and the shared checks. Nothing
// here sends: the window opens no socket until the product selector moves.
#include <QtTest>
#include <QtWidgets>

#include "app/ipv4_text.h"
#include "app/message_box.h"
#include "app/nivo_darura.h"
#include "app/selection_state.h"
#include "modal_answerer.h"

namespace {
// Warning texts collected while recordWarnings is installed; everyNamedSlotConnects clears it
// before each capture.
QStringList g_warnings;
// Handler that was active before recordWarnings took over; it gets every message forwarded and is
// put back once the capture ends.
QtMessageHandler g_previous = nullptr;

// Records only QtWarningMsg texts, then passes every message of any type to the previous handler,
// so the usual test output still appears.
void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
    if (g_previous)
        g_previous(type, context, message);
}

// Exact style sheet of an active button; it is compared as a string, so any change of spacing or
// colour order fails the checks that use it.
const char *const kActive = "background-color: rgb(96, 144, 194); border: 2.5px solid rgb(189,189,189); "
                            "border-radius: 10px; color: rgb(0, 0, 0);";
// Same sheet as kActive with the two colours swapped between background and border.
const char *const kInactive = "background-color: rgb(189,189,189); border: 2.5px solid rgb(96, 144, 194); "
                              "border-radius: 10px; color: rgb(0, 0, 0);";
}

// QTest runs each private slot as a test function and calls init before each one. child looks a
// widget up by object name and returns nullptr when none has it; with T left at QWidget only
// widget-level state can be checked.
class TestWindowShell : public QObject
{
    Q_OBJECT

    template <typename T = QWidget>
    static T *child(QWidget &window, const char *name) { return window.findChild<T *>(QLatin1String(name)); }

private slots:
    // The three selection values live outside the window, so they are reset before every test
    // function to keep one test's values from reaching the next.
    void init()
    {
        setIpModeFlag(QString());
        setSelectedDeviceIp(QString());
        setSelectedBoardHostname(QString());
    }

    // Checks the window right after construction: product mode 0, no board socket, no probe reply
    // socket, no hex session, pair mode 'S' and no head type.
    void constructionState()
    {
        NIVO_Darura window;
        QCOMPARE(window.windowTitle(), QStringLiteral("NIVO Darura"));
        QVERIFY(!window.windowIcon().isNull());
        QCOMPARE(window.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(window.productModeValue(), 0);
        QVERIFY(!window.currentBoardSocket());
        QVERIFY(!window.currentProbeReplySocket());
        QVERIFY(!window.currentHexSession());
        QCOMPARE(window.currentPairMode(), QChar('S'));
        QVERIFY(window.currentHeadType().isEmpty());

        // Search is the only command enabled at the start; every other command button, both
        // addressing radios and all the address fields start disabled.
        QVERIFY(child(window, "pushButton_Search_device")->isEnabled());
        for (const char *name : {"pushButton_Apply_IP", "pushButton_Apply_Name", "pushButton_Apply_Credentials",
                                 "pushButton_Device_Restart", "pushButton_Open_Device", "pushButton_Factory_Reset",
                                 "pushButton_Save_COM", "radioButton_DHCP", "radioButton_Static", "lineEdit_Name",
                                 "lineEdit_IPv4_Address", "lineEdit_Subnet_Mask", "lineEdit_Default_Gateway"})
            QVERIFY2(!child(window, name)->isEnabled(), name);
        // The loading label and the HWID and head mode frames start hidden, while the name,
        // options and credentials frames start shown.
        for (const char *name : {"label_Loading", "frame_HWID", "frame_Head_mode"})
            QVERIFY2(child(window, name)->isHidden(), name);
        for (const char *name : {"frame_App_name", "frame_Options", "frame_Update_credentials"})
            QVERIFY2(!child(window, name)->isHidden(), name);

        auto *table = child<QTableWidget>(window, "tableWidget_Devices");
        QVERIFY(table->isSortingEnabled());
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        // The Pair button starts with exactly the active style.
        QCOMPARE(child(window, "pushButton_Pair")->styleSheet(), QString::fromLatin1(kActive));
    }

    void deviceIpHeaderBeforeAnyReset()
    {
        // The form's three columns: the "Device IP" handler sorts by the last
        // one, "MAC".
        NIVO_Darura window;
        auto *table = child<QTableWidget>(window, "tableWidget_Devices");
        // The first click on "Device IP" puts the sort indicator on column 2, ascending.
        emit table->horizontalHeader()->sectionClicked(0);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 2);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        emit table->horizontalHeader()->sectionClicked(1);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), 2); // only "Device IP" has a handler of ours
        // A second click on the same header flips the order to descending, so the handler toggles
        // the order rather than always sorting ascending.
        emit table->horizontalHeader()->sectionClicked(0);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // Lists the slots that NIVO_Darura itself declares, in declaration order; adding, removing,
    // renaming or reordering any slot in the class makes this test fail.
    void slotTable()
    {
        const QStringList expected{
            "hide_loading_label()", "on_pushButton_Search_device_clicked()", "on_pushButton_Apply_IP_clicked()",
            "on_tableWidget_Devices_cellClicked(int,int)", "on_radioButton_DHCP_clicked()",
            "on_radioButton_Static_clicked()", "search_devices()", "on_pushButton_Open_Device_clicked()",
            "on_pushButton_Device_Restart_clicked()", "on_pushButton_Factory_Reset_clicked()",
            "on_pushButton_Apply_Name_clicked()", "on_pushButton_Save_COM_clicked()",
            "on_pushButton_Apply_Credentials_clicked()", "on_comboBox_currentIndexChanged(int)",
            "onReadyReadVortelanData()", "onReadyReadQuendrixData()", "on_pushButton_Apply_HWID_clicked()",
            "on_pushButton_Apply_head_mode_clicked()", "update_Head_mode_comboboxes()",
            "update_Secondary_head_mode_combobox()", "on_pushButton_Pair_clicked()", "on_pushButton_Unpair_clicked()"};
        const QMetaObject &meta = NIVO_Darura::staticMetaObject;
        QStringList declared;
        // Starting at methodOffset skips the methods inherited from the Qt base classes, and only
        // slots are kept, so signals and other methods are ignored.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Slot)
                declared << QString::fromLatin1(meta.method(i).methodSignature());
        }
        QCOMPARE(declared, expected);
        QCOMPARE(QString::fromLatin1(meta.className()), QStringLiteral("NIVO_Darura"));
    }

    // Qt's by-name auto-connection warns "No matching signal" for an on_<object>_<signal> slot
    // whose object or signal does not exist; any such warning during the window's life fails this
    // test.
    void everyNamedSlotConnects()
    {
        g_warnings.clear();
        // The handler goes in before the window exists because the connection warnings are raised
        // while it is constructed.
        g_previous = qInstallMessageHandler(recordWarnings);
        {
            // The inner scope destroys the window while the capturing handler is still installed.
            NIVO_Darura window;
        }
        // The original handler is restored before any check, so a failure is reported through the
        // normal output.
        qInstallMessageHandler(g_previous);
        for (const QString &warning : qAsConst(g_warnings))
            QVERIFY2(!warning.contains(QLatin1String("No matching signal")), qPrintable(warning));
    }

    // "00" and "80" are the flags the DHCP and Static radios store; an empty flag acts like
    // static, enabling the address fields.
    void setControlsEnabled_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("addressFieldsFollow");
        QTest::newRow("DHCP") << "00" << false;
        QTest::newRow("static") << "80" << true;
        QTest::newRow("unknown") << "" << true;
    }

    void setControlsEnabled()
    {
        QFETCH(QString, flag);
        QFETCH(bool, addressFieldsFollow);
        NIVO_Darura window;
        // The flag is set after construction but before enabling, since setControlsEnabled reads
        // it at that moment.
        setIpModeFlag(flag);
        window.setControlsEnabled(true);
        for (const char *name : {"pushButton_Search_device", "pushButton_Apply_IP", "pushButton_Apply_Name",
                                 "pushButton_Apply_Credentials", "pushButton_Device_Restart",
                                 "pushButton_Open_Device", "pushButton_Factory_Reset", "pushButton_Save_COM",
                                 "radioButton_DHCP", "radioButton_Static", "lineEdit_Name"})
            QVERIFY2(child(window, name)->isEnabled(), name);
        // The three address fields are enabled only when the flag is not "00".
        for (const char *name : {"lineEdit_IPv4_Address", "lineEdit_Subnet_Mask", "lineEdit_Default_Gateway"})
            QCOMPARE(child(window, name)->isEnabled(), addressFieldsFollow);
        // Disabling turns off every control whatever the flag is, the Search button included.
        window.setControlsEnabled(false);
        QVERIFY(!child(window, "pushButton_Apply_IP")->isEnabled());
        QVERIFY(!child(window, "pushButton_Search_device")->isEnabled());
    }

    void addressViews()
    {
        NIVO_Darura window;
        // With the flag empty after init, this enables the address fields, so the check below
        // shows that showDhcpView disables them itself.
        window.setControlsEnabled(true);
        window.showDhcpView();
        QVERIFY(child<QRadioButton>(window, "radioButton_DHCP")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "radioButton_Static")->isChecked());
        QVERIFY(!child(window, "lineEdit_IPv4_Address")->isEnabled());
        window.showStaticView();
        QVERIFY(!child<QRadioButton>(window, "radioButton_DHCP")->isChecked());
        QVERIFY(child<QRadioButton>(window, "radioButton_Static")->isChecked());
        QVERIFY(child(window, "lineEdit_Default_Gateway")->isEnabled());
        child<QLineEdit>(window, "lineEdit_IPv4_Address")->setText("10.0.0.1");
        // clearIpSettings leaves neither radio checked and empties the address text.
        window.clearIpSettings();
        QVERIFY(!child<QRadioButton>(window, "radioButton_DHCP")->isChecked());
        QVERIFY(!child<QRadioButton>(window, "radioButton_Static")->isChecked());
        QVERIFY(child<QLineEdit>(window, "lineEdit_IPv4_Address")->text().isEmpty());
    }

    // setButtonActiveStyle is static and works on any button, not only the window's own.
    void buttonStyles()
    {
        QPushButton button;
        NIVO_Darura::setButtonActiveStyle(&button, true);
        QCOMPARE(button.styleSheet(), QString::fromLatin1(kActive));
        NIVO_Darura::setButtonActiveStyle(&button, false);
        QCOMPARE(button.styleSheet(), QString::fromLatin1(kInactive));
    }

    // findItemByText returns the first item in the given column whose text matches exactly, and
    // null when nothing matches.
    void findItemByText()
    {
        QTableWidget table(0, 2);
        // With no rows the lookup returns null rather than failing.
        QVERIFY(!NIVO_Darura::findItemByText(&table, 0, "a"));
        table.setRowCount(4);
        table.setItem(0, 1, new QTableWidgetItem("x"));
        table.setItem(1, 0, new QTableWidgetItem(""));
        table.setItem(2, 0, new QTableWidgetItem("10.0.0.1"));
        table.setItem(3, 0, new QTableWidgetItem("10.0.0.1"));
        // Rows 2 and 3 hold the same text; the earlier row wins, and row 0, which has no item in
        // column 0, is skipped.
        QCOMPARE(NIVO_Darura::findItemByText(&table, 0, "10.0.0.1"), table.item(2, 0));
        QVERIFY(!NIVO_Darura::findItemByText(&table, 0, "10.0.0.10"));
        // An empty search text finds nothing, even though row 1 holds an empty cell.
        QVERIFY(!NIVO_Darura::findItemByText(&table, 0, ""));
        // "x" sits in column 1, so cells outside the searched column are never compared.
        QVERIFY(!NIVO_Darura::findItemByText(&table, 0, "X"));
    }

    void showMessage_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << int(QMessageBox::Information);
        QTest::newRow("warning") << int(QMessageBox::Warning);
    }

    void showMessage()
    {
        QFETCH(int, icon);
        // The answerer collects the message boxes shown while it exists; seen() lists them in
        // order.
        ModalAnswerer answerer;
        ::showMessage(QStringLiteral("Settings were applied successfully"), QMessageBox::Icon(icon));
        QCOMPARE(answerer.seen().size(), 1);
        const ModalAnswerer::Seen &box = answerer.seen().first();
        // The title stays "Information" for both the information and the warning icon.
        QCOMPARE(box.title, QStringLiteral("Information"));
        QCOMPARE(box.text, QStringLiteral("Settings were applied successfully"));
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.buttonCount, 1);
        // Every box uses Segoe UI at 12 points and carries a single button.
        QCOMPARE(box.fontFamily, QStringLiteral("Segoe UI"));
        QCOMPARE(box.fontPointSize, 12);
    }

    // clearSelectionState empties the selected device IP and board hostname but keeps the IP mode
    // flag.
    void selectionState()
    {
        NIVO_Darura window;
        setSelectedDeviceIp("10.0.0.7");
        setSelectedBoardHostname("kvm1");
        setIpModeFlag("80");
        window.clearSelectionState();
        QVERIFY(selectedDeviceIp().isEmpty());
        QVERIFY(selectedBoardHostname().isEmpty());
        QCOMPARE(ipModeFlag(), QStringLiteral("80"));
    }

    // Only the shape is checked: exactly four dot-separated groups of one to three ASCII digits,
    // with no range check and no surrounding whitespace.
    void isValidIpv4Text_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QByteArray("192.168.1.10") << true;
        QTest::newRow("no range check") << QByteArray("999.999.999.999") << true;
        QTest::newRow("single digits") << QByteArray("1.2.3.4") << true;
        QTest::newRow("three parts") << QByteArray("1.2.3") << false;
        QTest::newRow("five parts") << QByteArray("1.2.3.4.5") << false;
        QTest::newRow("leading space") << QByteArray(" 1.2.3.4") << false;
        QTest::newRow("trailing space") << QByteArray("1.2.3.4 ") << false;
        QTest::newRow("trailing newline") << QByteArray("1.2.3.4\n") << false;
        QTest::newRow("four digits") << QByteArray("1234.1.1.1") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("empty group") << QByteArray("1..3.4") << false;
        QTest::newRow("letters") << QByteArray("a.b.c.d") << false;
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("1.2.3.\u0664").toUtf8() << false;
    }

    void isValidIpv4Text()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        // The check takes bytes, so callers convert their text first, as applyTextIpSettings does
        // with toUtf8.
        QCOMPARE(::isValidIpv4Text(text), valid);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the test class; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWindowShell)
#include "test_window_shell.moc"
