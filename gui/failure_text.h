// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include "core/devices/failure.h"
#include "frontend/failure_text.h"

class QWidget;

bool isNetworkFailure(const Failure &failure);

// A status-bar note for local addresses a search went on without.
QString skippedAddressesText(const Failure &skipped);

// A status-bar note for senders whose further replies a search dropped.
QString crowdedSendersText(const QList<QHostAddress> &senders);

// Shows a failure in the box that suits it: network failures in the
// "Error" box, everything else as a warning.
void reportFailure(QWidget *owner, const Failure &failure);
