// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>

#include "sim_config.h"
#include "sim_host.h"

struct BoardSim;
struct ProbeSim;
struct HexSim;

// Every configured device, and which of them a datagram is for. Port 1900
// carries the board group and board unicasts; port 1901 carries the
// discovery probe, hex frames, the "sm01" probe and probe-family requests.
class SimDevices
{
public:
    SimDevices(const QList<DeviceSpec> &specs, SimHost &simHost);
    ~SimDevices();
    SimDevices(const SimDevices &) = delete;
    SimDevices &operator=(const SimDevices &) = delete;

    void handleBoardPort(const SimDatagram &datagram);
    void handleDevicePort(const SimDatagram &datagram);

    // Every address a device answers from.
    QList<QHostAddress> addresses() const;
    // A datagram the board group handed back from one of our own boards.
    bool isBoardAddress(const QHostAddress &address) const;
    int boardCount() const { return int(boards.size()); }
    int probeCount() const { return int(probes.size()); }
    int hexCount() const { return int(hexDevices.size()); }

private:
    SimHost &host;
    QList<BoardSim *> boards;
    QList<ProbeSim *> probes;
    QList<HexSim *> hexDevices;
};
