// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <memory>

#include "core/devices/listening_family.h"

class DatagramNetwork;
class ProbeFinder;

// "TELVO/QDX": devices that answer the probe "sm01" (broadcast to port
// 1901) on port 1905. Their addressing is the one thing they take.
class TelvoFamily : public ListeningFamily
{
    Q_OBJECT

public:
    static const FamilyTraits kTraits;
    static constexpr int kListeningWindowMs = 5000;

    explicit TelvoFamily(DatagramNetwork &network, QObject *parent = nullptr);
    ~TelvoFamily() override;

    Failure open() override;

    Operation *applyAddressing(const DeviceRecord &device, const Addressing &addressing) override;

private:
    Failure askEveryDevice() override;

    std::unique_ptr<ProbeFinder> probes;
};
