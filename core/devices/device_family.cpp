// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/device_family.h"

Operation *DeviceFamily::endedWith(const Failure &failure)
{
    auto *operation = new Operation(this);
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
    return supports(command) ? Failure{} : unsupported();
}

Operation *DeviceFamily::restart(const DeviceRecord &)
{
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

Operation *DeviceFamily::readSettings(const DeviceRecord &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::logIn(const DeviceRecord &, const Credentials &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::writeName(const DeviceRecord &, const QString &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::saveSerial(const DeviceRecord &, const SerialSettings &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::writeCredentials(const DeviceRecord &, const Credentials &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::applyHwid(const DeviceRecord &, const QString &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::pairHeads(const DeviceRecord &, const DeviceRecord &)
{
    return endedWith(unsupported());
}

Operation *DeviceFamily::unpairHeads(const DeviceRecord &, const DeviceRecord &)
{
    return endedWith(unsupported());
}
