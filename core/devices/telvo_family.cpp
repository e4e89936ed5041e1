// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/telvo_family.h"

#include "core/devices/probe_finder.h"
#include "core/text/text_commands.h"

TelvoFamily::TelvoFamily(DatagramNetwork &network, QObject *parent)
    : ListeningFamily(kListeningWindowMs, parent)
    , probes(std::make_unique<ProbeFinder>(network))
{
    connect(probes.get(), &ProbeFinder::deviceFound, this, &TelvoFamily::list);
}

TelvoFamily::~TelvoFamily() = default;

QString TelvoFamily::displayName() const
{
    return QStringLiteral("TELVO/QDX");
}

QString TelvoFamily::key() const
{
    return QStringLiteral("telvo");
}

bool TelvoFamily::supports(Command command) const
{
    return command == Command::ApplyAddressing;
}

Failure TelvoFamily::open()
{
    return probes->open();
}

Failure TelvoFamily::askEveryDevice()
{
    return probes->search();
}

Operation *TelvoFamily::applyAddressing(const DeviceRecord &device, const Addressing &addressing)
{
    const textproto::TextRequest request = textproto::probeIpRequest(&device, addressing);
    if (request.failure.failed())
        return endedWith(request.failure);
    return endedWith(probes->sendTo(device.address, request.payload));
}
