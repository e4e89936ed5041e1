// The product selector: columns, frames and family sockets per family, the
// search button with its "Loading..." label, and the "Device IP" sort.
#include <QtTest>
#include <QtWidgets>
#include <QtNetwork>

#include "app/nivo_darura.h"
#include "app/selection_state.h"
#include "device_sim.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "window_access.h"

namespace {
// Collects the text of every message that reaches recordDebug while it is installed;
// boardPortHeldElsewhere clears it first and searches it afterwards.
QStringList g_debug;
// Holds the handler that was active before recordDebug was installed, so messages can be passed on
// to it and it can be restored afterwards.
QtMessageHandler g_previous = nullptr;
// Records each message whatever its type, then hands it unchanged to the earlier handler if there
// was one, so normal test output still appears.
void recordDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_debug << message;
    if (g_previous)
        g_previous(type, context, message);
}

bool isTimeoutReset(const DeviceSim::Event &e)
{
    return e.word == "rx" && e["port"] == "1900" && e["len"] == "105" && e["to"] == "239.255.255.250"
        && e.payload().startsWith("REQUEST = TimeoutReset\n");
}

// True only when the name, options and credentials frames are all visible. A false result means at
// least one is hidden, not all three, which is why the family-2 check also tests frame_Options on
// its own.
bool familyFramesShown(NIVO_Darura &w)
{
    return !child(w, "frame_App_name")->isHidden() && !child(w, "frame_Options")->isHidden()
        && !child(w, "frame_Update_credentials")->isHidden();
}
}

class TestProductSelector : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, before the first test slot.
    void initTestCase() { REQUIRE_LAB(); }

    // Showing the window, exposing it, idling 300 ms and destroying it must not make the simulator
    // receive anything, since no family is chosen.
    void startingSendsNothing()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012"),
                       QStringLiteral("probe ip=10.77.0.20"), QStringLiteral("hex ip=10.77.0.30")});
        START_SIM(sim);
        {
            // The inner block destroys the window before settle, so anything sent while it closes
            // is counted as well.
            NIVO_Darura w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTest::qWait(300);
        }
        sim.settle();
        QCOMPARE(sim.count([](const DeviceSim::Event &e) { return e.word == "rx"; }), 0);
    }

    // Walks the family combo through indices 1, 2 and 0, checking columns, frames, sockets and the
    // selection after each switch.
    void switchingFamilies()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012")});
        START_SIM(sim);

        NIVO_Darura w;
        auto *combo = child<QComboBox>(w, "comboBox");
        QTableWidget *table = deviceTable(w);
        // The typed mask and the selection are set before the first switch, so the test can show
        // that a switch clears the selection but keeps the form text.
        child<QLineEdit>(w, "lineEdit_Subnet_Mask")->setText("255.255.255.0");
        setSelectedDeviceIp("10.0.0.1");
        setSelectedBoardHostname("kvm1");

        combo->setCurrentIndex(1);
        QCOMPARE(w.productModeValue(), 1);
        // Family 1 has six titles, and the last, "Device IP hidden", is the only hidden one (index
        // 5).
        QCOMPARE(headerLabels(w), (QStringList{"Device IP", "Name", "Type", "Serial ID", "Paired", "Device IP hidden"}));
        for (int c = 0; c < 5; ++c)
            QVERIFY(!table->isColumnHidden(c));
        QVERIFY(table->isColumnHidden(5));
        QVERIFY(!child(w, "frame_HWID")->isHidden());
        QVERIFY(!child(w, "frame_Head_mode")->isHidden());
        QVERIFY(child(w, "frame_App_name")->isHidden());
        QVERIFY(w.currentBoardSocket());
        QVERIFY(!w.currentProbeReplySocket());
        QVERIFY(selectedDeviceIp().isEmpty());
        QVERIFY(selectedBoardHostname().isEmpty());
        // The form keeps what the user typed.
        QCOMPARE(child<QLineEdit>(w, "lineEdit_Subnet_Mask")->text(), QStringLiteral("255.255.255.0"));
        // Entering the family asks every board to answer, once.
        QVERIFY(sim.waitFor(isTimeoutReset));
        // Settling before counting catches a second request sent later; exactly one must arrive on
        // entry.
        sim.settle();
        QCOMPARE(sim.count(isTimeoutReset), 1);

        combo->setCurrentIndex(2);
        // Family 2 keeps only two titles; the hidden column moves to index 1, and the board socket
        // is replaced by the probe-reply socket.
        QCOMPARE(headerLabels(w), (QStringList{"Device IP", "Device IP hidden"}));
        QVERIFY(!table->isColumnHidden(0));
        QVERIFY(table->isColumnHidden(1));
        QVERIFY(!w.currentBoardSocket());
        QVERIFY(w.currentProbeReplySocket());
        QVERIFY(child(w, "frame_HWID")->isHidden());
        QVERIFY(child(w, "frame_Head_mode")->isHidden());
        QVERIFY(!familyFramesShown(w) && child(w, "frame_Options")->isHidden());

        combo->setCurrentIndex(0);
        // Family 0 has four titles with the hidden column at index 3, and both sockets are closed.
        QCOMPARE(headerLabels(w), (QStringList{"Device IP", "Device Name", "MAC", "Device IP hidden"}));
        QVERIFY(table->isColumnHidden(3));
        QVERIFY(!w.currentBoardSocket());
        QVERIFY(!w.currentProbeReplySocket());
        QVERIFY(familyFramesShown(w));
        QVERIFY(child(w, "frame_HWID")->isHidden());
        // Nothing more was asked of the boards.
        sim.settle();
        // Leaving for families 2 and 0 must send no further TimeoutReset, so the count is still 1.
        QCOMPARE(sim.count(isTimeoutReset), 1);
    }

    // Destroying the window while family 1's socket is open must free the port.
    void closingWithAnOpenSocketReleasesIt()
    {
        {
            NIVO_Darura w;
            child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
            QVERIFY(w.currentBoardSocket());
        }
        // The port is free again.
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress("239.255.255.250"), 1900, QUdpSocket::DontShareAddress));
    }

    // The click shows the label at once, clears the table and selection only later, and the label
    // stays up after the answer until hide_loading_label is called.
    void searchButtonShowsLoadingThenSearches()
    {
        // The board answers late enough for the emptied table to be seen.
        DeviceSim sim({QStringLiteral("board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012 delay=500")});
        START_SIM(sim);
        NIVO_Darura w;
        w.show();
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QVERIFY(sim.waitFor(isTimeoutReset));
        // A first row is needed so the later emptying of the table can be seen.
        QTRY_COMPARE(deviceTable(w)->rowCount(), 1);
        // Forgets the events recorded so far, so the waitFor below can only be satisfied by the
        // request the click causes.
        sim.clear();
        setSelectedDeviceIp("10.77.0.10");

        QTest::mouseClick(child<QPushButton>(w, "pushButton_Search_device"), Qt::LeftButton);
        QVERIFY(child(w, "label_Loading")->isVisible());
        QVERIFY(child(w, "pushButton_Search_device")->isVisible()); // hidden only for the blocking family
        // The search itself runs from the event loop, not inside the click.
        QCOMPARE(deviceTable(w)->rowCount(), 1);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 0);
        QVERIFY(selectedDeviceIp().isEmpty());
        QVERIFY(sim.waitFor(isTimeoutReset));
        // With the board's 500 ms delay the row comes back only after the request, and the label
        // is still visible.
        QTRY_COMPARE(deviceTable(w)->rowCount(), 1);
        QVERIFY(child(w, "label_Loading")->isVisible());
        w.hide_loading_label();
        QVERIFY(!child(w, "label_Loading")->isVisible());
    }

    // As plain text the three addresses sort as .10, .100, .9, so the expected orders hold only
    // with a numeric sort.
    void deviceIpHeaderSortsNumerically()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.10 host=ten type=RX serial=BRS10010"),
                       QStringLiteral("board ip=10.77.0.9 host=nine type=RX serial=BRS10009"),
                       QStringLiteral("board ip=10.77.0.100 host=hundred type=RX serial=BRS10100")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 3);

        QHeaderView *header = deviceTable(w)->horizontalHeader();
        // Reads column 0 of every row, top to bottom.
        auto order = [&] {
            QStringList ips;
            for (int r = 0; r < deviceTable(w)->rowCount(); ++r)
                ips << cell(w, r, 0);
            return ips;
        };
        // Emitting sectionClicked calls the window's handler without a mouse event; the first
        // click sorts ascending, the second descending, the third ascending again.
        emit header->sectionClicked(0);
        QCOMPARE(order(), (QStringList{"10.77.0.9", "10.77.0.10", "10.77.0.100"}));
        emit header->sectionClicked(0);
        QCOMPARE(order(), (QStringList{"10.77.0.100", "10.77.0.10", "10.77.0.9"}));
        emit header->sectionClicked(0);
        QCOMPARE(order(), (QStringList{"10.77.0.9", "10.77.0.10", "10.77.0.100"}));
    }

    void boardPortHeldElsewhere()
    {
        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress("239.255.255.250"), 1900, QUdpSocket::DontShareAddress));
        DeviceSim sim({QStringLiteral("board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012")});
        START_SIM(sim);

        g_debug.clear();
        // The recorder is installed only around window creation and the switch to family 1, so
        // only their messages are collected.
        g_previous = qInstallMessageHandler(recordDebug);
        ModalAnswerer answerer;
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        qInstallMessageHandler(g_previous);

        // A failed board bind shows no dialog, logs exactly one "Error binding to port:" message,
        // and still leaves a socket object in place.
        QVERIFY(answerer.seen().isEmpty());
        QVERIFY(g_debug.filter(QStringLiteral("Error binding to port:")).size() == 1);
        QVERIFY(w.currentBoardSocket());
        // The request still goes out, and the window goes on.
        QVERIFY(sim.waitFor(isTimeoutReset));
        // Leaving the family still drops the socket even though its bind failed.
        child<QComboBox>(w, "comboBox")->setCurrentIndex(2);
        QVERIFY(!w.currentBoardSocket());
    }

    void probeReplyPortHeldElsewhere()
    {
        QUdpSocket holder;
        // Holding port 1905 on every IPv4 address makes the window's probe-reply bind fail.
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, 1905, QUdpSocket::DontShareAddress));
        // Created before the window, so the dialog raised during the switch to family 2 is
        // recorded in seen().
        ModalAnswerer answerer;
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(2);
        // Unlike the board port, this failure raises exactly one dialog, titled "Error", naming
        // the port and offering one button.
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Error binding to port: 1905"));
        QCOMPARE(answerer.seen().first().buttonCount, 1);
        QVERIFY(w.currentProbeReplySocket());
        // The table still takes family 2's layout after the failed bind.
        QCOMPARE(headerLabels(w), (QStringList{"Device IP", "Device IP hidden"}));
        child<QComboBox>(w, "comboBox")->setCurrentIndex(0);
        QVERIFY(!w.currentProbeReplySocket());
    }
};

// QtWidgets is included, so QTEST_MAIN creates a QApplication, which the windows in these tests
// need.
QTEST_MAIN(TestProductSelector)
#include "test_product_selector.moc"
