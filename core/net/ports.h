// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QtGlobal>

// Every UDP port and the one multicast group the program speaks on, each
// defined here and nowhere else.
namespace ports {

// "Corvanta Devices": frames leave from 1888 of our address and are
// broadcast to 1901; the units answer to 1888.
inline constexpr quint16 kHexLocal = 1888;
inline constexpr quint16 kHexDevice = 1901;

// "VORTELAN Devices": the board group, and the port of the group and of
// each board's own address.
inline constexpr const char *kBoardGroup = "239.255.255.250";
inline constexpr quint16 kBoard = 1900;

// "TELVO/QDX": the probe and requests go to 1901, the answers come to 1905.
inline constexpr quint16 kProbeDevice = 1901;
inline constexpr quint16 kProbeReply = 1905;

} // namespace ports
