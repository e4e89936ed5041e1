// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QObject>

#include "core/devices/capabilities.h"

// A login that tries several pairs on one unit, one after another, until
// the unit takes one: the next is tried only when the unit refused the one
// before, so that a unit that does not answer is not asked again and
// again. The family keeps the pair the unit took for the rest of the run.
// Ends with the unit's settings, or with the last refusal or the failure
// that stopped it. `pairs` must not be empty.
SettingsRead *logInWithFirstAccepted(UnitSettingsCapability &units, const DeviceRecord &unit,
                                     const QList<Credentials> &pairs, QObject *parent);
