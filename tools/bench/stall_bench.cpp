// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// How long the window stops answering while it works, and how long a search
// takes from the press of the button to the listed units.
//
// The host has loopback and three addresses (two are added to the lab's
// veth for the run); the device host plays two hex units and two boards.
// A timer ticking every 2 ms measures the longest gap between its ticks:
// the longest time the event loop was held.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/stall_bench
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/net/udp_network.h"
#include "device_sim.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"

namespace {
// The longest gap between the ticks of a 2 ms timer, beyond its interval.
class StallProbe : public QObject
{
public:
    StallProbe()
    {
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, [this] {
            longest = std::max(longest, sinceTick.restart() - 2);
        });
    }
    void start()
    {
        longest = 0;
        sinceTick.start();
        timer.start(2);
    }
    qint64 stop()
    {
        timer.stop();
        return std::max(longest, sinceTick.elapsed() - 2);
    }

private:
    QTimer timer;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
};

struct Run
{
    qint64 stallMs = 0;
    qint64 durationMs = 0;
};

Run measure(const std::function<void()> &act, const std::function<bool()> &done)
{
    StallProbe probe;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    act();
    if (!QTest::qWaitFor(done, 15000))
        std::printf("  (did not finish)\n");
    Run run;
    run.durationMs = clock.elapsed();
    run.stallMs = probe.stop();
    return run;
}

void report(const char *what, QList<Run> runs)
{
    qint64 stall = 0;
    QList<qint64> durations;
    for (const Run &run : runs) {
        stall = std::max(stall, run.stallMs);
        durations << run.durationMs;
    }
    std::sort(durations.begin(), durations.end());
    std::printf("%-36s longest stall %4lld ms   duration (median of %d) %5lld ms\n", what, stall,
                int(durations.size()), durations.at(durations.size() / 2));
}
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "stall_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    for (const char *address : {"10.77.0.3/24", "10.77.0.4/24"})
        DeviceSim::addAppAddress(QString::fromLatin1(address));
    DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2",
                   "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012",
                   "board ip=10.77.0.11 host=kvm2 type=RX serial=BRD20012"});
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "stall_bench: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("local addresses: 127.0.0.1, 10.77.0.1, 10.77.0.3, 10.77.0.4; two hex units, two boards\n");

    QList<Run> searches, clicks, boardSearches;
    for (int round = 0; round < 3; ++round) {
        UdpNetwork network;
        NIVO_Darura window(network, QStringLiteral("zudor"));
        window.show();
        QTest::qWait(50);
        auto *search = window.findChild<QPushButton *>(QStringLiteral("pushButton_Search_device"));
        auto *table = window.findChild<QTableView *>(QStringLiteral("tableWidget_Devices"));
        auto *address = window.findChild<QLineEdit *>(QStringLiteral("lineEdit_IPv4_Address"));
        auto *loading = window.findChild<QWidget *>(QStringLiteral("label_Loading"));

        searches << measure([&] { QTest::mouseClick(search, Qt::LeftButton); },
                            [&] { return table->model()->rowCount() == 2 && search->isVisible(); });
        clicks << measure(
            [&] {
                const QRect row = table->visualRect(table->model()->index(0, 0));
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
            },
            [&] { return !address->text().isEmpty() && !loading->isVisible(); });
        boardSearches << measure(
            [&] {
                window.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
                QTest::mouseClick(search, Qt::LeftButton);
            },
            [&] { return table->model()->rowCount() == 2; });
    }
    report("index-0 search, press to listed", searches);
    report("index-0 row click, click to filled", clicks);
    report("index-1 switch and search, to listed", boardSearches);
    return 0;
}
