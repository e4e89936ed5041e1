// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>

// Serial ids of index 1 boards: "B", type letter (R/T), mode letter (D paired,
// S single), role digit (1 main head, 2 secondary head), number.
namespace textproto {

enum class HeadRole { None, Main, Secondary };

// The role digit, read as a head's role: 1 main, 2 secondary. Any other
// digit, or an id too short to have one, gives a board that pairs with none.
HeadRole headRole(const QString &serialId);

// The serial id of the board that pairs with this one: the same id with the
// role digit 1 and 2 swapped. Empty when the id has no such role.
QString partnerSerial(const QString &serialId);

} // namespace textproto
