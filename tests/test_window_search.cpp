// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Choosing a family and searching it, as a user does: what is listed, what
// the window says while and after it searches, and what it says when the
// network cannot be used.
#include <QtTest>
#include <QtWidgets>

#include "window_fixture.h"

namespace {
// The multicast group that the board family's first probe is sent to, as switchingFamilies checks.
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));
// The local address given to the veth-app interface in aUnitHeardOnEveryAddressIsListedOnce.
const QHostAddress kApp(QStringLiteral("10.77.0.1"));

// isHidden reflects each frame's own shown or hidden state, so the result does not depend on
// whether the window itself is on screen.
QStringList visible(WindowFixture &f)
{
    QStringList names;
    for (const char *name :
         {"frame_App_name", "frame_Options", "frame_Update_credentials", "frame_HWID", "frame_Head_mode"}) {
        if (!f.widget(name)->isHidden())
            names << QString::fromLatin1(name);
    }
    return names;
}

QString status(WindowFixture &f)
{
    return f.window->statusBar()->currentMessage();
}
}

class TestWindowSearch : public QObject
{
    Q_OBJECT

private slots:
    void switchingFamilies()
    {
        WindowFixture f;
        // One board and one probe device; the default family lists neither until a switch.
        f.open({"board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012", "probe ip=10.77.0.20"});
        // The mask is typed before the switches, so the last check can show that switching clears
        // the form.
        f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(QStringLiteral("255.0.0.0"));

        f.chooseFamily(1);
        QCOMPARE(visible(f), (QStringList{"frame_HWID", "frame_Head_mode"}));
        QCOMPARE(headerLabels(*f.window), (QStringList{"Device IP", "Name", "Type", "Serial ID", "Paired"}));
        // boundOn counts the sockets bound on a port: the board family holds one on 1900 as soon
        // as it is chosen.
        QCOMPARE(f.network.boundOn(1900), 1);
        // The switch itself asks every board to answer.
        QCOMPARE(f.network.sent().size(), 1);
        // That one send goes to the multicast group.
        QCOMPARE(f.network.sent().first().to, kGroup);
        // The board is listed from the switch's own probe, without Search being pressed.
        QTRY_COMPARE(rowCount(*f.window), 1);

        f.chooseFamily(2);
        QCOMPARE(visible(f), QStringList{});
        QCOMPARE(headerLabels(*f.window), QStringList{"Device IP"});
        QCOMPARE(rowCount(*f.window), 0);
        // Leaving the board family releases port 1900, and the probe family binds 1905.
        QCOMPARE(f.network.boundOn(1900), 0);
        QCOMPARE(f.network.boundOn(1905), 1);
        QCOMPARE(f.network.sent().size(), 1); // no probe until a search

        f.chooseFamily(0);
        QCOMPARE(visible(f), (QStringList{"frame_App_name", "frame_Options", "frame_Update_credentials"}));
        QCOMPARE(headerLabels(*f.window), (QStringList{"Device IP", "Device Name", "MAC"}));
        // Going back to the first family releases 1905.
        QCOMPARE(f.network.boundOn(1905), 0);
        // No device is chosen after a switch: the form shows none.
        QVERIFY(f.widget<QLineEdit>("lineEdit_Subnet_Mask")->text().isEmpty());
    }

    void hexSearch()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2"});
        f.click("pushButton_Search_device");
        // While a search runs, its button is hidden and the loading state is on.
        QVERIFY(f.widget("pushButton_Search_device")->isHidden());
        QVERIFY(f.loading());
        // The search waits 40 ms on this timer before the first probe. Until it fires, nothing is
        // sent and the status bar is still empty.
        auto *delay = f.window->findChild<QTimer *>(QStringLiteral("searchDelayTimer"));
        QCOMPARE(delay->interval(), 40);
        QVERIFY(delay->isActive());
        QVERIFY(f.network.sent().isEmpty());
        QCOMPARE(status(f), QString());

        // The window keeps answering while the units are probed.
        int ticks = 0;
        // The timer ticks every 5 ms through the event loop; more than five ticks over the search
        // show that the window kept handling events while the units were probed.
        QTimer probe;
        connect(&probe, &QTimer::timeout, [&] { ++ticks; });
        probe.start(5);
        QTRY_VERIFY(!f.network.sent().isEmpty());
        QCOMPARE(status(f), QStringLiteral("Searching for Corvanta devices..."));
        QVERIFY(f.loading());
        QTRY_VERIFY(!f.loading());
        QVERIFY(ticks > 5);

        QCOMPARE(column(*f.window, 0), (QStringList{"10.77.0.30", "10.77.0.31"}));
        QCOMPARE(column(*f.window, 1), (QStringList{"Dev1", "Dev2"}));
        // The MAC is shown in upper case with dashes: a1b2c3d4e5f6 becomes A1-B2-C3-D4-E5-F6.
        QCOMPARE(cell(*f.window, 0, 2), QStringLiteral("A1-B2-C3-D4-E5-F6"));
        QVERIFY(f.widget("pushButton_Search_device")->isVisible());
        QVERIFY(f.widget("pushButton_Search_device")->isEnabled());
        QCOMPARE(status(f), QStringLiteral("2 devices found on 1 interface"));
    }

    void aUnitHeardOnEveryAddressIsListedOnce()
    {
        WindowFixture f;
        // The loopback entry is flagged true, and the other three are real interfaces. The status
        // below counts 3, so loopback is not searched; each unit heard on all three is still
        // listed once.
        f.network.setLocalAddresses({LocalAddress{QHostAddress(QStringLiteral("127.0.0.1")), "lo", true},
                                     LocalAddress{kApp, "veth-app", false},
                                     LocalAddress{QHostAddress(QStringLiteral("10.77.1.1")), "wlan0", false},
                                     LocalAddress{QHostAddress(QStringLiteral("10.77.2.1")), "vpn0", false}});
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f"});
        QVERIFY(f.search());
        QCOMPARE(column(*f.window, 0), (QStringList{"10.77.0.30", "10.77.0.31"}));
        QCOMPARE(status(f), QStringLiteral("2 devices found on 3 interfaces"));
    }

    void noUnitAnswered()
    {
        WindowFixture f;
        f.open();
        // With no device on the fake network, the outcome is reported only in the status bar and
        // no box opens.
        QVERIFY(f.search());
        QCOMPARE(rowCount(*f.window), 0);
        QCOMPARE(status(f), QStringLiteral("No device answered on 1 interface"));
        QVERIFY(f.texts().isEmpty());
    }

    void loadingCoversBoardAndProbeSearches_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("loadingMs");
        QTest::addColumn<QString>("device");
        // The two families keep listening for different lengths of time: 15000 ms for boards and
        // 5000 ms for probes.
        QTest::newRow("VORTELAN: 15 s") << 1 << 15000 << "board ip=10.77.0.10 host=kvm1";
        QTest::newRow("TELVO/QDX: 5 s") << 2 << 5000 << "probe ip=10.77.0.20";
    }

    void loadingCoversBoardAndProbeSearches()
    {
        QFETCH(int, family);
        QFETCH(int, loadingMs);
        QFETCH(QString, device);
        WindowFixture f;
        f.open({device});
        f.chooseFamily(family);
        f.click("pushButton_Search_device");
        QTRY_VERIFY(f.window->deviceFamily().isSearching());
        QTRY_COMPARE(rowCount(*f.window), 1);
        // endListening closes the listening window early, so the test need not wait out the full
        // 15 or 5 seconds.
        QCOMPARE(f.window->deviceFamily().listeningWindowMs(), loadingMs);
        QVERIFY(f.loading());
        QVERIFY(f.endListening());
        QVERIFY(!f.loading());
        QCOMPARE(status(f), QStringLiteral("1 device found"));
    }

    void repliesAfterTheLoadingLabelAreStillListed()
    {
        WindowFixture f;
        // This board answers 300 ms after each probe.
        f.open({"board ip=10.77.0.10 host=kvm1 delay=300"});
        f.chooseFamily(1);
        // The 400 ms wait lets the reply to the switch's own probe arrive before Search is
        // pressed.
        QTest::qWait(400);
        f.click("pushButton_Search_device");
        QTRY_VERIFY(f.window->deviceFamily().isSearching());
        // The window is closed before the delayed reply comes, so the status first says no device
        // answered. The reply that comes after it is still listed, and the status is updated.
        QVERIFY(f.endListening());
        QCOMPARE(status(f), QStringLiteral("No device answered"));
        QTRY_COMPARE(rowCount(*f.window), 1);
        QCOMPARE(status(f), QStringLiteral("1 device found"));
    }

    void noNetworkToSearchOn_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("Corvanta") << 0;
        QTest::newRow("VORTELAN") << 1;
        QTest::newRow("TELVO/QDX") << 2;
    }

    void noNetworkToSearchOn()
    {
        QFETCH(int, family);
        WindowFixture f;
        // Only loopback is offered.
        f.network.setLocalAddresses({LocalAddress{QHostAddress(QStringLiteral("127.0.0.1")), "lo", true}});
        f.network.setJoinFails(true); // with only loopback, no group can be joined
        f.open({"hex ip=10.77.0.30", "board ip=10.77.0.10", "probe ip=10.77.0.20"});
        f.chooseFamily(family);
        // Anything the switch itself raised is settled and cleared, so only the box from Search is
        // counted.
        f.settle();
        f.answerer->clear();
        f.click("pushButton_Search_device");
        QTRY_COMPARE(f.texts(), QStringList{"No usable network interface was found"});
        const ModalAnswerer::Seen box = f.answerer->seen().first();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY(!box.details.isEmpty());
        QTRY_VERIFY(!f.loading());
        QVERIFY(f.widget("pushButton_Search_device")->isVisible());
        QCOMPARE(status(f), QStringLiteral("No usable network interface was found"));
        QCOMPARE(rowCount(*f.window), 0);
        // Nothing was sent on either port.
        QVERIFY(f.network.sentTo(1901).isEmpty());
        QVERIFY(f.network.sentTo(1900).isEmpty());
    }

    void portsHeldByAnotherProgram_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        // Each family's port is held at the address that family binds: 1888 on the app address,
        // 1900 on the group and 1905 on the any-address.
        QTest::newRow("1888") << 0 << "10.77.0.1" << 1888 << "hex ip=10.77.0.30";
        QTest::newRow("1900") << 1 << "239.255.255.250" << 1900 << "board ip=10.77.0.10";
        QTest::newRow("1905") << 2 << "0.0.0.0" << 1905 << "probe ip=10.77.0.20";
    }

    void portsHeldByAnotherProgram()
    {
        QFETCH(int, family);
        QFETCH(QString, held);
        QFETCH(int, port);
        QFETCH(QString, device);
        WindowFixture f;
        // The port is taken before the window opens, so the family's bind fails.
        f.network.occupy(QHostAddress(held), quint16(port));
        f.open({device});
        f.chooseFamily(family);
        f.click("pushButton_Search_device");
        const QString text = QStringLiteral("Error binding to port: %1").arg(port);
        // contains is used because other boxes may precede it; the bind error is the last one
        // seen.
        QTRY_VERIFY(f.texts().contains(text));
        const ModalAnswerer::Seen box = f.answerer->seen().last();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY(box.details.contains(QLatin1String("Another program")));
        QTRY_VERIFY(!f.loading());
        QCOMPARE(rowCount(*f.window), 0);

        // Once the other program lets go, a search works without a restart.
        QVERIFY(f.settle());
        // Once the port is freed, the next search binds again with no box at all.
        f.network.release(QHostAddress(held), quint16(port));
        f.answerer->clear();
        QVERIFY(f.search(1));
        QTRY_COMPARE(rowCount(*f.window), 1);
        QVERIFY2(f.texts().isEmpty(), qPrintable(f.texts().join(", ")));
    }

    void aProbeDeviceAnsweringTwiceIsListedOnce()
    {
        WindowFixture f;
        // The first probe device answers three times.
        f.open({"probe ip=10.77.0.20 repeat=3", "probe ip=10.77.0.21"});
        f.chooseFamily(2);
        QVERIFY(f.search(2));
        // The wait gives the repeated answers time to arrive after the search, so a duplicate row
        // would show up.
        QTest::qWait(100);
        QCOMPARE(column(*f.window, 0), (QStringList{"10.77.0.20", "10.77.0.21"}));
    }

    void deviceIpSortsAsNumbers()
    {
        WindowFixture f;
        f.open({"board ip=10.77.0.100 host=c", "board ip=10.77.0.9 host=b", "board ip=10.77.0.10 host=a"});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 3);
        QCOMPARE(column(*f.window, 0), (QStringList{"10.77.0.9", "10.77.0.10", "10.77.0.100"}));
        // Sorting by name first makes the next click on the address column a fresh first click,
        // which sorts ascending.
        clickHeader(*f.window, 1);
        QCOMPARE(column(*f.window, 1), (QStringList{"a", "b", "c"}));
        clickHeader(*f.window, 0); // first click: ascending
        QCOMPARE(column(*f.window, 0), (QStringList{"10.77.0.9", "10.77.0.10", "10.77.0.100"}));
        clickHeader(*f.window, 0); // then descending
        QCOMPARE(column(*f.window, 0), (QStringList{"10.77.0.100", "10.77.0.10", "10.77.0.9"}));
    }

    // Each usual way of starting an edit is tried in turn: Space, a typed letter, F2, and a double
    // click followed by Backspace and Return. No QLineEdit editor may appear, and the cell must
    // keep its address.
    void theListCannotBeEdited()
    {
        WindowFixture f;
        f.open({"board ip=10.77.0.10 host=kvm1"});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 1);
        QTableView *table = deviceTable(*f.window);
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Space);
        QTest::keyClick(table, Qt::Key_X);
        QTest::keyClick(table, Qt::Key_F2);
        const QRect rect = table->visualRect(table->model()->index(0, 0));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!table->findChild<QLineEdit *>());
        QCOMPARE(cell(*f.window, 0, 0), QStringLiteral("10.77.0.10"));
    }
};

QTEST_MAIN(TestWindowSearch)
#include "test_window_search.moc"
