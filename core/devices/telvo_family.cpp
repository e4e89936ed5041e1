// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/telvo_family.h"

#include "core/devices/probe_finder.h"
#include "core/text/text_commands.h"

namespace {
// Only the first column, "Device IP", has content; any other index gets empty text.
QString deviceCell(const DeviceRecord &device, int column)
{
    return column == 0 ? device.addressText() : QString();
}

// A device is listed once per address.
QByteArray deviceIdentity(const DeviceRecord &device)
{
    // The address text, as Latin-1 bytes, is the key, so two replies from one address make one
    // row.
    return device.address.toString().toLatin1();
}
}

// Built once, by a lambda run at static initialization, and shared by every TelvoFamily through
// ListeningFamily.
const FamilyTraits TelvoFamily::kTraits = [] {
    FamilyTraits traits;
    traits.key = QStringLiteral("telvo");
    traits.displayName = QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "TELVO/QDX"));
    traits.shortName = QStringLiteral("TELVO/QDX");
    traits.commands = {Command::ApplyAddressing};
    traits.columns = {QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Device IP"))};
    traits.cell = &deviceCell;
    traits.identity = &deviceIdentity;
    return traits;
}();

TelvoFamily::TelvoFamily(DatagramNetwork &network, QObject *parent)
    : ListeningFamily(kTraits, kListeningWindowMs, parent)
    , probes(std::make_unique<ProbeFinder>(network))
{
    // Each device ProbeFinder reports goes straight to ListeningFamily::list; ProbeFinder itself
    // drops repeats within a search.
    connect(probes.get(), &ProbeFinder::deviceFound, this, &TelvoFamily::list);
}

TelvoFamily::~TelvoFamily() = default;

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
    // The request is built first; if building fails, the operation ends with that failure and
    // nothing is sent.
    const textproto::TextRequest request = textproto::probeIpRequest(&device, addressing);
    if (request.failure.failed())
        return endedWith(request.failure);
    // The request goes to the device's own address, and the operation ends with the send result;
    // no reply is awaited.
    return endedWith(probes->sendTo(device.address, request.payload));
}
