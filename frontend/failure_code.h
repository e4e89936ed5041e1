// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include "core/devices/failure.h"

// The one word for a failure that a script can branch on, whatever the
// sentence beside it says: the words may be reworded, these may not. Every
// failure of the device layer falls into one of them.
namespace errorcode {

inline constexpr const char *kNotFound = "not_found";
inline constexpr const char *kAmbiguous = "ambiguous";
inline constexpr const char *kBadCredentials = "bad_credentials";
inline constexpr const char *kNoAnswer = "no_answer";
inline constexpr const char *kUnsupported = "unsupported";
inline constexpr const char *kInvalid = "invalid"; // refused before sending: addressing, names, plan values
inline constexpr const char *kPortBusy = "port_busy";

// Empty for no failure.
QString of(const Failure &failure);

} // namespace errorcode
