// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Four dot-separated groups of one to three ASCII digits, nothing around
// them. Values are not range-checked here.
bool isValidIpv4Text(const QByteArray &text);

// The form an address is sent to a device in: four decimal parts of 0..255
// written without leading zeros ("010.000.000.012" -> "10.0.0.12"; a
// board's C parser would read a leading zero as octal). Empty when the
// text is not an address.
std::optional<QString> canonicalIpv4(const QString &text);

// The last dotted part of the first IPv4 address found in the text, empty
// when there is none.
QString lastIpOctet(const QString &text);
