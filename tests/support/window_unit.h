// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHostAddress>

#include "core/devices/device_record.h"

// A "Corvanta Devices" unit as a search lists it, for the dialogs that are
// built here without a search.
inline DeviceRecord listedUnit()
{
    DeviceRecord record;
    record.address = QHostAddress(QStringLiteral("10.77.0.30"));
    record.localAddress = QHostAddress(QStringLiteral("10.77.0.1"));
    record.mac = QByteArray::fromHex("a1b2c3d4e5f6");
    return record;
}
