// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// How listing "VORTELAN Devices" boards scales with the fleet.
//
//  - model: board records added to the device list one by one, sorted and
//    shown in the window's view, head lists rebuilt; CPU time per board.
//  - wire: the simulator's fleet answers one TimeoutReset within 50 ms and
//    the window lists it from its socket; CPU time, and when the last board
//    was listed.
//  - filter: the window lists a fleet (over the in-memory network) and the
//    user types a filter and erases it again, one key at a time; wall time
//    from each key to the list drawn anew.
// Each figure is the median of three runs.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/listing_bench
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include "core/devices/device_list_model.h"
#include "core/devices/head_pairing.h"
#include "core/devices/vortelan_family.h"
#include "core/net/udp_network.h"
#include "cpu_time.h"
#include "device_sim.h"
#include "fake_network.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"

namespace {
DeviceRecord board(int i)
{
    DeviceRecord record;
    record.address = QHostAddress(QHostAddress(QStringLiteral("10.78.0.1")).toIPv4Address() + quint32(i));
    record.hostname = QStringLiteral("kvm%1").arg(i);
    record.type = i % 2 ? QStringLiteral("TX") : QStringLiteral("RX");
    record.serialId = QStringLiteral("BR%1%2%3")
                          .arg(i % 4 < 2 ? "D" : "S")
                          .arg(i % 4 == 1 ? 2 : 1)
                          .arg(i / 4, 4, 10, QLatin1Char('0'));
    return record;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double modelRun(int count)
{
    DeviceListModel model;
    model.reset(VortelanFamily::kTraits);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.setSortRole(DeviceListModel::SortRole);
    QTableView view;
    view.setModel(&sorted);
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::AscendingOrder);
    view.show();
    QList<DeviceRecord> records;
    for (int i = 0; i < count; ++i)
        records << board((i * 7919) % count); // out of address order
    const double start = cpuSeconds();
    for (const DeviceRecord &record : records)
        model.add(record);
    QList<headmode::Board> boards;
    for (int row = 0; row < model.size(); ++row)
        boards << headmode::Board{model.at(row), model.pairedAddress(row)};
    headmode::headItems(boards, headmode::View::Pair, QStringLiteral("RX"));
    QCoreApplication::processEvents();
    return cpuSeconds() - start;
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
    UdpNetwork network;
    NIVO_Darura window(network, QStringLiteral("zudor"));
    auto *table = window.findChild<QTableView *>(QStringLiteral("tableWidget_Devices"));
    QElapsedTimer clock;
    const double start = cpuSeconds();
    clock.start();
    window.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    if (!QTest::qWaitFor([&] { return table->model()->rowCount() >= count; }, 20000))
        std::printf("wire: only %d of %d boards were listed\n", table->model()->rowCount(), count);
    *listedMs = clock.elapsed();
    QTest::qWait(600); // the coalesced head-list rebuild
    return cpuSeconds() - start;
}

// Per key, in ms: the median and the slowest of typing "kvm12" into the
// filter of a list of `count` boards and erasing it again.
std::pair<double, double> filterRun(int count)
{
    FakeNetwork network;
    QStringList fleet;
    for (int i = 0; i < count; ++i) {
        const DeviceRecord record = board(i);
        fleet << QStringLiteral("board ip=%1 host=%2 type=%3 serial=%4")
                     .arg(record.addressText(), record.hostname, record.type, record.serialId);
    }
    network.setDevices(fleet);
    NIVO_Darura window(network, QStringLiteral("zudor"));
    window.show();
    auto *table = window.findChild<QTableView *>(QStringLiteral("tableWidget_Devices"));
    auto *filter = window.findChild<QLineEdit *>(QStringLiteral("lineEdit_Filter"));
    window.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    if (!QTest::qWaitFor([&] { return table->model()->rowCount() >= count; }, 20000))
        std::printf("filter: only %d of %d boards were listed\n", table->model()->rowCount(), count);
    QTest::qWait(600); // the coalesced head-list rebuild
    QList<double> keys;
    QElapsedTimer clock;
    const QString typed = QStringLiteral("kvm12");
    for (int i = 0; i < 2 * typed.size(); ++i) {
        clock.start();
        if (i < typed.size())
            QTest::keyClick(filter, typed.at(i).toLatin1());
        else
            QTest::keyClick(filter, Qt::Key_Backspace);
        table->viewport()->repaint();
        QCoreApplication::processEvents();
        keys << double(clock.nsecsElapsed()) / 1e6;
    }
    const double slowest = *std::max_element(keys.begin(), keys.end());
    return {median(keys), slowest};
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
    for (int count : {250, 500, 1000, 2000}) {
        const double spent = median({modelRun(count), modelRun(count), modelRun(count)});
        std::printf("model %5d boards  cpu %7.1f ms  %5.1f us/board\n", count, spent * 1e3, spent * 1e6 / count);
    }
    for (int count : {1000, 2000}) {
        QList<double> medians;
        QList<double> slowest;
        for (int run = 0; run < 3; ++run) {
            const auto [typical, worst] = filterRun(count);
            medians << typical;
            slowest << worst;
        }
        std::printf("filter %4d boards  per key %5.1f ms (median), slowest key %5.1f ms\n", count, median(medians),
                    median(slowest));
    }
    for (int count : {250, 500, 1000, 2000}) {
        qint64 listedMs = 0;
        const double spent = median({wireRun(count, &listedMs), wireRun(count, &listedMs), wireRun(count, &listedMs)});
        std::printf("wire  %5d boards  cpu %7.1f ms  %5.1f us/board  (all listed %lld ms after the request)\n", count,
                    spent * 1e3, spent * 1e6 / count, listedMs);
    }
    return 0;
}
