// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include "core/devices/failure.h"

class QWidget;

// The words a user reads for a failure of the device layer.
QString failureText(const Failure &failure);

// A second line for network failures: what the user can do about it.
QString failureDetails(const Failure &failure);

bool isNetworkFailure(const Failure &failure);

// A status-bar note for local addresses a search went on without.
QString skippedAddressesText(const Failure &skipped);

// A status-bar note for senders whose further replies a search dropped.
QString crowdedSendersText(const QList<QHostAddress> &senders);

// Shows a failure in the box that suits it: network failures in the
// "Error" box, everything else as a warning.
void reportFailure(QWidget *owner, const Failure &failure);
