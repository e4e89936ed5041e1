// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// How fast a search lists a large set of "Corvanta Devices" units: the
// simulator plays 150 units whose discovery replies are spread over the
// first 300 ms; the figures are the time from the search to the first
// listed unit, to the last one, and to the end of the search, and the CPU
// spent. Each figure is the median of three runs.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/discovery_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include "core/devices/credential_store.h"
#include "core/devices/device_list_model.h"
#include "core/devices/family_table.h"
#include "core/devices/corvanta_family.h"
#include "core/net/udp_network.h"
#include "cpu_time.h"
#include "device_sim.h"
#include "lab_guard.h"

namespace {
constexpr int kUnits = 150;

struct Run
{
    double firstMs = 0;
    double allMs = 0;
    double endMs = 0;
    double cpuMs = 0;
    int listed = 0;
};

Run searchOnce()
{
    UdpNetwork network;
    CredentialStore credentials({QStringLiteral("zudor"), QStringLiteral("zudor")});
    auto family = FamilyTable().create(QStringLiteral("corvanta"), network, credentials);
    DeviceListModel model;
    model.reset(CorvantaFamily::kTraits);
    Run run;
    QElapsedTimer clock;
    bool ended = false;
    QObject::connect(family.get(), &DeviceFamily::deviceFound, [&](const DeviceRecord &unit) {
        model.add(unit);
        if (model.size() == 1)
            run.firstMs = double(clock.nsecsElapsed()) / 1e6;
        if (model.size() == kUnits)
            run.allMs = double(clock.nsecsElapsed()) / 1e6;
    });
    QObject::connect(family.get(), &DeviceFamily::searchFinished, [&] {
        run.endMs = double(clock.nsecsElapsed()) / 1e6;
        ended = true;
    });
    const double cpuStart = cpuSeconds();
    clock.start();
    family->search();
    if (!QTest::qWaitFor([&] { return ended; }, 10000))
        std::fprintf(stderr, "the search did not end\n");
    run.cpuMs = (cpuSeconds() - cpuStart) * 1e3;
    run.listed = model.size();
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "discovery_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    DeviceSim::addDeviceAddresses(QStringLiteral("10.77.0.100"), kUnits, 24);
    DeviceSim sim({QStringLiteral("hexfleet count=%1 base=10.77.0.100 spread=300").arg(kUnits)});
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QList<Run> runs;
    for (int i = 0; i < 3; ++i)
        runs << searchOnce();
    auto figure = [&](double Run::*field) {
        QList<double> values;
        for (const Run &run : runs)
            values << run.*field;
        return median(values);
    };
    int fewest = kUnits;
    for (const Run &run : runs)
        fewest = std::min(fewest, run.listed);
    std::printf("%d units, replies over 300 ms: first listed %.0f ms, all listed %.0f ms, search over %.0f ms, "
                "cpu %.1f ms (fewest listed in a run: %d)\n",
                kUnits, figure(&Run::firstMs), figure(&Run::allMs), figure(&Run::endMs), figure(&Run::cpuMs), fewest);
    return fewest == kUnits ? 0 : 1;
}
