// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include "core/devices/device_record.h"

// Head mode of "VORTELAN Devices" boards: which boards the Pair and Unpair
// views offer, and the serial-id requests that pair and unpair them. The
// pairing state lives in each board's serial id: "B", type letter, mode
// letter (D paired, S single), role digit (1 main, 2 secondary), number.
namespace headmode {

enum class View { Pair, Unpair };

struct Board
{
    DeviceRecord record;
    QString paired; // the "Paired" column: the partner's address, or empty
};

struct HeadItem
{
    QString text;        // what the list shows
    QString toolTip;     // the type (Pair view) or both names (Unpair view)
    QHostAddress main;
    QHostAddress partner; // Unpair view only
};

// The items of the main-head list, from the boards in the order listed.
// Pair view: free main heads ("name address"); Unpair view: main heads of
// detected pairs ("address partner-address"). Only boards whose type is
// `headType` ("RX" or "TX") are offered.
QList<HeadItem> headItems(const QList<Board> &boards, View view, const QString &headType);

// The two NewSERIAL_ID requests, for the board group. Pairing numbers both
// heads after the main head's address; unpairing makes each a single main
// head numbered after its own address.
QList<QByteArray> pairingRequests(const DeviceRecord &main, const DeviceRecord &secondary, QChar typeLetter);
QList<QByteArray> unpairingRequests(const DeviceRecord &main, const DeviceRecord &partner, QChar typeLetter);

} // namespace headmode
