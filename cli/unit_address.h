// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <optional>

#include "core/devices/device_record.h"

// A unit as the user names it on the command line or in a plan: an IPv4
// address, a MAC, or a board's host name.
struct UnitAddress
{
    QString text;         // as typed, for messages and result lines
    QHostAddress address; // null unless an IPv4 address
    QByteArray mac;       // 6 bytes when a MAC
    QString hostname;     // set when it can be a host name

    // Whether the device that answered is the one named.
    bool matches(const DeviceRecord &device) const;
};

// aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff, aabb.ccdd.eeff or aabbccddeeff, in
// any case, as its 6 bytes.
std::optional<QByteArray> parseMac(const QString &text);

// "aa:bb:cc:dd:ee:ff".
QString macText(const QByteArray &mac);

// Nothing for a text that is no address, MAC or host name (a mistyped
// address such as 10.0.0.300 is not taken for a host name).
std::optional<UnitAddress> parseUnitAddress(const QString &text);
