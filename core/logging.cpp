// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/logging.h"

// With QtInfoMsg as the threshold, debug messages stay off until a rule enables them, while info
// and above are shown.
Q_LOGGING_CATEGORY(lcNet, "darura.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcText, "darura.text", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHex, "darura.hex", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDiscovery, "darura.discovery", QtInfoMsg)
