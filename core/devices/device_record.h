// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// The product families, in the order of the product selector.
enum class Family { Corvanta = 0, Vortelan = 1, Telvo = 2 };

// One device as its reply described it. A row of the device list acts on
// exactly this device: its sender address and, for hex units, its MAC.
struct DeviceRecord
{
    Family family = Family::Corvanta;
    QHostAddress address;       // sender of the reply

    // "Corvanta Devices" units (discovery reply).
    QHostAddress localAddress;  // our address that heard the unit
    QByteArray mac;             // 6 bytes
    QByteArray nameField;       // the 16-byte name field, byte for byte

    // "VORTELAN Devices" boards (key = value reply).
    QString hostname;
    QString type;               // "Sender": RX or TX
    QString serialId;
    QString netmask;
    QString gateway;

    QString addressText() const { return address.toString(); }
};
