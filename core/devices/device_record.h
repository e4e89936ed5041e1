// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// One device as its reply described it. A row of the device list acts on
// exactly this device; which fields tell two devices apart is its family's
// to say (`FamilyTraits::identity`).
struct DeviceRecord
{
    QHostAddress address; // sender of the reply

    // Units of the hex protocol (discovery reply).
    QHostAddress localAddress; // our address that heard the unit
    QByteArray mac;            // 6 bytes
    QByteArray nameField;      // the 16-byte name field, byte for byte

    // Boards of the text protocol (key = value reply).
    QString hostname;
    QString type; // "Sender": RX or TX
    QString serialId;
    QString netmask;
    QString gateway;

    QString addressText() const { return address.toString(); }
};
