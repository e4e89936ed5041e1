// Head mode: listing heads, pairing and unpairing them, on the wire.
#include <QtTest>
#include <QtWidgets>
#include <QtNetwork>

#include "app/nivo_darura.h"
#include "device_sim.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "window_access.h"

namespace {
// The exact stylesheet the window puts on the active mode button; it is compared as a string, so
// any change in spacing or values there breaks these checks.
const char *const kActive = "background-color: rgb(96, 144, 194); border: 2.5px solid rgb(189,189,189); "
                            "border-radius: 10px; color: rgb(0, 0, 0);";

// Lists a combo box's item texts in their order, so tests can compare whole lists at once.
QStringList items(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A datagram the simulator received whose payload starts with a TimeoutReset request. The tests
// wait for it after Apply as the sign that the window has started a new search.
bool isTimeoutReset(const DeviceSim::Event &e)
{
    return e.word == "rx" && e.payload().startsWith("REQUEST = TimeoutReset\n");
}

// A datagram the simulator received that carries a NewSERIAL_ID request; counting these shows
// whether pairing or unpairing sent anything.
bool isSerialRequest(const DeviceSim::Event &e)
{
    return e.word == "rx" && e.payload().startsWith("REQUEST = NewSERIAL_ID:");
}
}

class TestHeadMode : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceSim> sim;
    // The window is reset before the simulator in cleanup(), so it is gone before the devices it
    // talks to.
    std::unique_ptr<NIVO_Darura> w;
    // Both lists are children of w; they are refreshed by every listed() call and become dangling
    // once cleanup() resets the window.
    QComboBox *mainList = nullptr;
    QComboBox *secondaryList = nullptr;

    // Starts a simulator with one board per line, builds a fresh window and switches its family to
    // index 1, which starts a search. It waits until every line has a row, then fills the two head
    // lists. Settling for 200 ms and clearing the simulator drop the traffic of that search, so
    // later checks see only what the test itself causes.
    void listed(const QStringList &lines)
    {
        sim = std::make_unique<DeviceSim>(lines);
        START_SIM(*sim);
        w = std::make_unique<NIVO_Darura>();
        child<QComboBox>(*w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(deviceTable(*w)->rowCount(), lines.size());
        mainList = child<QComboBox>(*w, "comboBox_Main_head_ip");
        secondaryList = child<QComboBox>(*w, "comboBox_Secondary_head_ip");
        // Called directly because the head lists are filled from the rows already listed; the
        // window is not shown here.
        w->update_Head_mode_comboboxes();
        sim->settle(200);
        sim->clear();
    }

    // Reads the simulator's "serial" actions as "device=new serial". They are sorted so that the
    // order in which the two heads were written does not matter.
    QStringList serialsSent()
    {
        QStringList sent;
        for (const DeviceSim::Event &e : sim->matching([](const DeviceSim::Event &e) {
                 return e.word == "act" && e["kind"] == "serial";
             }))
            sent << e["dev"] + QLatin1Char('=') + e["value"];
        sent.sort();
        return sent;
    }

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void cleanup()
    {
        // Window first, then the simulator, so nothing is left to reach the simulator after it is
        // gone.
        w.reset();
        sim.reset();
    }

    // Of six boards, only kvm5 and kvm6 are free RX main heads. kvm1 and kvm2 already carry BRD
    // serials, tx1 is a transmitter, and kvm7's BRS2 serial marks a secondary head, the same cases
    // the head_pairing tests decide.
    void pairViewListsFreeMainHeadsOfTheChosenType()
    {
        listed({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012"),
                QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012"),
                QStringLiteral("board ip=10.77.0.50 host=kvm5 type=RX serial=BRS10050"),
                QStringLiteral("board ip=10.77.0.51 host=kvm6 type=RX serial=BRS10051"),
                QStringLiteral("board ip=10.77.0.60 host=tx1 type=TX serial=BTS10060"),
                QStringLiteral("board ip=10.77.0.61 host=kvm7 type=RX serial=BRS20061")});
        QCOMPARE(w->currentHeadType(), QStringLiteral("RX"));
        QCOMPARE(mainList->placeholderText(), QStringLiteral("-Select Device-"));
        QCOMPARE(secondaryList->placeholderText(), QStringLiteral("-Select Device-"));
        QStringList main = items(mainList);
        main.sort();
        QCOMPARE(main, (QStringList{"kvm5 10.77.0.50", "kvm6 10.77.0.51"}));
        // Before a main head is chosen, the secondary list offers the same two boards.
        QCOMPARE(items(secondaryList).size(), 2);
        // Role 3 is Qt::ToolTipRole, so the tooltip of each main-head item holds the board type.
        QCOMPARE(mainList->itemData(0, 3).toString(), QStringLiteral("RX"));
        // No main head is preselected; only the placeholder shows until the user picks one.
        QCOMPARE(mainList->currentIndex(), -1);

        // Choosing a main head takes it, and only it, off the secondary list.
        mainList->setCurrentIndex(mainList->findText("kvm5 10.77.0.50"));
        // Choosing kvm5 as the main head leaves only kvm6 to be its partner.
        QCOMPARE(items(secondaryList), QStringList{"kvm6 10.77.0.51"});

        // Transmitters instead.
        QTest::mouseClick(child<QRadioButton>(*w, "radioButton_Transmitter"), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(w->currentHeadType(), QStringLiteral("TX"));
        // Switching to transmitters rebuilds the main list from the TX boards alone.
        QCOMPARE(items(mainList), QStringList{"tx1 10.77.0.60"});
    }

    // The unpair view lists the detected pair as one item. The main head's address comes first,
    // the tooltip holds both host names, and the secondary list is emptied and hidden.
    void unpairViewListsDetectedPairs()
    {
        listed({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012"),
                QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012"),
                QStringLiteral("board ip=10.77.0.50 host=kvm5 type=RX serial=BRS10050")});
        w->show();
        QTest::mouseClick(child<QPushButton>(*w, "pushButton_Unpair"), Qt::LeftButton);
        // The pair mode letter follows the view: 'D' after Unpair here, 'S' after Pair below.
        QCOMPARE(w->currentPairMode(), QChar('D'));
        QCOMPARE(items(mainList), QStringList{"10.77.0.12 10.77.0.40"});
        QCOMPARE(mainList->itemData(0, 3).toString(), QStringLiteral("kvm1 kvm2"));
        QCOMPARE(secondaryList->count(), 0);
        QVERIFY(child(*w, "comboBox_Secondary_head_ip")->isHidden());
        QVERIFY(child(*w, "label_Secondary_head")->isHidden());
        QCOMPARE(child<QPushButton>(*w, "pushButton_Apply_head_mode")->text(), QStringLiteral("Unpair"));
        // Only the button of the current view carries the active style; switching views moves it.
        QCOMPARE(child(*w, "pushButton_Unpair")->styleSheet(), QString::fromLatin1(kActive));
        QVERIFY(child(*w, "pushButton_Pair")->styleSheet() != QString::fromLatin1(kActive));

        QTest::mouseClick(child<QPushButton>(*w, "pushButton_Pair"), Qt::LeftButton);
        QCOMPARE(w->currentPairMode(), QChar('S'));
        QVERIFY(!child(*w, "comboBox_Secondary_head_ip")->isHidden());
        QCOMPARE(child<QPushButton>(*w, "pushButton_Apply_head_mode")->text(), QStringLiteral("Pair"));
        QCOMPARE(child(*w, "pushButton_Pair")->styleSheet(), QString::fromLatin1(kActive));
        // Back in the pair view, the only free main head is listed again, kvm5.
        QCOMPARE(items(mainList), QStringList{"kvm5 10.77.0.50"});
    }

    void pairThenUnpair()
    {
        listed({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012"),
                QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=BRS10040")});
        ModalAnswerer answerer;
        mainList->setCurrentIndex(mainList->findText("kvm1 10.77.0.12"));
        secondaryList->setCurrentIndex(secondaryList->findText("kvm2 10.77.0.40"));
        // The slot is called directly, and the answerer takes the success box that it opens.
        w->on_pushButton_Apply_head_mode_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Settings were applied successfully"});
        // isVisibleTo(w) asks whether the label is shown within the window, which holds although
        // the window itself is never shown.
        QVERIFY(child(*w, "label_Loading")->isVisibleTo(w.get()));
        // Both heads are numbered after the main head's last octet, 12: the main head gets
        // BRD10012 and the secondary BRD20012, whatever serials they had before.
        QTRY_COMPARE(serialsSent(), (QStringList{"10.77.0.12=BRD10012", "10.77.0.40=BRD20012"}));
        for (const DeviceSim::Event &e : sim->matching(isSerialRequest))
            QCOMPARE(e["to"], QStringLiteral("239.255.255.250"));

        // The search that follows lists the new serial ids and the pair.
        QVERIFY(sim->waitFor(isTimeoutReset));
        QTRY_COMPARE(deviceTable(*w)->rowCount(), 2);
        // Column 4 holds each board's partner and column 3 its serial; the new search shows the
        // two boards naming each other.
        QTRY_COMPARE(cell(*w, rowOf(*w, "10.77.0.12"), 4), QStringLiteral("10.77.0.40"));
        QCOMPARE(cell(*w, rowOf(*w, "10.77.0.12"), 3), QStringLiteral("BRD10012"));
        QCOMPARE(cell(*w, rowOf(*w, "10.77.0.40"), 4), QStringLiteral("10.77.0.12"));

        // Unpair: each becomes a single main head numbered after its address.
        sim->clear();
        answerer.clear();
        w->on_pushButton_Unpair_clicked();
        QCOMPARE(items(mainList), QStringList{"10.77.0.12 10.77.0.40"});
        mainList->setCurrentIndex(0);
        w->on_pushButton_Apply_head_mode_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Settings were applied successfully"});
        // Each head is numbered after its own last octet: .12 gets BRS10012 and .40 gets BRS10040.
        QTRY_COMPARE(serialsSent(), (QStringList{"10.77.0.12=BRS10012", "10.77.0.40=BRS10040"}));
        QVERIFY(sim->waitFor(isTimeoutReset));
        QTRY_COMPARE(deviceTable(*w)->rowCount(), 2);
        QTRY_COMPARE(cell(*w, rowOf(*w, "10.77.0.40"), 3), QStringLiteral("BRS10040"));
        // After unpairing, the partner column is empty for both boards.
        QCOMPARE(cell(*w, rowOf(*w, "10.77.0.12"), 4), QString());
        QCOMPARE(cell(*w, rowOf(*w, "10.77.0.40"), 4), QString());
    }

    void numberComesFromTheMainHead()
    {
        listed({QStringLiteral("board ip=10.77.0.5 host=kvm1 type=TX serial=BTS10005"),
                QStringLiteral("board ip=10.77.0.40 host=kvm2 type=TX serial=BTS10040")});
        ModalAnswerer answerer;
        w->on_pushButton_Pair_clicked();
        QTest::mouseClick(child<QRadioButton>(*w, "radioButton_Transmitter"), Qt::LeftButton, {}, QPoint(6, 6));
        mainList->setCurrentIndex(mainList->findText("kvm1 10.77.0.5"));
        secondaryList->setCurrentIndex(secondaryList->findText("kvm2 10.77.0.40"));
        w->on_pushButton_Apply_head_mode_clicked();
        // The main head's octet 5 is padded to four digits, 0005, and both transmitters get it:
        // BTD10005 for the main head and BTD20005 for the secondary head at .40.
        QTRY_COMPARE(serialsSent(), (QStringList{"10.77.0.40=BTD20005", "10.77.0.5=BTD10005"}));
    }

    void emptySelectionsSendNothingButSearchAgain_data()
    {
        QTest::addColumn<bool>("unpair");
        QTest::newRow("pair, no secondary") << false;
        QTest::newRow("unpair, nothing") << true;
    }

    // An incomplete choice opens one warning, "Select device", and sends no serial request, but
    // the window still searches again. Settling before the count gives a late request time to show
    // up.
    void emptySelectionsSendNothingButSearchAgain()
    {
        QFETCH(bool, unpair);
        listed({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012")});
        ModalAnswerer answerer;
        if (unpair)
            w->on_pushButton_Unpair_clicked();
        else
            mainList->setCurrentIndex(0);
        w->on_pushButton_Apply_head_mode_clicked();
        QCOMPARE(answerer.texts(), QStringList{"Select device"});
        QCOMPARE(answerer.seen().first().icon, QMessageBox::Warning);
        QVERIFY(sim->waitFor(isTimeoutReset));
        sim->settle();
        QCOMPARE(sim->count(isSerialRequest), 0);
    }

    void lastIpOctet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("octet");
        QTest::newRow("address") << "10.0.0.12" << "12";
        QTest::newRow("inside text") << "kvm 10.0.0.40 x" << "40";
        QTest::newRow("none") << "kvm" << "";
        QTest::newRow("first of two") << "10.0.0.1 10.0.0.2" << "1";
    }

    void lastIpOctet()
    {
        QFETCH(QString, text);
        QFETCH(QString, octet);
        QCOMPARE(NIVO_Darura::lastIpOctet(text), octet);
    }
};

QTEST_MAIN(TestHeadMode)
#include "test_head_mode.moc"
