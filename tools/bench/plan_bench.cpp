// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Wall time of `nivo-darura-cli apply` for a plan of 20 Corvanta units
// against the simulator: the discovery, then what counts, the time from
// the units being found to the last result line. Every row changes the
// addressing, the name and the serial port, so each unit gets a read, a
// name write, a serial write and an addressing write. Median of five runs.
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
#include "core/net/udp_network.h"
#include "device_sim.h"
#include "lab_guard.h"

namespace {
constexpr int kUnits = 20;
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
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "plan_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    QStringList devices;
    QByteArray plan("mac,ip,mask,gateway,name,baud,flow,work_mode\n");
    for (int i = 0; i < kUnits; ++i) {
        devices << QStringLiteral("hex ip=10.77.0.%1 mac=%2 name=U%3").arg(100 + i).arg(unitMac(i)).arg(i);
        plan += QStringLiteral("%1,10.77.0.%2,255.255.255.0,10.77.0.254,Lab-%3,115200,hardware,3\n")
                    .arg(unitMac(i))
                    .arg(150 + i)
                    .arg(i)
                    .toUtf8();
    }
    DeviceSim sim(devices);
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "plan_bench: %s\n", qPrintable(error));
        return 1;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("plan.csv")));
    if (!file.open(QIODevice::WriteOnly) || file.write(plan) != plan.size()) {
        std::fprintf(stderr, "plan_bench: cannot write the plan\n");
        return 1;
    }
    file.close();

    QList<qint64> discovery;
    QList<qint64> provisioning;
    for (int run = 0; run < kRuns; ++run) {
        sim.clear();
        const Timing timing = applyOnce(sim, file.fileName());
        if (timing.exitCode != 0)
            return 1;
        sim.settle(200);
        const int commits = sim.count([](const DeviceSim::Event &e) {
            return e.word == QLatin1String("act") && e["kind"] == QLatin1String("commit") && e["applied"] == QLatin1String("1");
        });
        if (commits != 2 * kUnits) {
            std::printf("run %d: %d of %d settings writes were taken\n", run + 1, commits, 2 * kUnits);
            return 1;
        }
        discovery << timing.discoveryMs;
        provisioning << timing.planMs;
    }
    std::printf("plan of %d units  discovery %lld ms  plan after the discovery %lld ms (goal under 2000 ms; "
                "median of %d, fastest %lld ms, slowest %lld ms)\n",
                kUnits, median(discovery), median(provisioning), kRuns,
                *std::min_element(provisioning.cbegin(), provisioning.cend()),
                *std::max_element(provisioning.cbegin(), provisioning.cend()));
    return 0;
}
