// Listing the text-protocol families from the replies that really arrive.
#include <QtTest>
#include <QtWidgets>
#include <QtNetwork>

#include "app/nivo_darura.h"
#include "device_sim.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "textproto/reply_parsing.h"
#include "textproto/requests.h"
#include "window_access.h"

namespace {
// The multicast group the boards answer on, used here to pose as a second Darura.
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

// Hex for a replyhex= field, letting a board answer with text that the host, type and serial keys
// cannot produce.
QString replyHex(const char *text)
{
    return QString::fromLatin1(QByteArray(text).toHex());
}
}

class TestBoardListing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void boardsAreListedOnceWithTheirFields()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.7 host=kvm1 type=RX serial=BRD10012 mask=255.255.255.0 gw=10.0.0.1"),
                       QStringLiteral("board ip=10.77.0.8 host=kvm2 type=TX serial=BTS10008 crlf=1")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 2);

        const int row = rowOf(w, "10.77.0.7");
        QVERIFY(row >= 0);
        QCOMPARE(cell(w, row, 1), QStringLiteral("kvm1"));
        QCOMPARE(cell(w, row, 2), QStringLiteral("RX"));
        QCOMPARE(cell(w, row, 3), QStringLiteral("BRD10012"));
        QCOMPARE(cell(w, row, 4), QString());
        QCOMPARE(cell(w, row, 5), QStringLiteral("010.077.000.007"));
        QCOMPARE(deviceTable(w)->item(row, 0)->textAlignment(), int(Qt::AlignCenter));
        // CRLF line ends read like LF ones.
        const int crlf = rowOf(w, "10.77.0.8");
        QCOMPARE(cell(w, crlf, 1), QStringLiteral("kvm2"));
        QCOMPARE(cell(w, crlf, 3), QStringLiteral("BTS10008"));

        QCOMPARE(w.boardList().size(), 2);
        // The record is found by its address, because the order in which the two replies arrived
        // is not fixed.
        const BoardRecord &board = w.boardList().at(0).address == QHostAddress("10.77.0.7") ? w.boardList().at(0)
                                                                                            : w.boardList().at(1);
        QCOMPARE(board.hostname, QStringLiteral("kvm1"));
        QCOMPARE(board.sender, QStringLiteral("RX"));
        QCOMPARE(board.netmask, QStringLiteral("255.255.255.0"));
        QCOMPARE(board.gateway, QStringLiteral("10.0.0.1"));

        // Our own TimeoutReset came back from the group and was not listed.
        QCOMPARE(rowOf(w, "10.77.0.1"), -1);

        // Another Darura on the segment makes the boards answer again:
        // nothing new is listed and the rows stay as they were.
        QUdpSocket other;
        // A second socket on any free IPv4 port sends TimeoutReset to the group on port 1900. The
        // test waits until .7 has answered and then 300 ms more, so a duplicate row would have had
        // time to appear.
        other.bind(QHostAddress::AnyIPv4, 0);
        sim.clear();
        other.writeDatagram(textproto::request_TimeoutReset(), kGroup, 1900);
        QVERIFY(sim.waitFor([](const DeviceSim::Event &e) { return e.word == "tx" && e["from"] == "10.77.0.7"; }));
        QTest::qWait(300);
        QCOMPARE(deviceTable(w)->rowCount(), 2);
        QCOMPARE(w.boardList().size(), 2);
        QCOMPARE(cell(w, rowOf(w, "10.77.0.7"), 1), QStringLiteral("kvm1"));
        QVERIFY(deviceTable(w)->isSortingEnabled());
    }

    void repliesQueuedBehindOurEchoAreListed()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.7 host=kvm1 type=RX serial=BRD10012"),
                       QStringLiteral("board ip=10.77.0.8 host=kvm2 type=RX serial=BRD20012")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 2);
        // A search empties the table at once, before any answer comes in.
        w.search_devices();
        QCOMPARE(deviceTable(w)->rowCount(), 0);
        // Let our own request and both answers queue up in the socket, then
        // handle them: the echo ends the first notification early and the
        // answers behind it must still be listed.
        QThread::msleep(300);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 2);
        // BRD10012 and BRD20012 are partners, so the .7 row already shows .8 after the queued
        // replies are handled.
        QCOMPARE(cell(w, rowOf(w, "10.77.0.7"), 4), QStringLiteral("10.77.0.8"));
        QVERIFY(deviceTable(w)->isSortingEnabled());
    }

    void oddRepliesAreFiltered()
    {
        DeviceSim sim({
            // no "Hostname = " at all
            QStringLiteral("board ip=10.77.0.21 replyhex=") + replyHex("Hostname=kvm9\nSender = RX\n"),
            // a host-name value containing "=": listed, with an empty name
            QStringLiteral("board ip=10.77.0.22 replyhex=") + replyHex("Hostname = kvm=9\nSender = RX\nSERIAL_ID = BRS10022\n"),
            QStringLiteral("board ip=10.77.0.23 host=kvm3 type=RX serial=BRS10023"),
        });
        START_SIM(sim);
        ModalAnswerer answerer;
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        // .21 is never listed because its reply has "Hostname=" without spaces; the 300 ms wait
        // shows it does not turn up late.
        QTRY_COMPARE(deviceTable(w)->rowCount(), 2);
        QTest::qWait(300);
        QCOMPARE(deviceTable(w)->rowCount(), 2);
        QCOMPARE(rowOf(w, "10.77.0.21"), -1);
        QCOMPARE(cell(w, rowOf(w, "10.77.0.22"), 1), QString());
        QCOMPARE(cell(w, rowOf(w, "10.77.0.22"), 3), QStringLiteral("BRS10022"));

        // Our own Reboot coming back from the group is not a board either.
        deviceTable(w)->setCurrentCell(rowOf(w, "10.77.0.23"), 0);
        w.on_tableWidget_Devices_cellClicked(rowOf(w, "10.77.0.23"), 0);
        QTest::mouseClick(child<QPushButton>(w, "pushButton_Device_Restart"), Qt::LeftButton);
        QVERIFY(sim.waitFor(DeviceSim::acted("10.77.0.23", "reboot")));
        QTest::qWait(300);
        QCOMPARE(deviceTable(w)->rowCount(), 2);
        QCOMPARE(rowOf(w, "10.77.0.1"), -1);
    }

    // BRD10012 at .12 and BRD20012 at .40 differ only in the character after "BRD", and each shows
    // the other's address. BRS10050 has no partner. The two BRD00060 boards share one serial.
    void pairsShowEachOthersAddress()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012"),
                       QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012 delay=100"),
                       QStringLiteral("board ip=10.77.0.50 host=kvm5 type=RX serial=BRS10050"),
                       QStringLiteral("board ip=10.77.0.60 host=kvm6 type=RX serial=BRD00060"),
                       QStringLiteral("board ip=10.77.0.61 host=kvm7 type=RX serial=BRD00060 delay=100")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 5);
        QCOMPARE(cell(w, rowOf(w, "10.77.0.12"), 4), QStringLiteral("10.77.0.40"));
        QCOMPARE(cell(w, rowOf(w, "10.77.0.40"), 4), QStringLiteral("10.77.0.12"));
        QCOMPARE(cell(w, rowOf(w, "10.77.0.50"), 4), QString());
        // Without a role digit a board is its own "partner": never paired
        // with itself, and the later of two twins points at the earlier one.
        QCOMPARE(cell(w, rowOf(w, "10.77.0.60"), 4), QString());
        QCOMPARE(cell(w, rowOf(w, "10.77.0.61"), 4), QStringLiteral("10.77.0.60"));
    }

    void typingASerialIdPairsTheBoards()
    {
        DeviceSim sim({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRS10012"),
                       QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE(deviceTable(w)->rowCount(), 2);
        QCOMPARE(cell(w, rowOf(w, "10.77.0.40"), 4), QString());
        // Editing the serial cell pairs the boards at once: it is checked right after setText,
        // with no new reply and no wait.
        deviceTable(w)->item(rowOf(w, "10.77.0.12"), 3)->setText("BRD10012");
        QCOMPARE(cell(w, rowOf(w, "10.77.0.12"), 4), QStringLiteral("10.77.0.40"));
        QCOMPARE(cell(w, rowOf(w, "10.77.0.40"), 4), QStringLiteral("10.77.0.12"));
    }

    void justPairedHeadIsNotOfferedForPairing()
    {
        // The secondary head arrives in its own notification; once it is
        // listed the main head is paired and leaves the Pair list.
        DeviceSim sim({QStringLiteral("board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012"),
                       QStringLiteral("board ip=10.77.0.40 host=kvm2 type=RX serial=BRD20012 delay=300")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        auto *mainList = child<QComboBox>(w, "comboBox_Main_head_ip");
        // The main-head list shows "host name, space, address", and it empties once the partner
        // has been listed.
        QTRY_COMPARE(mainList->count(), 1);
        QCOMPARE(mainList->itemText(0), QStringLiteral("kvm1 10.77.0.12"));
        QTRY_COMPARE(deviceTable(w)->rowCount(), 2);
        QTRY_COMPARE(mainList->count(), 0);
    }

    void probeFamilyListsEveryQuendrixReply()
    {
        DeviceSim sim({QStringLiteral("probe ip=10.77.0.30 repeat=2"),
                       QStringLiteral("probe ip=10.77.0.31"),
                       QStringLiteral("probe ip=10.77.0.32 reply=hello")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(2);
        QTest::qWait(200);
        QCOMPARE(sim.count(DeviceSim::received(1901)), 0); // switching alone sends nothing
        w.search_devices();

        QVERIFY(sim.waitFor(DeviceSim::received(1901)));
        const QList<DeviceSim::Event> probes = sim.matching(DeviceSim::received(1901));
        QCOMPARE(probes.size(), 1);
        QCOMPARE(probes.first()["hex"], QStringLiteral("736d3031"));
        QCOMPARE(probes.first()["fromport"], QStringLiteral("1905"));
        QCOMPARE(probes.first()["to"], QStringLiteral("255.255.255.255"));

        // Every reply is listed: .30 answers twice and takes two rows. The "hello" reply from .32
        // is not listed, and the 300 ms wait shows no late rows appear.
        QTRY_COMPARE(deviceTable(w)->rowCount(), 3);
        QTest::qWait(300);
        QCOMPARE(deviceTable(w)->rowCount(), 3);
        QStringList ips;
        for (int r = 0; r < 3; ++r)
            ips << cell(w, r, 0);
        ips.sort();
        // The addresses are sorted first, because the rows' order is not part of this check.
        QCOMPARE(ips, (QStringList{"10.77.0.30", "10.77.0.30", "10.77.0.31"}));
        QVERIFY(!deviceTable(w)->item(0, 1)); // the hidden column holds nothing
    }

    void rowsLandWhereAFullSortPutsThem_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::newRow("address key, ascending") << 5 << int(Qt::AscendingOrder);
        QTest::newRow("address key, descending") << 5 << int(Qt::DescendingOrder);
        QTest::newRow("name with ties, ascending") << 1 << int(Qt::AscendingOrder);
        QTest::newRow("type with ties, descending") << 2 << int(Qt::DescendingOrder);
        QTest::newRow("address text, descending") << 0 << int(Qt::DescendingOrder);
    }

    // Rows go straight to their sorted place instead of re-sorting the table
    // for every reply: sorted by the column, and among equal keys the
    // newest reply first.
    void rowsLandWhereAFullSortPutsThem()
    {
        // The 60 replies are fed straight to handleBoardDatagram, without the network. A
        // notification ends after every seventh reply (i % 7 == 6) and once more at the end, so
        // rows are placed across several batches.
        QFETCH(int, column);
        QFETCH(int, order);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        deviceTable(w)->sortByColumn(column, Qt::SortOrder(order));

        struct Board { QString ip, name, type; };
        QList<Board> arrivals;
        for (int i = 0; i < 60; ++i) {
            const Board b{QStringLiteral("10.79.%1.%2").arg(i % 3).arg((i * 37) % 250 + 1),
                          QStringLiteral("kvm%1").arg(i % 7), i % 2 ? QStringLiteral("TX") : QStringLiteral("RX")};
            arrivals << b;
            QNetworkDatagram d(QStringLiteral("Hostname = %1\nSender = %2\nSERIAL_ID = BRS1%3\n")
                                   .arg(b.name, b.type).arg(i, 4, 10, QLatin1Char('0')).toUtf8());
            d.setSender(QHostAddress(b.ip), 1900);
            QVERIFY(w.handleBoardDatagram(d));
            if (i % 7 == 6)
                w.finishBoardNotification();
        }
        w.finishBoardNotification();

        auto key = [&](const Board &b) {
            switch (column) {
            case 0: return b.ip;
            case 1: return b.name;
            case 2: return b.type;
            default: return textproto::ipSortKey(b.ip);
            }
        };
        QList<Board> expected = arrivals;
        // Reversing before a stable sort puts the newest reply first among equal keys, which is
        // the order the rows must land in.
        std::reverse(expected.begin(), expected.end());
        std::stable_sort(expected.begin(), expected.end(), [&](const Board &a, const Board &b) {
            return order == Qt::AscendingOrder ? key(a) < key(b) : key(b) < key(a);
        });
        QCOMPARE(deviceTable(w)->rowCount(), 60);
        for (int r = 0; r < 60; ++r) {
            QCOMPARE(cell(w, r, 0), expected.at(r).ip);
            QCOMPARE(cell(w, r, 1), expected.at(r).name);
        }
        QVERIFY(deviceTable(w)->isSortingEnabled());
    }

    void aThousandBoardBurstIsListedWhole()
    {
        const int count = 1000;
        QVERIFY(DeviceSim::addDeviceAddresses(QStringLiteral("10.78.0.1"), count, 16));
        DeviceSim sim({QStringLiteral("fleet count=1000 base=10.78.0.1 spread=50")});
        START_SIM(sim);
        NIVO_Darura w;
        child<QComboBox>(w, "comboBox")->setCurrentIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(deviceTable(w)->rowCount(), count, 20000);
        QTest::qWait(300);
        QCOMPARE(deviceTable(w)->rowCount(), count);
        QCOMPARE(w.boardList().size(), count);
        const quint32 base = QHostAddress("10.78.0.1").toIPv4Address();
        QSet<QString> seen;
        for (int r = 0; r < count; ++r) {
            const QString ip = cell(w, r, 0);
            const int n = int(QHostAddress(ip).toIPv4Address() - base) + 1;
            QCOMPARE(cell(w, r, 1), QStringLiteral("fleet%1").arg(n));
            QCOMPARE(cell(w, r, 3), QStringLiteral("BRS1%1").arg(n, 4, 10, QLatin1Char('0')));
            seen.insert(ip);
        }
        // The set's size proves that no address was listed twice and none was dropped.
        QCOMPARE(seen.size(), count);
    }
};

// QTEST_MAIN with QtWidgets included creates the QApplication that the window needs.
QTEST_MAIN(TestBoardListing)
#include "test_board_listing.moc"
