// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The main window's form: every widget under its name, with its texts,
// fonts, sizes, styles and images.
#include <QtTest>
#include <QtWidgets>

#include "gui/message_box.h"
#include "ui_nivo_darura.h"

namespace {
const char *const kButtonStyle =
    "QPushButton{\nbackground-color: rgb(189,189,189);\nborder: 2.5px solid rgb(96, 144, 194);\n"
    "border-radius: 10px;\ncolor: rgb(0, 0, 0);\n}\n\nQPushButton:hover { \nbackground-color: rgb(96, 144, 194); \n"
    "border: 2.5px solid rgb(189,189,189);\nborder-radius: 10px;\n}\n\nQPushButton:pressed { \n"
    "background-color: rgb(189,189,189);\nborder: 2.5px solid rgb(96, 144, 194);\nborder-radius: 10px;\n"
    "color: rgb(0, 0, 0);\n}\n\nQPushButton:focus {\nborder: 2.5px solid rgb(0, 0, 0);\n}";
const char *const kBlack = "color: rgb(0, 0, 0);";
}

class TestMainForm : public QObject
{
    Q_OBJECT

private:
    QMainWindow window;
    Ui::NIVO_Darura ui;

    template <typename T = QWidget>
    T *find(const QString &name) { return window.findChild<T *>(name); }

private slots:
    void initTestCase()
    {
        ensureResources();
        ui.setupUi(&window);
    }

    void widgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointSize"); // -1: the application font
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("maximum");

        const QSize unbounded(16777215, 16777215);
        const QSize fixed90(90, 24);
        auto row = [&](const char *name, const char *cls, const char *text, int pt,
                       QSize min = QSize(0, 0), QSize max = QSize(16777215, 16777215)) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                                << QString::fromUtf8(text) << pt << min << max;
        };
        row("pushButton_Search_device", "QPushButton", "Search Device", -1, fixed90, fixed90);
        row("pushButton_Open_Device", "QPushButton", "Open Device", -1, fixed90, fixed90);
        row("pushButton_Device_Restart", "QPushButton", "Restart Web UI", -1, QSize(110, 24), QSize(110, 24));
        row("pushButton_Factory_Reset", "QPushButton", "Factory Reset", -1, fixed90, fixed90);
        row("pushButton_Apply_IP", "QPushButton", "Apply IP", -1, fixed90, fixed90);
        row("pushButton_Apply_Name", "QPushButton", "Apply Name", -1, fixed90, fixed90);
        row("pushButton_Save_COM", "QPushButton", "Save COM", -1, fixed90, fixed90);
        row("pushButton_Apply_HWID", "QPushButton", "Apply HWID", -1, fixed90, unbounded);
        row("pushButton_Apply_Credentials", "QPushButton", "Update \nAccess Credentials", -1, QSize(148, 24), QSize(148, 54));
        row("pushButton_Apply_head_mode", "QPushButton", "Pair", -1, QSize(51, 24), unbounded);
        row("pushButton_Pair", "QPushButton", "Pair Mode", -1);
        row("pushButton_Unpair", "QPushButton", "Unpair Mode", -1);
        row("label_Loading", "QLabel", "Loading...", 13, QSize(0, 24), QSize(16777215, 16000));
        row("label", "QLabel", "IP Settings", 13);
        row("label_3", "QLabel", "IP Allocation:", 11);
        row("radioButton_DHCP", "QRadioButton", "DHCP", 11);
        row("radioButton_Static", "QRadioButton", "Static", 11);
        row("label_IPv4_Address", "QLabel", "IPv4 Address:", 11);
        row("label_Subnet_Mask", "QLabel", "Subnet Mask:", 11);
        row("label_Default_Gateway", "QLabel", "Default Gateway:", 11);
        row("lineEdit_IPv4_Address", "QLineEdit", "", 11);
        row("lineEdit_Subnet_Mask", "QLineEdit", "", 11);
        row("lineEdit_Default_Gateway", "QLineEdit", "", 11);
        row("label_9", "QLabel", "HWID:", 11);
        row("lineEdit_Apply_HWID", "QLineEdit", "", 11);
        row("label_2", "QLabel", "Enter new name:", 11);
        row("lineEdit_Name", "QLineEdit", "", 11);
        row("label_7", "QLabel", "Product:", 11);
        row("comboBox", "QComboBox", "Corvanta Devices", -1, QSize(127, 0));
        row("label_4", "QLabel", "Baudrate:", 11);
        row("comboBox_Baudrate", "QComboBox", "9600", 11);
        row("label_6", "QLabel", "Flow Control:", 11);
        row("comboBox_Flow_Control", "QComboBox", "None", 11);
        row("label_5", "QLabel", "Work Mode:", 11);
        row("comboBox_Work_Mode", "QComboBox", "UDP", 11);
        row("radioButton_Reciever", "QRadioButton", "Reciever", -1);
        row("radioButton_Transmitter", "QRadioButton", "Transmitter", -1);
        row("label_10", "QLabel", "Main Head:", 10);
        row("label_Secondary_head", "QLabel", "Secondary Head:", 10);
        row("comboBox_Main_head_ip", "QComboBox", "", 8);
        row("comboBox_Secondary_head_ip", "QComboBox", "", 8);
        row("frame_13", "QFrame", "", 11);
        row("frame_7", "QFrame", "", -1, QSize(229, 0), QSize(229, 16777215));
        row("label_8", "QLabel", "", -1);
        row("tableWidget_Devices", "QTableView", "", -1);
    }

    void widgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(int, pointSize);
        QFETCH(QSize, minimum);
        QFETCH(QSize, maximum);

        QWidget *widget = find(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        QString shown;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown = button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            shown = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            shown = edit->text();
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            shown = combo->count() ? combo->itemText(0) : QString();
        QCOMPARE(shown, text);
        const int expectedPt = pointSize < 0 ? QApplication::font().pointSize() : pointSize;
        QCOMPARE(widget->font().pointSize(), expectedPt);
        QVERIFY(!widget->font().bold());
        QCOMPARE(widget->minimumSize(), minimum);
        QCOMPARE(widget->maximumSize(), maximum);
    }

    void window_itself()
    {
        QCOMPARE(window.objectName(), QStringLiteral("NIVO_Darura"));
        QCOMPARE(window.size(), QSize(770, 891));
        QCOMPARE(window.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(window.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(window.windowTitle(), QStringLiteral("NIVO_Darura"));
        QCOMPARE(window.centralWidget(), find("centralwidget"));
        QVERIFY(!window.findChild<QMenuBar *>());
        QCOMPARE(window.statusBar(), find("statusbar"));
    }

    void comboItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("product") << "comboBox" << QStringList{"Corvanta Devices", "VORTELAN Devices", "TELVO/QDX"};
        QTest::newRow("baudrate") << "comboBox_Baudrate" << QStringList{"9600", "115200"};
        QTest::newRow("flow") << "comboBox_Flow_Control" << QStringList{"None", "Hardware", "RS485"};
        QTest::newRow("work") << "comboBox_Work_Mode"
                              << QStringList{"UDP", "TCP Client", "UDP Server", "TCP Server", "HTTPD Client"};
        QTest::newRow("main head") << "comboBox_Main_head_ip" << QStringList{};
        QTest::newRow("secondary head") << "comboBox_Secondary_head_ip" << QStringList{};
    }

    void comboItems()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        auto *combo = find<QComboBox>(name);
        QVERIFY(combo);
        QStringList actual;
        for (int i = 0; i < combo->count(); ++i)
            actual << combo->itemText(i);
        QCOMPARE(actual, items);
    }

    void styleSheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("style");
        QTest::newRow("window") << "NIVO_Darura" << "QMainWindow{\n    background-color: rgb(210, 210, 210);\n}\n";
        QTest::newRow("central") << "centralwidget"
            << "QWidget#centralwidget {\n    background-color: rgb(210, 210, 210);\n    border-top: 7px solid rgb(96, 144, 194);\n\tborder-bottom: 7px solid rgb(96, 144, 194);\n\tborder-left: 7px solid rgb(96, 144, 194);\n    border-right: 7px solid rgb(96, 144, 194);\n}";
        QTest::newRow("upper rule") << "widget_5" << "QWidget#widget_5{\nborder-top:  5px solid rgb(96, 144, 194);\n}";
        QTest::newRow("table") << "tableWidget_Devices" << "QTableView\n{\n\tborder: 3px solid rgb(96, 144, 194);\n}";
        QTest::newRow("divider") << "line" << "background-color: rgb(96, 144, 194);";
        QTest::newRow("logo") << "label_8" << "";
        QTest::newRow("right column") << "frame_7" << "";
        for (const char *button : {"pushButton_Search_device", "pushButton_Open_Device", "pushButton_Device_Restart",
                                   "pushButton_Factory_Reset", "pushButton_Apply_IP", "pushButton_Apply_HWID",
                                   "pushButton_Apply_Name", "pushButton_Save_COM", "pushButton_Apply_Credentials",
                                   "pushButton_Pair", "pushButton_Unpair", "pushButton_Apply_head_mode"})
            QTest::newRow(button) << button << kButtonStyle;
        for (const char *black : {"label_Loading", "label", "frame_2", "label_3", "label_IPv4_Address",
                                  "lineEdit_IPv4_Address", "label_Subnet_Mask", "lineEdit_Subnet_Mask",
                                  "label_Default_Gateway", "lineEdit_Default_Gateway", "label_9", "label_2",
                                  "label_7", "comboBox", "label_4", "comboBox_Baudrate", "label_6",
                                  "comboBox_Flow_Control", "label_5", "comboBox_Work_Mode", "label_10",
                                  "comboBox_Main_head_ip", "label_Secondary_head", "comboBox_Secondary_head_ip"})
            QTest::newRow(black) << black << kBlack;
    }

    void styleSheets()
    {
        QFETCH(QString, name);
        QFETCH(QString, style);
        QWidget *widget = name == QLatin1String("NIVO_Darura") ? &window : find(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->styleSheet(), style);
    }

    void table()
    {
        auto *table = find<QTableView>("tableWidget_Devices");
        QCOMPARE(table->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(!table->dragDropOverwriteMode());
    }

    void labelsNameTheirFields_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("address") << "label_IPv4_Address" << "lineEdit_IPv4_Address" << "IPv4 Address";
        QTest::newRow("mask") << "label_Subnet_Mask" << "lineEdit_Subnet_Mask" << "Subnet Mask";
        QTest::newRow("gateway") << "label_Default_Gateway" << "lineEdit_Default_Gateway" << "Default Gateway";
        QTest::newRow("HWID") << "label_9" << "lineEdit_Apply_HWID" << "HWID";
        QTest::newRow("name") << "label_2" << "lineEdit_Name" << "New name";
        QTest::newRow("product") << "label_7" << "comboBox" << "Product";
        QTest::newRow("baud rate") << "label_4" << "comboBox_Baudrate" << "Baudrate";
        QTest::newRow("flow control") << "label_6" << "comboBox_Flow_Control" << "Flow Control";
        QTest::newRow("work mode") << "label_5" << "comboBox_Work_Mode" << "Work Mode";
        QTest::newRow("main head") << "label_10" << "comboBox_Main_head_ip" << "Main Head";
        QTest::newRow("secondary head") << "label_Secondary_head" << "comboBox_Secondary_head_ip" << "Secondary Head";
    }

    void labelsNameTheirFields()
    {
        QFETCH(QString, label);
        QFETCH(QString, field);
        QFETCH(QString, accessibleName);
        QCOMPARE(find<QLabel>(label)->buddy(), find(field));
        QCOMPARE(find(field)->accessibleName(), accessibleName);
    }

    void radios()
    {
        QVERIFY(find<QRadioButton>("radioButton_Reciever")->isChecked());
        QVERIFY(!find<QRadioButton>("radioButton_Transmitter")->isChecked());
        QVERIFY(!find<QRadioButton>("radioButton_DHCP")->isChecked());
        QVERIFY(!find<QRadioButton>("radioButton_Static")->isChecked());
    }

    void layoutsAndFrames()
    {
        QCOMPARE(find("centralwidget")->layout()->contentsMargins(), QMargins(7, 9, 7, 7));
        QCOMPARE(find("widget_5")->layout()->contentsMargins(), QMargins(2, 5, 5, 0));
        QCOMPARE(find("frame_HWID")->layout()->spacing(), 12);
        QCOMPARE(find("frame_Options")->layout()->spacing(), 23);
        QCOMPARE(find("frame_Options")->layout()->contentsMargins(), QMargins(5, 0, 0, 0));
        auto *line = find<QFrame>("line");
        QCOMPARE(line->frameShape(), QFrame::VLine);
        QCOMPARE(line->frameShadow(), QFrame::Sunken);
        auto *frame = find<QFrame>("frame_HWID");
        QCOMPARE(frame->frameShape(), QFrame::NoFrame);
        QCOMPARE(frame->frameShadow(), QFrame::Raised);
        // The family frames sit where the other families' code looks for them.
        QCOMPARE(find("frame_App_name")->parent(), find("widget_2"));
        QCOMPARE(find("frame_Head_mode")->parent(), find("frame_7"));
        QCOMPARE(find("pushButton_Apply_HWID")->parent(), find("frame_HWID"));
    }

    void logo()
    {
        auto *label = find<QLabel>("label_8");
        QCOMPARE(label->pixmap().size(), QSize(260, 67));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }

    void resources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("banner") << ":/img/logos/Corvanta-logo_tag_new-01_resize.png" << QSize(260, 67);
        QTest::newRow("box icon") << ":/img/logos/icon_Corvanta.png" << QSize(512, 512);
        QTest::newRow("window icon") << ":/img/logos/icon_logo_Corvanta.png" << QSize(225, 225);
    }

    void resources()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QResource resource(path);
        QVERIFY(resource.isValid());
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        QCOMPARE(QImage(path).size(), size);
    }

    void theUnusedFullSizeLogoIsNotCarried()
    {
        QVERIFY(!QResource(QStringLiteral(":/img/logos/Corvanta-logo_tag_new-01.png")).isValid());
    }

    void retranslateKeepsTexts()
    {
        window.setWindowTitle(QStringLiteral("x"));
        ui.retranslateUi(&window);
        QCOMPARE(window.windowTitle(), QStringLiteral("NIVO_Darura"));
        QCOMPARE(find<QPushButton>("pushButton_Apply_Credentials")->text(), QStringLiteral("Update \nAccess Credentials"));
    }
};

QTEST_MAIN(TestMainForm)
#include "test_main_form.moc"
