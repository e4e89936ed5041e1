// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include "core/devices/failure.h"
#include "frontend/failure_text.h"

class QWidget;

bool isNetworkFailure(const Failure &failure);

// Shows a failure in the box that suits it: network failures in the
// "Error" box, everything else as a warning.
void reportFailure(QWidget *owner, const Failure &failure);
