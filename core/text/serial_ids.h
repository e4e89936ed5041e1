// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>

// Serial ids of index 1 boards: "B", type letter (R/T), mode letter (D paired,
// S single), role digit (1 main head, 2 secondary head), number.
namespace textproto {

// Same id with the role digit swapped 1 <-> 2; anything else unchanged.
// Ids shorter than four characters have no role digit and come back as they are.
QString partnerSerial(const QString &serialId);

// The main head's partner: role digit 1 becomes 2, a 2 stays a 2.
QString secondaryHeadSerial(const QString &serialId);

// Long enough to carry type, mode and role.
inline bool hasRoleDigit(const QString &serialId) { return serialId.size() >= 4; }

} // namespace textproto
