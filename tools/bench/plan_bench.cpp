// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Wall time of `nivo-darura-cli apply` for a plan of Corvanta units
// against the simulator: the discovery, then what counts, the time from
// the units being found to the last result line. Every row changes the
// addressing, the name and the serial port, so each unit gets a read, a
// name write, a serial write and an addressing write. Median of five runs.
//
// The first figure is 20 units on 20 addresses. The table below it shows
// what the quiet period after each read exchange costs: units on one
// address (factory defaults, told apart by MAC) are spoken to one after
// another, each exchange waiting for the previous one's quiet period, so
// they are set side by side with as many units on their own addresses,
// answering at once and answering each read 65 ms late. One address lists
// at most DiscoveryCollector::kMaxUnitsPerSender units, so those rows
// have that many.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/plan_bench
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include "cli/runner.h"
#include "core/devices/discovery_collector.h"
#include "core/devices/hex_device_client.h"
#include "core/net/udp_network.h"
#include "device_sim.h"
#include "lab_guard.h"

namespace {
constexpr int kRuns = 5;

QString unitMac(int i)
{
    return QStringLiteral("0a0b0c0d%1").arg(i, 4, 16, QLatin1Char('0'));
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct Timing
{
    qint64 discoveryMs = -1;
    qint64 planMs = -1;
    int exitCode = -1;
};

Timing applyOnce(DeviceSim &sim, const QString &planPath)
{
    const ParsedCommandLine line = parseCliArguments({"nivo-darura-cli", "apply", planPath});
    const GatheredInputs gathered = gatherInputs(line.options, QStringLiteral("zudor"), QProcessEnvironment(), {});
    UdpNetwork network;
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Runner runner(line.options, gathered.inputs, network, out, err);
    Timing timing;
    QElapsedTimer clock;
    QObject::connect(&runner, &Runner::unitsResolved, [&] {
        timing.discoveryMs = clock.elapsed();
        clock.restart();
    });
    QObject::connect(&runner, &Runner::finished, [&](int exitCode) {
        timing.planMs = clock.elapsed();
        timing.exitCode = exitCode;
    });
    // The program's own kind of event loop: a test wait would sleep
    // between its rounds and time itself rather than the plan.
    QEventLoop loop;
    QObject::connect(&runner, &Runner::finished, &loop, &QEventLoop::quit);
    QTimer pump; // keeps the simulator's log flowing
    QObject::connect(&pump, &QTimer::timeout, [&sim] { sim.events(); });
    pump.start(20);
    QTimer::singleShot(60000, &loop, [&loop] {
        std::printf("the plan did not finish\n");
        loop.quit();
    });
    clock.start();
    runner.start();
    loop.exec();
    if (timing.exitCode != 0)
        std::printf("exit %d:\n%s%s", timing.exitCode, out.data().constData(), err.data().constData());
    return timing;
}

// One bench row: how many units, whether they share one address, how
// late each answers a read.
struct Scenario
{
    int units = 0;
    bool oneAddress = false;
    int readDelayMs = 0;
};

struct Figures
{
    bool ok = false;
    qint64 discoveryMs = -1; // medians
    qint64 planMs = -1;
    qint64 fastestMs = -1;
    qint64 slowestMs = -1;
    int exchanges = 0; // read exchanges in the last run
    int attempts = 1;  // read frames per exchange
};

Figures measure(const Scenario &scenario)
{
    QStringList devices;
    // apply writes only what differs: the runs take turns between two
    // plans that differ from each other in every setting, so that every
    // run writes every unit.
    QByteArray plans[2]
        = {"mac,ip,mask,gateway,name,baud,flow,work_mode\n", "mac,ip,mask,gateway,name,baud,flow,work_mode\n"};
    for (int i = 0; i < scenario.units; ++i) {
        QString device = QStringLiteral("hex ip=10.77.0.%1 mac=%2 name=U%3")
                             .arg(100 + (scenario.oneAddress ? 0 : i))
                             .arg(unitMac(i))
                             .arg(i);
        if (scenario.readDelayMs > 0)
            device += QStringLiteral(" readdelay=%1").arg(scenario.readDelayMs);
        devices << device;
        plans[0] += QStringLiteral("%1,10.77.0.%2,255.255.255.0,10.77.0.254,Lab-%3,115200,hardware,3\n")
                        .arg(unitMac(i))
                        .arg(150 + i)
                        .arg(i)
                        .toUtf8();
        plans[1] += QStringLiteral("%1,10.77.0.%2,255.255.255.0,10.77.0.254,Bench-%3,9600,none,1\n")
                        .arg(unitMac(i))
                        .arg(200 + i)
                        .arg(i)
                        .toUtf8();
    }
    Figures figures;
    DeviceSim sim(devices);
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "plan_bench: %s\n", qPrintable(error));
        return figures;
    }
    QTemporaryDir dir;
    QStringList planFiles;
    for (int i = 0; i < 2; ++i) {
        QFile file(dir.filePath(QStringLiteral("plan%1.csv").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(plans[i]) != plans[i].size()) {
            std::fprintf(stderr, "plan_bench: cannot write the plan\n");
            return figures;
        }
        planFiles << file.fileName();
    }

    QList<qint64> discovery;
    QList<qint64> provisioning;
    for (int run = 0; run < kRuns; ++run) {
        sim.clear();
        const Timing timing = applyOnce(sim, planFiles.at(run % 2));
        if (timing.exitCode != 0)
            return figures;
        sim.settle(200);
        const int commits = sim.count([](const DeviceSim::Event &e) {
            return e.word == QLatin1String("act") && e["kind"] == QLatin1String("commit")
                && e["applied"] == QLatin1String("1");
        });
        if (commits != 2 * scenario.units) {
            std::printf("run %d: %d of %d settings writes were taken\n", run + 1, commits, 2 * scenario.units);
            return figures;
        }
        discovery << timing.discoveryMs;
        provisioning << timing.planMs;
        // A unit answering late answers every attempt sent before its
        // first answer came.
        const int attemptsPerExchange = scenario.readDelayMs / HexDeviceClient::kReplyWaitMs + 1;
        figures.attempts = attemptsPerExchange;
        figures.exchanges = sim.count([](const DeviceSim::Event &e) {
            return e.word == QLatin1String("act") && e["kind"] == QLatin1String("read");
        }) / attemptsPerExchange;
    }
    figures.ok = true;
    figures.discoveryMs = median(discovery);
    figures.planMs = median(provisioning);
    figures.fastestMs = *std::min_element(provisioning.cbegin(), provisioning.cend());
    figures.slowestMs = *std::max_element(provisioning.cbegin(), provisioning.cend());
    return figures;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "plan_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    constexpr int kUnits = 20;
    const Figures plan = measure({kUnits, false, 0});
    if (!plan.ok)
        return 1;
    std::printf("plan of %d units  discovery %lld ms  plan after the discovery %lld ms (goal under 2000 ms; "
                "median of %d, fastest %lld ms, slowest %lld ms)\n",
                kUnits, plan.discoveryMs, plan.planMs, kRuns, plan.fastestMs, plan.slowestMs);
    std::fflush(stdout);

    // The cost of the quiet period (HexDeviceClient::kQuietMs after every
    // read exchange on an address).
    constexpr int kShared = DiscoveryCollector::kMaxUnitsPerSender;
    const Scenario rows[] = {
        {kShared, false, 0},
        {kShared, true, 0},
        {kShared, false, 65},
        {kShared, true, 65},
    };
    std::printf("\nquiet period %d ms after each read exchange; plan after the discovery, median of %d runs\n",
                HexDeviceClient::kQuietMs, kRuns);
    // On one address the exchanges follow one another: each waits out its
    // reply windows (an answer is taken when its window ends) and all but
    // the last are followed by a quiet period the next one waits out.
    // "reads" counts read exchanges, "quiet" sums those periods and
    // "floor" adds the windows.
    std::printf("%-6s %-10s %-12s %10s %10s %8s %8s %6s %9s %9s\n", "units", "addresses", "read answer", "discovery",
                "plan", "fastest", "slowest", "reads", "quiet", "floor");
    for (const Scenario &row : rows) {
        const Figures figures = measure(row);
        if (!figures.ok)
            return 1;
        const int quietMs = qMax(0, figures.exchanges - 1) * HexDeviceClient::kQuietMs;
        const int windowsMs = figures.exchanges * figures.attempts * HexDeviceClient::kReplyWaitMs;
        const QString quiet = row.oneAddress ? QStringLiteral("%1 ms").arg(quietMs) : QStringLiteral("-");
        const QString floor = row.oneAddress ? QStringLiteral("%1 ms").arg(quietMs + windowsMs) : QStringLiteral("-");
        std::printf("%-6d %-10d %-12s %7lld ms %7lld ms %5lld ms %5lld ms %6d %9s %9s\n", row.units,
                    row.oneAddress ? 1 : row.units,
                    qPrintable(row.readDelayMs > 0 ? QStringLiteral("%1 ms late").arg(row.readDelayMs)
                                                   : QStringLiteral("at once")),
                    figures.discoveryMs, figures.planMs, figures.fastestMs, figures.slowestMs, figures.exchanges,
                    qPrintable(quiet), qPrintable(floor));
        std::fflush(stdout);
    }
    return 0;
}
