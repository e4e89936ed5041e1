// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The family areas of the form as panels of their own: each keeps its
// object names and its place in the window, and acts on devices through the
// family it is handed, not through the window.
#include <QtTest>
#include <QtWidgets>

#include "core/devices/credential_store.h"
#include "core/devices/families.h"
#include "gui/credentials_panel.h"
#include "gui/device_context.h"
#include "gui/head_mode_panel.h"
#include "gui/hwid_panel.h"
#include "gui/serial_port_panel.h"
#include "gui/unit_name_panel.h"
#include "window_fixture.h"
#include "window_unit.h"

namespace {
// Every named widget the form showed in each family before its family
// areas became panels: name, then x, y, width and height in the window.
// Recorded on the offscreen platform of these tests (96 dpi).
const char *const kFormAsBuilt[] = {
    R"(centralwidget 0 0 770 891
comboBox 601 114 148 22
comboBox_Baudrate 647 315 102 27
comboBox_Flow_Control 647 365 102 27
comboBox_Work_Mode 633 415 116 27
frame 9 490 505 42
frame_10 534 315 215 27
frame_11 534 465 215 24
frame_12 534 415 215 27
frame_14 529 114 220 22
frame_17 529 668 220 34
frame_2 9 594 505 42
frame_3 9 642 505 44
frame_4 9 692 505 44
frame_5 9 742 505 44
frame_6 9 792 505 42
frame_7 529 87 229 797
frame_8 534 365 215 27
frame_App_name 9 840 505 44
frame_Options 529 315 220 174
frame_Update_credentials 534 668 215 34
label 9 568 505 20
label_2 18 849 129 26
label_3 18 603 158 24
label_4 534 315 103 27
label_5 534 415 89 27
label_6 534 365 103 27
label_7 529 114 62 22
label_8 7 9 756 67
label_Default_Gateway 18 751 130 26
label_IPv4_Address 18 651 102 26
label_Subnet_Mask 18 701 102 26
line 520 87 3 797
lineEdit_Default_Gateway 154 751 351 26
lineEdit_IPv4_Address 126 651 379 26
lineEdit_Name 153 849 256 26
lineEdit_Subnet_Mask 126 701 379 26
pushButton_Apply_Credentials 568 668 148 34
pushButton_Apply_IP 217 801 90 24
pushButton_Apply_Name 415 850 90 24
pushButton_Device_Restart 205 538 110 24
pushButton_Factory_Reset 371 538 90 24
pushButton_Open_Device 59 538 90 24
pushButton_Save_COM 597 465 90 24
pushButton_Search_device 217 499 90 24
radioButton_DHCP 182 603 159 24
radioButton_Static 347 603 158 24
statusbar 0 891 770 19
tableWidget_Devices 9 87 505 397
widget 9 87 505 445
widget_2 9 568 505 316
widget_3 9 87 505 797
widget_4 9 538 505 24
widget_5 7 82 756 802)",
    R"(centralwidget 0 0 770 891
comboBox 601 114 148 22
comboBox_Main_head_ip 534 585 215 22
comboBox_Secondary_head_ip 534 653 215 22
frame 9 490 505 42
frame_13 534 622 215 62
frame_14 529 114 220 22
frame_15 534 471 215 42
frame_16 534 519 215 38
frame_17 529 447 220 0
frame_2 9 594 505 42
frame_3 9 642 505 44
frame_4 9 692 505 44
frame_5 9 742 505 44
frame_6 9 792 505 42
frame_7 529 87 229 797
frame_9 534 462 215 154
frame_HWID 9 840 505 44
frame_Head_mode 529 453 220 270
label 9 568 505 20
label_10 534 563 215 16
label_3 18 603 158 24
label_7 529 114 62 22
label_8 7 9 756 67
label_9 18 849 48 26
label_Default_Gateway 18 751 130 26
label_IPv4_Address 18 651 102 26
label_Secondary_head 534 631 215 16
label_Subnet_Mask 18 701 102 26
line 520 87 3 797
lineEdit_Apply_HWID 78 849 325 26
lineEdit_Default_Gateway 154 751 351 26
lineEdit_IPv4_Address 126 651 379 26
lineEdit_Subnet_Mask 126 701 379 26
pushButton_Apply_HWID 415 850 90 24
pushButton_Apply_IP 217 801 90 24
pushButton_Apply_head_mode 616 690 51 24
pushButton_Device_Restart 205 538 110 24
pushButton_Factory_Reset 371 538 90 24
pushButton_Open_Device 59 538 90 24
pushButton_Pair 543 482 95 20
pushButton_Search_device 217 499 90 24
pushButton_Unpair 644 482 94 20
radioButton_DHCP 182 603 159 24
radioButton_Reciever 543 528 96 20
radioButton_Static 347 603 158 24
radioButton_Transmitter 645 528 95 20
statusbar 0 891 770 19
tableWidget_Devices 9 87 505 397
widget 9 87 505 445
widget_2 9 568 505 316
widget_3 9 87 505 797
widget_4 9 538 505 24
widget_5 7 82 756 802)",
    R"(centralwidget 0 0 770 891
comboBox 601 114 148 22
frame 9 540 505 42
frame_14 529 114 220 22
frame_17 529 631 220 0
frame_2 9 644 505 42
frame_3 9 692 505 44
frame_4 9 742 505 44
frame_5 9 792 505 44
frame_6 9 842 505 42
frame_7 529 87 229 797
label 9 618 505 20
label_3 18 653 158 24
label_7 529 114 62 22
label_8 7 9 756 67
label_Default_Gateway 18 801 130 26
label_IPv4_Address 18 701 102 26
label_Subnet_Mask 18 751 102 26
line 520 87 3 797
lineEdit_Default_Gateway 154 801 351 26
lineEdit_IPv4_Address 126 701 379 26
lineEdit_Subnet_Mask 126 751 379 26
pushButton_Apply_IP 217 851 90 24
pushButton_Device_Restart 205 588 110 24
pushButton_Factory_Reset 371 588 90 24
pushButton_Open_Device 59 588 90 24
pushButton_Search_device 217 549 90 24
radioButton_DHCP 182 653 159 24
radioButton_Static 347 653 158 24
statusbar 0 891 770 19
tableWidget_Devices 9 87 505 447
widget 9 87 505 495
widget_2 9 618 505 266
widget_3 9 87 505 797
widget_4 9 588 505 24
widget_5 7 82 756 802)",
};

QMap<QString, QRect> parse(const char *text)
{
    QMap<QString, QRect> rects;
    for (const QString &line : QString::fromLatin1(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        rects.insert(f.at(0), QRect(f.at(1).toInt(), f.at(2).toInt(), f.at(3).toInt(), f.at(4).toInt()));
    }
    return rects;
}

// Every named widget the window shows now, but the list's filter, which
// is new.
QMap<QString, QRect> shownNow(QWidget &window)
{
    QMap<QString, QRect> rects;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name == QLatin1String("lineEdit_Filter")
            || !widget->isVisibleTo(&window))
            continue;
        rects.insert(name, QRect(widget->mapTo(&window, QPoint()), widget->size()));
    }
    return rects;
}

const Credentials kFactory{QStringLiteral("zudor"), QStringLiteral("zudor")};
}

class TestWindowPanels : public QObject
{
    Q_OBJECT

private slots:
    void namesAndPlacesAreAsBuilt_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("Corvanta") << 0;
        QTest::newRow("VORTELAN") << 1;
        QTest::newRow("TELVO/QDX") << 2;
    }

    void namesAndPlacesAreAsBuilt()
    {
        QFETCH(int, family);
        WindowFixture f;
        f.open();
        f.chooseFamily(family);
        QTest::qWait(20);
        const QMap<QString, QRect> before = parse(kFormAsBuilt[family]);
        const QMap<QString, QRect> now = shownNow(*f.window);
        QCOMPARE(now.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(now.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    void eachFamilyAreaIsAPanel_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("inside"); // a widget of the area
        QTest::newRow("name") << "frame_App_name" << "UnitNamePanel" << "pushButton_Apply_Name";
        QTest::newRow("serial port") << "frame_Options" << "SerialPortPanel" << "comboBox_Work_Mode";
        QTest::newRow("credentials") << "frame_Update_credentials" << "CredentialsPanel"
                                     << "pushButton_Apply_Credentials";
        QTest::newRow("HWID") << "frame_HWID" << "HwidPanel" << "lineEdit_Apply_HWID";
        QTest::newRow("head mode") << "frame_Head_mode" << "HeadModePanel" << "comboBox_Secondary_head_ip";
    }

    void eachFamilyAreaIsAPanel()
    {
        QFETCH(QString, frame);
        QFETCH(QString, className);
        QFETCH(QString, inside);
        WindowFixture f;
        f.open();
        QWidget *panel = f.widget(qPrintable(frame));
        QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), className);
        QVERIFY(qobject_cast<FormPanel *>(panel));
        QVERIFY(panel->isAncestorOf(f.widget(qPrintable(inside))));
    }

    // A panel on its own, handed a family and a chosen unit, writes to that
    // unit: nothing of the window is needed.
    void aPanelActsThroughTheFamilyItIsHanded()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        CredentialStore store(kFactory);
        const std::unique_ptr<DeviceFamily> units = createFamily(Family::Corvanta, network, store);
        QWidget window;
        DeviceContext context(&window);
        SerialPortPanel panel(&window);
        panel.attach(context);
        context.setFamily(units.get());
        context.setChosen(listedUnit());
        panel.setCommandsEnabled(true);
        QSignalSpy said(&context, &DeviceContext::statusMessage);
        child<QComboBox>(panel, "comboBox_Baudrate")->setCurrentIndex(1);
        child<QComboBox>(panel, "comboBox_Flow_Control")->setCurrentIndex(0);
        child<QComboBox>(panel, "comboBox_Work_Mode")->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_Save_COM"), Qt::LeftButton);
        QVERIFY(network.waitFor(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("serial"))));
        const SimEvent serial = network.matching(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("serial"))).first();
        QCOMPARE(serial["baud"], QStringLiteral("1"));
        QCOMPARE(serial["flow"], QStringLiteral("0"));
        QCOMPARE(serial["work"], QStringLiteral("2"));
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), QStringLiteral("Serial settings sent to 10.77.0.30"));
    }

    // As the form builds them, before the window hands them anything, the
    // panels' buttons do nothing.
    void anUnattachedPanelSendsNothing()
    {
        FakeNetwork network;
        QWidget window;
        ModalAnswerer answerer;
        UnitNamePanel name(&window);
        SerialPortPanel serial(&window);
        CredentialsPanel credentials(&window);
        HwidPanel hwid(&window);
        HeadModePanel heads(&window);
        for (QPushButton *button : window.findChildren<QPushButton *>())
            button->click();
        QTest::qWait(50);
        QVERIFY(network.sent().isEmpty());
        QVERIFY(answerer.seen().isEmpty());
    }
};

QTEST_MAIN(TestWindowPanels)
#include "test_window_panels.moc"
