// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// CPU cost of a hex-protocol discovery pass: the listening window waits on
// the socket, so a pass should cost a few percent of a core at most.
//
//   tests/lab/netlab.sh run build/tools/discovery_bench
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>


#include <cstdio>

#include "cpu_time.h"
#include "device_sim.h"
#include "hexproto/hex_discovery.h"
#include "lab_guard.h"


int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "discovery_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    DeviceSim sim({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1"),
                   QStringLiteral("hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2")});
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    for (int pass = 1; pass <= 3; ++pass) {
        QUdpSocket socket;
        QElapsedTimer clock;
        const double start = cpuSeconds();
        clock.start();
        const int result = discoverHexDevices(socket);
        const double wall = clock.elapsed() / 1000.0;
        const double cpu = cpuSeconds() - start;
        std::printf("pass %d: result %d, %lld devices, wall %.2f s, cpu %.1f ms (%.2f %% of wall)\n", pass, result,
                    qlonglong(discoveredAddresses().size()), wall, cpu * 1e3, 100.0 * cpu / wall);
    }
    return 0;
}
