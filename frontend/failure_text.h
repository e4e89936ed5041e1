// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include "core/devices/failure.h"

// The words a user reads for a failure of the device layer, in the window
// and on the command line alike.
QString failureText(const Failure &failure);

// A second line for network failures: what the user can do about it.
QString failureDetails(const Failure &failure);
