// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QLoggingCategory>

// One category per subsystem. Debug output is off unless switched on, e.g.
//   QT_LOGGING_RULES="darura.discovery.debug=true"
// No category ever carries a credential.
Q_DECLARE_LOGGING_CATEGORY(lcNet)       // darura.net: sockets, binds, sends
Q_DECLARE_LOGGING_CATEGORY(lcText)      // darura.text: boards and probe devices
Q_DECLARE_LOGGING_CATEGORY(lcHex)       // darura.hex: talking to one hex unit
Q_DECLARE_LOGGING_CATEGORY(lcDiscovery) // darura.discovery: finding hex units
