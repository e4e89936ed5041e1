// How listing "VORTELAN Devices" boards scales with the fleet.
//
// Scenarios per fleet size, each printing the median CPU time of three runs,
// in all and per board:
//  - replies: the replies are handed to the window the way its socket
//    handler does, 16 per notification (and all in one), then the head
//    lists are rebuilt;
//  - wire: the simulator's fleet answers one TimeoutReset within 50 ms and
//    the window lists it from its socket.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/listing_bench
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTableWidget>
#include <QtTest>


#include <cstdio>

#include "app/nivo_darura.h"
#include "cpu_time.h"
#include "device_sim.h"
#include "lab_guard.h"

namespace {

QNetworkDatagram reply(int i)
{
    const QByteArray text = QStringLiteral("Hostname = kvm%1\nSender = %2\nSERIAL_ID = BR%3%4%5\n"
                                           "Netmask = 255.255.0.0\nNetgw = 10.78.255.254\n")
                                .arg(i)
                                .arg(i % 2 ? "TX" : "RX")
                                .arg(i % 4 < 2 ? "D" : "S")
                                .arg(i % 4 == 1 ? 2 : 1)
                                .arg(i / 4, 4, 10, QLatin1Char('0'))
                                .toUtf8();
    QNetworkDatagram datagram(text);
    datagram.setSender(QHostAddress(QHostAddress("10.78.0.1").toIPv4Address() + quint32(i)), 1900);
    return datagram;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double repliesRun(int count, int batch)
{
    NIVO_Darura window;
    window.findChild<QComboBox *>("comboBox")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QList<QNetworkDatagram> replies;
    for (int i = 0; i < count; ++i)
        replies << reply(i);

    const double start = cpuSeconds();
    for (int i = 0; i < count; ++i) {
        window.handleBoardDatagram(replies.at(i));
        if (i % batch == batch - 1)
            window.finishBoardNotification();
    }
    window.finishBoardNotification();
    window.update_Head_mode_comboboxes();
    const double spent = cpuSeconds() - start;
    const int rows = window.findChild<QTableWidget *>("tableWidget_Devices")->rowCount();
    if (rows != count)
        std::printf("replies: %d rows for %d boards\n", rows, count);
    return spent;
}

void repliesScenario(int count, int batch)
{
    const double spent = median({repliesRun(count, batch), repliesRun(count, batch), repliesRun(count, batch)});
    std::printf("replies %5d boards  %5d per notification  cpu %7.1f ms  %5.1f us/board\n", count,
                qMin(batch, count), spent * 1e3, spent * 1e6 / count);
}

double wireRun(int count, qint64 *listedMs)
{
    DeviceSim::addDeviceAddresses(QStringLiteral("10.78.0.1"), count, 16);
    DeviceSim sim({QStringLiteral("fleet count=%1 base=10.78.0.1 spread=50").arg(count)});
    QString error;
    if (!sim.start(&error)) {
        std::printf("wire: %s\n", qPrintable(error));
        return 0;
    }
    NIVO_Darura window;
    auto *table = window.findChild<QTableWidget *>("tableWidget_Devices");
    QElapsedTimer clock;
    const double start = cpuSeconds();
    clock.start();
    window.findChild<QComboBox *>("comboBox")->setCurrentIndex(1);
    if (!QTest::qWaitFor([&] { return table->rowCount() >= count; }, 20000))
        std::printf("wire: only %d of %d boards were listed\n", table->rowCount(), count);
    *listedMs = clock.elapsed();
    QTest::qWait(100); // the coalesced head-list rebuild
    return cpuSeconds() - start;
}

void wireScenario(int count)
{
    qint64 listedMs = 0;
    const double spent = median({wireRun(count, &listedMs), wireRun(count, &listedMs), wireRun(count, &listedMs)});
    std::printf("wire    %5d boards  burst of 50 ms           cpu %7.1f ms  %5.1f us/board  (listed %lld ms after the request)\n",
                count, spent * 1e3, spent * 1e6 / count, listedMs);
}
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "listing_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    for (int count : {250, 500, 1000, 2000})
        repliesScenario(count, 16);
    for (int count : {250, 500, 1000, 2000})
        repliesScenario(count, 100000);
    for (int count : {250, 500, 1000, 2000})
        wireScenario(count);
    return 0;
}
