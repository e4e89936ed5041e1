// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The family areas of the form: which of them each family shows, and each
// as a panel of its own that acts on devices through the family it is
// handed, not through the window.
#include <QtTest>
#include <QtWidgets>

#include "core/devices/credential_store.h"
#include "core/devices/family_table.h"
#include "form_checks.h"
#include "gui/credentials_panel.h"
#include "gui/device_context.h"
#include "gui/form_panel.h"
#include "gui/head_mode_panel.h"
#include "gui/hwid_panel.h"
#include "gui/serial_port_panel.h"
#include "gui/unit_name_panel.h"
#include "window_fixture.h"
#include "window_unit.h"

namespace {
// The list, its commands and the addressing.
const QStringList kEveryFamilysControls{"comboBox",
                                        "lineEdit_Filter",
                                        "tableWidget_Devices",
                                        "pushButton_Search_device",
                                        "pushButton_Open_Device",
                                        "pushButton_Device_Restart",
                                        "pushButton_Factory_Reset",
                                        "radioButton_DHCP",
                                        "radioButton_Static",
                                        "lineEdit_IPv4_Address",
                                        "lineEdit_Subnet_Mask",
                                        "lineEdit_Default_Gateway",
                                        "pushButton_Apply_IP"};
const Credentials kFactory{QStringLiteral("zudor"), QStringLiteral("zudor")};
}

// Each private slot is one test case run by QtTest; a slot ending in _data fills a table, and its
// partner slot runs once per row, reading the columns with QFETCH.
class TestWindowPanels : public QObject
{
    Q_OBJECT

private slots:
    // What each family shows: the list's columns, the family's own areas
    // of the form, and the controls the user can see.
    void eachFamilyShowsItsColumnsAndAreas_data()
    {
        // The family is the index handed to chooseFamily; the rows use 0, 1 and 2 and are named
        // after the family each index selects.
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("areas");
        QTest::addColumn<QStringList>("controls"); // beside those of every family
        // The areas are written already sorted because the test sorts the shown frame names before
        // comparing; the controls are sorted by the test too, so their order here does not matter.
        QTest::newRow("Corvanta") << 0 << QStringList{"Device IP", "Device Name", "MAC"}
                                  << QStringList{"frame_App_name", "frame_Options", "frame_Update_credentials"}
                                  << QStringList{
                                         "comboBox_Baudrate",  "comboBox_Flow_Control",        "comboBox_Work_Mode",
                                         "lineEdit_Name",      "pushButton_Apply_Credentials", "pushButton_Apply_Name",
                                         "pushButton_Save_COM"};
        QTest::newRow("VORTELAN") << 1 << QStringList{"Device IP", "Name", "Type", "Serial ID", "Paired"}
                                  << QStringList{"frame_HWID", "frame_Head_mode"}
                                  << QStringList{"comboBox_Main_head_ip",      "comboBox_Secondary_head_ip",
                                                 "lineEdit_Apply_HWID",        "pushButton_Apply_HWID",
                                                 "pushButton_Apply_head_mode", "pushButton_Pair",
                                                 "pushButton_Unpair",          "radioButton_Reciever",
                                                 "radioButton_Transmitter"};
        // This family has a single column and no frame of its own, so its visible controls must be
        // exactly kEveryFamilysControls and nothing more.
        QTest::newRow("TELVO/QDX") << 2 << QStringList{"Device IP"} << QStringList{} << QStringList{};
    }

    void eachFamilyShowsItsColumnsAndAreas()
    {
        QFETCH(int, family);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, areas);
        QFETCH(QStringList, controls);
        WindowFixture f;
        f.open();
        f.chooseFamily(family);
        // The 20 ms wait lets the event loop process the family switch before the header and the
        // visibility of each panel are read.
        QTest::qWait(20);
        QCOMPARE(headerLabels(*f.window), columns);
        QStringList shownAreas;
        // Every FormPanel under the window is looked at, but only the visible ones count. A panel
        // shown for the wrong family, or hidden for its own, changes the list and fails the
        // compare.
        for (FormPanel *panel : f.window->findChildren<FormPanel *>()) {
            if (panel->isVisible())
                shownAreas << panel->objectName();
        }
        // Sorting takes away any dependence on the order in which findChildren returns the panels.
        shownAreas.sort();
        QCOMPARE(shownAreas, areas);
        QStringList shown;
        // Labels are skipped, so only controls the user can act on are compared. The list is built
        // from object names, so an unnamed control would show up as an empty string and fail.
        for (QWidget *control : form::controls(*f.window)) {
            if (!qobject_cast<QLabel *>(control))
                shown << control->objectName();
        }
        // The row lists only a family's own controls and the shared set is added here. Both sides
        // are sorted, so a control that is missing, extra or listed twice makes the lists differ.
        controls += kEveryFamilysControls;
        controls.sort();
        shown.sort();
        QCOMPARE(shown, controls);
    }

    // The form's lists build their popups when the user first opens one,
    // not at start-up; the popup then shows the list's own font.
    void aListBuildsItsPopupWhenOpened_data()
    {
        // The list's object name is held as a QByteArray because f.widget is called with its
        // constData(); pointSize is the font size that list must have.
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("pointSize");
        // The product list keeps the application font, so its expected size is read at run time.
        // The other lists carry fixed sizes: 11 for the serial lists and 8 for the head lists.
        QTest::newRow("product") << 0 << QByteArray("comboBox") << QApplication::font().pointSize();
        QTest::newRow("baud rate") << 0 << QByteArray("comboBox_Baudrate") << 11;
        QTest::newRow("flow control") << 0 << QByteArray("comboBox_Flow_Control") << 11;
        QTest::newRow("work mode") << 0 << QByteArray("comboBox_Work_Mode") << 11;
        QTest::newRow("main head") << 1 << QByteArray("comboBox_Main_head_ip") << 8;
        QTest::newRow("secondary head") << 1 << QByteArray("comboBox_Secondary_head_ip") << 8;
    }

    void aListBuildsItsPopupWhenOpened()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, list);
        QFETCH(int, pointSize);
        WindowFixture f;
        f.open();
        f.chooseFamily(family);
        QTest::qWait(20);
        // qobject_cast yields null when the name is missing or the widget is not a QComboBox, and
        // the QVERIFY below catches both cases.
        auto *box = qobject_cast<QComboBox *>(f.widget(list.constData()));
        QVERIFY(box);
        // The popup is looked for as a QFrame that is a direct child of the combo box. The test
        // expects none before showPopup and one after it, which is how it tells that the popup is
        // built only when it is first opened.
        const auto popupOf
            = [](QComboBox *of) { return of->template findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly); };
        // The popup must not exist yet: nothing before this point, start-up included, may have
        // built it.
        QVERIFY(!popupOf(box));
        QCOMPARE(box->font().pointSize(), pointSize);

        // Beside it, a plain list given its font and style the same way:
        // the two popups look alike.
        auto *plain = new QComboBox(box->parentWidget());
        // Font and style sheet are copied from the form's list, so any difference between the two
        // grabs can only come from how the form builds its popup.
        plain->setFont(box->font());
        plain->setStyleSheet(box->styleSheet());
        // An empty list gets two addresses, so both popups have rows to draw instead of comparing
        // two empty frames.
        if (box->count() == 0)
            box->addItems({QStringLiteral("10.77.0.10"), QStringLiteral("10.77.0.11")});
        for (int i = 0; i < box->count(); ++i)
            plain->addItem(box->itemText(i));
        // The same current row and the same geometry make the highlighted item and the placement
        // of the two popups match.
        plain->setCurrentIndex(box->currentIndex());
        plain->setGeometry(box->geometry());
        plain->show();
        QImage looks[2];
        // Both lists go through the same steps in turn, the form's list first, so looks[0] holds
        // the form's popup and looks[1] holds the plain one.
        for (QComboBox *each : {box, static_cast<QComboBox *>(plain)}) {
            each->showPopup();
            QFrame *popup = popupOf(each);
            QVERIFY(popup);
            // QTRY_VERIFY keeps processing events until the popup is shown, because it may appear
            // only after the event loop runs.
            QTRY_VERIFY(popup->isVisible());
            // Both popups are compared with the form's font, so the plain popup must also pick up
            // the font it was given.
            QCOMPARE(popup->font(), box->font());
            looks[each == box ? 0 : 1] = popup->grab().toImage();
            each->hidePopup();
            // Each popup is closed, and the test waits until it is hidden, before the next one
            // opens; only one popup is ever up when a grab is taken.
            QTRY_VERIFY(!popup->isVisible());
        }
        // The sizes are compared first for a clearer failure message; QImage equality then
        // compares every pixel.
        QCOMPARE(looks[0].size(), looks[1].size());
        QVERIFY(looks[0] == looks[1]);
    }

    // A panel on its own, handed a family and a chosen unit, writes to that
    // unit: nothing of the window is needed.
    void aPanelActsThroughTheFamilyItIsHanded()
    {
        FakeNetwork network;
        network.setDevices({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6"});
        CredentialStore store(kFactory);
        // The family is built by its table key from the fake network and the store. It is declared
        // before the window, so it is destroyed after the panel and the context that hold a
        // pointer to it.
        const std::unique_ptr<DeviceFamily> units = FamilyTable().create(QStringLiteral("corvanta"), network, store);
        QWidget window;
        // The context is parented to a bare QWidget rather than the main window, so nothing the
        // panel does can go through the window.
        DeviceContext context(&window);
        SerialPortPanel panel(&window);
        // The panel is attached before the context is given a family and a unit. The click below
        // still reaches the unit, so the panel must read both from the context when it acts, not
        // when it is attached.
        panel.attach(context);
        context.setFamily(units.get());
        context.setChosen(listedUnit());
        // With no window to turn the commands on, the panel's buttons are enabled by hand.
        panel.setCommandsEnabled(true);
        // The spy counts statusMessage signals from the context, which is where the panel reports;
        // no status bar exists here.
        QSignalSpy said(&context, &DeviceContext::statusMessage);
        // The indexes set here (1, 0, 2) come back as the baud, flow and work values of the unit's
        // "serial" event, as the comparisons below show.
        child<QComboBox>(panel, "comboBox_Baudrate")->setCurrentIndex(1);
        child<QComboBox>(panel, "comboBox_Flow_Control")->setCurrentIndex(0);
        child<QComboBox>(panel, "comboBox_Work_Mode")->setCurrentIndex(2);
        QTest::mouseClick(child<QPushButton>(panel, "pushButton_Save_COM"), Qt::LeftButton);
        // waitFor returns false if the serial action does not arrive in time, which fails the test
        // instead of reading an empty match list.
        QVERIFY(network.waitFor(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("serial"))));
        const SimEvent serial
            = network.matching(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("serial"))).first();
        QCOMPARE(serial["baud"], QStringLiteral("1"));
        QCOMPARE(serial["flow"], QStringLiteral("0"));
        QCOMPARE(serial["work"], QStringLiteral("2"));
        // QTRY_COMPARE waits, since the status message may come only after the unit's reply.
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.first().first().toString(), QStringLiteral("Serial settings sent to 10.77.0.30"));
    }

    // As the form builds them, before the window hands them anything, the
    // panels' buttons do nothing.
    void anUnattachedPanelSendsNothing()
    {
        // The fake network records anything sent; the panels are never attached to a context and
        // never handed a family.
        FakeNetwork network;
        QWidget window;
        // ModalAnswerer records any modal box that appears, so the empty list checked at the end
        // shows that no warning or question was raised either.
        ModalAnswerer answerer;
        UnitNamePanel name(&window);
        SerialPortPanel serial(&window);
        CredentialsPanel credentials(&window);
        HwidPanel hwid(&window);
        HeadModePanel heads(&window);
        // Every button of all five panels is clicked, since all of them share the window as
        // parent.
        for (QPushButton *button : window.findChildren<QPushButton *>())
            button->click();
        // The 50 ms wait gives any queued send time to reach the fake network before the sent list
        // is checked.
        QTest::qWait(50);
        QVERIFY(network.sent().isEmpty());
        QVERIFY(answerer.seen().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWindowPanels)
#include "test_window_panels.moc"
