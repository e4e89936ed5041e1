// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

// The addressing a user asks a device to take: DHCP, or a static address
// with its mask and gateway as dotted text.
struct Addressing
{
    enum class Mode { None, Dhcp, Static };
    Mode mode = Mode::None;
    QString address;
    QString mask;
    QString gateway;
};
