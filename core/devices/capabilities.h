// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include <optional>

#include "core/devices/device_record.h"
#include "core/devices/operation.h"
#include "core/devices/serial_settings.h"
#include "core/hex/credentials.h"
#include "core/hex/settings_record.h"

// What some families can do beyond the commands of every family. A family
// hands out a capability through its accessor (`DeviceFamily::unitSettings`,
// `headPairing`), which is null when it has none; what a family supports is
// read from them.

// A read of a unit's settings, and what it found.
class SettingsRead : public Operation
{
public:
    using Operation::finish;
    using Operation::Operation;

    // Empty unless the read succeeded.
    const std::optional<hexproto::UnitSettings> &settings() const { return readout; }
    void finish(const hexproto::UnitSettings &settings)
    {
        readout = settings;
        finish(Failure{});
    }

private:
    std::optional<hexproto::UnitSettings> readout;
};

// Units with settings of their own: a record to read, a login, and a name,
// serial port and credentials to write. A read uses the pair that last
// worked for the unit (the factory one at first); `logIn` tries another
// and, once the unit accepts it, keeps it for that unit.
class UnitSettingsCapability
{
public:
    virtual SettingsRead *readSettings(const DeviceRecord &unit) = 0;
    virtual SettingsRead *logIn(const DeviceRecord &unit, const Credentials &pair) = 0;
    virtual Operation *writeName(const DeviceRecord &unit, const QString &name) = 0;
    virtual Operation *saveSerial(const DeviceRecord &unit, const SerialSettings &settings) = 0;
    // Written with the unit's working pair; the new pair becomes the
    // working one once it went out.
    virtual Operation *writeCredentials(const DeviceRecord &unit, const Credentials &newPair) = 0;

protected:
    ~UnitSettingsCapability() = default;
};

// Boards with a hardware id whose heads pair into receiver/transmitter
// pairs.
class HeadPairingCapability
{
public:
    virtual Operation *applyHwid(const DeviceRecord &board, const QString &hwid) = 0;
    virtual Operation *pairHeads(const DeviceRecord &main, const DeviceRecord &secondary) = 0;
    virtual Operation *unpairHeads(const DeviceRecord &main, const DeviceRecord &partner) = 0;

protected:
    ~HeadPairingCapability() = default;
};
