// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/devices/device_family.h"
#include "core/devices/failure.h"

// Which language the words are in: the user's (through the installed
// translators), or English, for values a data format carries (JSON, CSV)
// that must not change with the desktop's language.
enum class Wording { Local, English };

// The words a user reads for a failure of the device layer, in the window
// and on the command line alike.
QString failureText(const Failure &failure, Wording wording = Wording::Local);

// A second line for network failures: what the user can do about it.
QString failureDetails(const Failure &failure, Wording wording = Wording::Local);

// A note for local addresses a search went on without.
QString skippedAddressesText(const Failure &skipped, Wording wording = Wording::Local);

// A note for senders whose further replies a search dropped.
QString crowdedSendersText(const QList<QHostAddress> &senders, Wording wording = Wording::Local);

// What a search that ran wants the user to know besides what it found.
QStringList searchNotes(const SearchSummary &summary, Wording wording = Wording::Local);

// A failure on one line: its words, then what the user can do about it or
// the system's own words for it ("Error binding to port: 1901: ...").
QString describe(const Failure &failure, Wording wording = Wording::Local);
