// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The main window as a user meets it, in each family: every field says what
// it is, Tab walks down the form, the selectors offer their choices, and
// the window stays usable down to its smallest size. How the form is built
// is left to the form.
#include <QtTest>
#include <QtWidgets>

#include "form_checks.h"
#include "gui/bundled_images.h"
#include "window_fixture.h"

namespace {
const QStringList kProducts{"Corvanta Devices", "VORTELAN Devices", "TELVO/QDX"};

void addFamilyRows()
{
    QTest::addColumn<int>("family");
    for (int i = 0; i < kProducts.size(); ++i)
        QTest::newRow(qPrintable(kProducts.at(i))) << i;
}

// The window of one family, as it is after the switch.
void openFamily(WindowFixture &f, int family, const QStringList &devices = {})
{
    f.open(devices);
    f.chooseFamily(family);
    QTest::qWait(20);
}

// Wide enough that "255.255.255.255" shows whole.
bool showsAnAddress(QLineEdit *field)
{
    const QMargins text = field->textMargins();
    QStyleOptionFrame option;
    option.initFrom(field);
    const QRect inside = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const int room = inside.width() - text.left() - text.right() - 4; // the edit's own padding
    return room >= field->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255"));
}
}

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ensureResources(); }

    void everyFieldSaysWhatItIs_data() { addFamilyRows(); }

    void everyFieldSaysWhatItIs()
    {
        QFETCH(int, family);
        WindowFixture f;
        openFamily(f, family);
        const QStringList faults = form::unnamedFields(*f.window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    }

    // What a screen reader says for each field, and the label that leads to
    // it (Alt with the label's key, a click on the label).
    void fieldNames_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("accessibleName");
        QTest::newRow("address") << 0 << "lineEdit_IPv4_Address"
                                 << "IPv4 Address";
        QTest::newRow("mask") << 0 << "lineEdit_Subnet_Mask"
                              << "Subnet Mask";
        QTest::newRow("gateway") << 0 << "lineEdit_Default_Gateway"
                                 << "Default Gateway";
        QTest::newRow("name") << 0 << "lineEdit_Name"
                              << "New name";
        QTest::newRow("product") << 0 << "comboBox"
                                 << "Product";
        QTest::newRow("baud rate") << 0 << "comboBox_Baudrate"
                                   << "Baudrate";
        QTest::newRow("flow control") << 0 << "comboBox_Flow_Control"
                                      << "Flow Control";
        QTest::newRow("work mode") << 0 << "comboBox_Work_Mode"
                                   << "Work Mode";
        QTest::newRow("filter") << 0 << "lineEdit_Filter"
                                << "Filter";
        QTest::newRow("HWID") << 1 << "lineEdit_Apply_HWID"
                              << "HWID";
        QTest::newRow("main head") << 1 << "comboBox_Main_head_ip"
                                   << "Main Head";
        QTest::newRow("secondary head") << 1 << "comboBox_Secondary_head_ip"
                                        << "Secondary Head";
    }

    void fieldNames()
    {
        QFETCH(int, family);
        QFETCH(QString, field);
        QFETCH(QString, accessibleName);
        WindowFixture f;
        openFamily(f, family);
        QWidget *widget = f.widget(qPrintable(field));
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->accessibleName(), accessibleName);
    }

    // From the product selector down the form, through what can be used
    // now; the two address radios are one stop, the arrow keys choose.
    void tabWalksDownTheForm_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("device"); // chosen in the list, if any
        QTest::addColumn<QStringList>("path");
        const QStringList head{"comboBox", "lineEdit_Filter", "tableWidget_Devices", "pushButton_Search_device"};
        // The addressing; the probe family offers no other command.
        const QStringList addressing{"radioButton_DHCP", "lineEdit_IPv4_Address", "lineEdit_Subnet_Mask",
                                     "lineEdit_Default_Gateway", "pushButton_Apply_IP"};
        QTest::newRow("Corvanta, nothing chosen")
            << 0 << QString() << head + QStringList{"comboBox_Baudrate", "comboBox_Flow_Control", "comboBox_Work_Mode"};
        QTest::newRow("VORTELAN, nothing chosen")
            << 1 << QString()
            << head + QStringList{"lineEdit_Apply_HWID",        "pushButton_Apply_HWID",     "pushButton_Pair",
                                  "pushButton_Unpair",          "radioButton_Reciever",      "comboBox_Main_head_ip",
                                  "comboBox_Secondary_head_ip", "pushButton_Apply_head_mode"};
        QTest::newRow("TELVO/QDX, nothing chosen") << 2 << QString() << head;
        QTest::newRow("TELVO/QDX, a device chosen") << 2 << "probe ip=10.77.0.20" << head + addressing;
    }

    void tabWalksDownTheForm()
    {
        QFETCH(int, family);
        QFETCH(QString, device);
        QFETCH(QStringList, path);
        WindowFixture f;
        openFamily(f, family, device.isEmpty() ? QStringList{} : QStringList{device});
        if (!device.isEmpty()) {
            f.window->deviceFamily().setListeningWindow(150);
            QVERIFY(f.search(1));
            clickRow(*f.window, 0);
            QVERIFY(f.settle());
        }
        const QStringList walked = form::tabPath(f.widget("comboBox"));
        QCOMPARE(walked, path);
        // Nothing the user can use is out of the keyboard's reach.
        QStringList reachable = form::tabStops(*f.window);
        reachable.sort();
        QStringList sorted = walked;
        sorted.sort();
        QCOMPARE(sorted, reachable);
    }

    // The choices each selector offers, in the order whose index the
    // device layer reads.
    void selectorsOfferTheirChoices_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("product") << "comboBox" << kProducts;
        QTest::newRow("baudrate") << "comboBox_Baudrate" << QStringList{"9600", "115200"};
        QTest::newRow("flow") << "comboBox_Flow_Control" << QStringList{"None", "Hardware", "RS485"};
        QTest::newRow("work") << "comboBox_Work_Mode"
                              << QStringList{"UDP", "TCP Client", "UDP Server", "TCP Server", "HTTPD Client"};
    }

    void selectorsOfferTheirChoices()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        WindowFixture f;
        f.open();
        auto *combo = f.widget<QComboBox>(qPrintable(name));
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QCOMPARE(offered, items);
    }

    void theRadiosStartAsTheFormHasThem()
    {
        WindowFixture f;
        openFamily(f, 1);
        QVERIFY(f.widget<QRadioButton>("radioButton_Reciever")->isChecked());
        QVERIFY(!f.widget<QRadioButton>("radioButton_Transmitter")->isChecked());
        QVERIFY(!f.widget<QRadioButton>("radioButton_DHCP")->isChecked());
        QVERIFY(!f.widget<QRadioButton>("radioButton_Static")->isChecked());
    }

    // However small the user makes it, no control of the window lies over
    // another or is cut off, and the address fields show a whole address.
    void usableAtEverySize_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("smallest");
        for (int i = 0; i < kProducts.size(); ++i) {
            QTest::newRow(qPrintable(kProducts.at(i) + QLatin1String(", as opened"))) << i << false;
            QTest::newRow(qPrintable(kProducts.at(i) + QLatin1String(", at its smallest"))) << i << true;
        }
    }

    void usableAtEverySize()
    {
        QFETCH(int, family);
        QFETCH(bool, smallest);
        WindowFixture f;
        openFamily(f, family);
        NIVO_Darura &window = *f.window;
        if (smallest) {
            window.resize(window.minimumSize());
            QTRY_COMPARE(window.size(), window.minimumSize());
        }
        QTest::qWait(20);
        const QStringList faults = form::hiddenControls(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
        for (const char *name : {"lineEdit_IPv4_Address", "lineEdit_Subnet_Mask", "lineEdit_Default_Gateway"})
            QVERIFY2(showsAnAddress(f.widget<QLineEdit>(name)), name);
        // Every button the family shows lies within the window.
        const QRect inside = window.rect();
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                QVERIFY2(inside.contains(form::placeOf(button, window)), qPrintable(button->objectName()));
        }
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
};

QTEST_MAIN(TestMainForm)
#include "test_main_form.moc"
