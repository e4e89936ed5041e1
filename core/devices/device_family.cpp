// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/device_family.h"

// The traits are held by reference, so they must outlive this family; this works for a family
// whose traits are static, as CorvantaFamily::kTraits is.
DeviceFamily::DeviceFamily(const FamilyTraits &traits, QObject *parent)
    : QObject(parent)
    , description(traits)
{
}

UnitSettingsCapability *DeviceFamily::unitSettings()
{
    // The traits carry an optional hook that turns this family into its capability; a family whose
    // traits leave it unset has none, and callers get null.
    return description.unitSettings ? description.unitSettings(*this) : nullptr;
}

HeadPairingCapability *DeviceFamily::headPairing()
{
    return description.headPairing ? description.headPairing(*this) : nullptr;
}

Operation *DeviceFamily::endedWith(const Failure &failure)
{
    auto *operation = new Operation(this);
    // The failure is delivered from the event loop rather than here, so a caller that connects to
    // the returned operation right after this call still hears it end.
    operation->finishSoon(failure);
    return operation;
}

namespace {
Failure unsupported()
{
    return Failure::of(FailureCode::Unsupported);
}
}

Failure DeviceFamily::refusal(Command command, const DeviceRecord &) const
{
    // The base knows nothing of the device: a command in the family's traits is never refused
    // here, and one outside them is Unsupported.
    return supports(command) ? Failure{} : unsupported();
}

Operation *DeviceFamily::restart(const DeviceRecord &)
{
    // Families that have a command override it; this default answers through an operation like any
    // other, so callers handle Unsupported the same way.
    return endedWith(unsupported());
}

Operation *DeviceFamily::factoryReset(const DeviceRecord &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::applyAddressing(const DeviceRecord &, const Addressing &)
{
    return endedWith(unsupported());
}

QUrl DeviceFamily::webPage(const DeviceRecord &) const
{
    return QUrl();
}
