// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// The command line at the scale of a large segment, against the simulator:
//   1. a segment of 1,000 "Corvanta Devices" units, each on its own
//      address (one address lists at most 16 units): how many every search
//      lists, and when the last one is listed;
//   2. `apply` of a plan for 100 of them: the time from the units being
//      found to the last result line (median of five runs);
//   3. `apply --watch` over 100 units plugged in one every 0.5 s: the time
//      from each unit's appearance to its being done (median and slowest).
// The machine's load is printed before and after, since the figures are
// wall times.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/fleet_bench
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "cli/runner.h"
#include "core/devices/corvanta_family.h"
#include "core/devices/credential_store.h"
#include "core/devices/device_list.h"
#include "core/devices/family_table.h"
#include "core/net/udp_network.h"
#include "device_sim.h"
#include "lab_guard.h"

namespace {
constexpr int kSegment = 1000;
constexpr int kPlanned = 100;
constexpr int kRuns = 5;
constexpr int kAppearEveryMs = 500;
const char *const kAppAddress = "10.78.0.1/16";
const char *const kSegmentBase = "10.78.1.1";
const char *const kWatchBase = "10.78.10.1";

QString loadText()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// hexfleet's MACs.
QString fleetMac(int i)
{
    return QStringLiteral("02d0%1").arg(i + 1, 8, 16, QLatin1Char('0'));
}

template <typename T> T median(QList<T> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? T{} : values.at(values.size() / 2);
}

// Stderr of a run, each "<unit> done" line timed as it is written.
class TimedLines : public QIODevice
{
public:
    explicit TimedLines(const QElapsedTimer &started)
        : clock(started)
    {
        open(QIODevice::WriteOnly);
    }
    QHash<QString, qint64> doneAt;
    QByteArray all;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const QByteArray text(data, int(size));
        all += text;
        static const QRegularExpression done(QStringLiteral("^nivo-darura-cli: (\\S+) done after"));
        for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = done.match(line);
            if (match.hasMatch())
                doneAt.insert(match.captured(1), clock.elapsed());
        }
        return size;
    }

private:
    const QElapsedTimer &clock;
};

struct Timing
{
    qint64 discoveryMs = -1;
    qint64 planMs = -1;
    int exitCode = -1;
};

// Runs the command line in this process, on the lab's sockets, as the
// program's own event loop would.
Timing runCli(DeviceSim &sim, const QStringList &arguments, QIODevice &err)
{
    const ParsedCommandLine line = parseCliArguments(QStringList{"nivo-darura-cli"} + arguments);
    const GatheredInputs gathered = gatherInputs(line.options, QStringLiteral("zudor"), QProcessEnvironment(), {});
    UdpNetwork network;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Runner runner(line.options, gathered.inputs, network, out, err);
    Timing timing;
    QElapsedTimer clock;
    QObject::connect(&runner, &Runner::unitsResolved, [&] {
        timing.discoveryMs = clock.elapsed();
        clock.restart();
    });
    QEventLoop loop;
    QObject::connect(&runner, &Runner::finished, [&](int exitCode) {
        timing.planMs = clock.elapsed();
        timing.exitCode = exitCode;
        loop.quit();
    });
    QTimer pump; // keeps the simulator's log flowing
    QObject::connect(&pump, &QTimer::timeout, [&sim] { sim.events(); });
    pump.start(50);
    QTimer::singleShot(180000, &loop, [&loop] {
        std::printf("the run did not finish\n");
        loop.quit();
    });
    clock.start();
    runner.start();
    loop.exec();
    return timing;
}

QString writePlan(const QTemporaryDir &dir, const QString &name, const QList<int> &units, const QString &prefix)
{
    QByteArray plan("mac,name\n");
    for (int i : units)
        plan += QStringLiteral("%1,%2-%3\n").arg(fleetMac(i), prefix).arg(i + 1).toUtf8();
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(plan) != plan.size())
        return QString();
    return file.fileName();
}

bool segmentFigures(const QTemporaryDir &dir)
{
    DeviceSim::addDeviceAddresses(QString::fromLatin1(kSegmentBase), kSegment, 16);
    DeviceSim sim({QStringLiteral("hexfleet count=%1 base=%2").arg(kSegment).arg(QString::fromLatin1(kSegmentBase))});
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "fleet_bench: %s\n", qPrintable(error));
        return false;
    }

    // 1. Every search lists the whole segment.
    QList<int> listed;
    QList<qint64> lastListed;
    for (int run = 0; run < kRuns; ++run) {
        UdpNetwork network;
        CredentialStore credentials({QStringLiteral("zudor"), QStringLiteral("zudor")});
        auto family = FamilyTable().create(QStringLiteral("corvanta"), network, credentials);
        DeviceList list;
        list.reset(CorvantaFamily::kTraits);
        QElapsedTimer clock;
        qint64 last = -1;
        QEventLoop loop;
        QObject::connect(family.get(), &DeviceFamily::deviceFound, [&](const DeviceRecord &unit) {
            if (list.add(unit))
                last = clock.elapsed();
        });
        QObject::connect(family.get(), &DeviceFamily::searchFinished, &loop, &QEventLoop::quit);
        clock.start();
        family->search();
        loop.exec();
        listed << int(list.size());
        lastListed << last;
        sim.events();
    }
    const int fewest = *std::min_element(listed.cbegin(), listed.cend());
    std::printf("1. segment of %d units on %d addresses: every search listed at least %d (%d searches); "
                "last one listed after %lld ms (median)\n",
                kSegment, kSegment, fewest, kRuns, median(lastListed));
    std::fflush(stdout);

    // 2. A plan for 100 of them, every tenth.
    QList<int> chosen;
    for (int i = 0; i < kPlanned; ++i)
        chosen << i * (kSegment / kPlanned);
    QList<qint64> discovery, plan;
    for (int run = 0; run < kRuns; ++run) {
        // Each run asks for other names, so that each writes.
        const QString path
            = writePlan(dir, QStringLiteral("plan%1.csv").arg(run), chosen, QStringLiteral("R%1").arg(run));
        QBuffer err;
        err.open(QIODevice::WriteOnly);
        const Timing timing = runCli(sim, {"apply", path}, err);
        if (timing.exitCode != 0) {
            std::printf("apply ended with %d:\n%s", timing.exitCode, err.data().constData());
            return false;
        }
        discovery << timing.discoveryMs;
        plan << timing.planMs;
    }
    std::printf("2. plan for %d of the %d units: %lld ms after the discovery (goal at most 2000 ms; median of %d, "
                "fastest %lld ms, slowest %lld ms); discovery %lld ms\n",
                kPlanned, kSegment, median(plan), kRuns, *std::min_element(plan.cbegin(), plan.cend()),
                *std::max_element(plan.cbegin(), plan.cend()), median(discovery));
    std::fflush(stdout);
    return fewest == kSegment;
}

bool watchFigures(const QTemporaryDir &dir)
{
    DeviceSim::addDeviceAddresses(QString::fromLatin1(kWatchBase), kPlanned, 16);
    DeviceSim sim({QStringLiteral("hexfleet count=%1 base=%2 appear=%3")
                       .arg(kPlanned)
                       .arg(QString::fromLatin1(kWatchBase))
                       .arg(kAppearEveryMs)});
    QList<int> all;
    for (int i = 0; i < kPlanned; ++i)
        all << i;
    const QString path = writePlan(dir, QStringLiteral("watch.csv"), all, QStringLiteral("W"));
    QElapsedTimer clock;
    clock.start();
    // A unit appears `appear` after the simulator made it, which is
    // between these two moments: its latency is given against the first,
    // an upper bound.
    const qint64 before = clock.elapsed();
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "fleet_bench: %s\n", qPrintable(error));
        return false;
    }
    const qint64 after = clock.elapsed();
    TimedLines err(clock);
    const Timing timing = runCli(sim, {"apply", path, "--watch", "--timeout", "120"}, err);
    if (timing.exitCode != 0) {
        std::printf("apply --watch ended with %d:\n%s", timing.exitCode, err.all.constData());
        return false;
    }
    QList<qint64> latency;
    for (int i = 0; i < kPlanned; ++i) {
        const qint64 done = err.doneAt.value(fleetMac(i), -1);
        if (done < 0) {
            std::printf("%s was never done\n", qPrintable(fleetMac(i)));
            return false;
        }
        latency << done - (before + qint64(kAppearEveryMs) * (i + 1));
    }
    const qint64 slowest = *std::max_element(latency.cbegin(), latency.cend());
    const auto late = std::count_if(latency.cbegin(), latency.cend(), [](qint64 ms) { return ms > 2000; });
    std::printf("3. --watch over %d units, one plugged in every %d ms: done %lld ms after appearing (median; goal "
                "within 2000 ms), slowest %lld ms, %lld later than 2000 ms (upper bounds: the simulator took "
                "%lld ms to start)\n",
                kPlanned, kAppearEveryMs, median(latency), slowest, qlonglong(late), after - before);
    return late == 0;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "fleet_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    std::printf("load before: %s\n", qPrintable(loadText()));
    DeviceSim::addAppAddress(QString::fromLatin1(kAppAddress));
    QTemporaryDir dir;
    const bool segment = segmentFigures(dir);
    const bool watch = watchFigures(dir);
    std::printf("load after: %s\n", qPrintable(loadText()));
    return segment && watch ? 0 : 1;
}
