// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include "core/devices/device_record.h"
#include "core/devices/failure.h"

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
    QString text;    // what the list shows
    QString toolTip; // the type (Pair view) or both names (Unpair view)
    QHostAddress main;
    QHostAddress partner; // Unpair view only
};

// The items of the main-head list, from the boards in the order listed.
// Pair view: free main heads ("name address"); Unpair view: paired main
// heads, each with the partner its "Paired" column names ("address
// partner-address"). A main head has the role digit 1. Only boards whose
// type is `headType` ("RX" or "TX") are offered.
QList<HeadItem> headItems(const QList<Board> &boards, View view, const QString &headType);

struct HeadRequests
{
    QList<QByteArray> requests;
    Failure failure;
};

// The two NewSERIAL_ID requests, for the board group. Pairing numbers both
// heads after the main head's address; unpairing makes each a single main
// head numbered after its own address. A number is the last part of an
// IPv4 address: a head that needs one and has none is refused. The
// requests name each head by host name: a head without one, or named
// "all", is refused (checkBoardHostname).
HeadRequests pairingRequests(const DeviceRecord &main, const DeviceRecord &secondary, QChar typeLetter);
HeadRequests unpairingRequests(const DeviceRecord &main, const DeviceRecord &partner, QChar typeLetter);

} // namespace headmode
