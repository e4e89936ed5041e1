// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/head_pairing.h"

#include "core/devices/device_rules.h"
#include "core/net/ipv4.h"
#include "core/text/requests.h"
#include "core/text/serial_ids.h"

namespace headmode {
namespace {
bool isCandidate(const Board &board, View view)
{
    const QString &serial = board.record.serialId;
    if (textproto::headRole(serial) != textproto::HeadRole::Main)
        return false;
    if (view == View::Pair)
        return board.paired.isEmpty();
    return serial.at(2) == QLatin1Char('D') && !board.paired.isEmpty();
}

const Board *listedAt(const QList<Board> &boards, const QString &address)
{
    for (const Board &board : boards) {
        if (board.record.addressText() == address)
            return &board;
    }
    return nullptr;
}

// A head's number is the last part of its IPv4 address. A head without one
// would be given 0000, as would every other such head, and their pairs
// would collide.
HeadRequests noNumber()
{
    return HeadRequests{{}, Failure::of(FailureCode::NoIpv4Address)};
}

// Both requests go to the board group: a head without a host name, or
// named "all", would not be the only board to take its new serial id.
Failure unnamedHead(const DeviceRecord &first, const DeviceRecord &second)
{
    const Failure failure = checkBoardHostname(first.hostname);
    return failure.failed() ? failure : checkBoardHostname(second.hostname);
}
}

QList<HeadItem> headItems(const QList<Board> &boards, View view, const QString &headType)
{
    QList<HeadItem> items;
    for (const Board &board : boards) {
        if (!isCandidate(board, view) || board.record.type != headType)
            continue;
        const DeviceRecord &head = board.record;
        if (view == View::Pair) {
            items.append(HeadItem{head.hostname + QLatin1Char(' ') + head.addressText(), head.type, head.address, {}});
            continue;
        }
        // The partner is the one the "Paired" column names, nothing else.
        const Board *partner = listedAt(boards, board.paired);
        if (!partner || partner == &board)
            continue;
        items.append(HeadItem{head.addressText() + QLatin1Char(' ') + partner->record.addressText(),
                              head.hostname + QLatin1Char(' ') + partner->record.hostname, head.address,
                              partner->record.address});
    }
    return items;
}

HeadRequests pairingRequests(const DeviceRecord &main, const DeviceRecord &secondary, QChar typeLetter)
{
    if (const Failure failure = unnamedHead(main, secondary); failure.failed())
        return HeadRequests{{}, failure};
    const QString number = lastIpOctet(main.addressText());
    if (number.isEmpty())
        return noNumber();
    return HeadRequests{{textproto::request_NewSERIAL_ID(main.hostname, number, typeLetter, 0, QLatin1Char('D')),
                         textproto::request_NewSERIAL_ID(secondary.hostname, number, typeLetter, 1, QLatin1Char('D'))},
                        {}};
}

HeadRequests unpairingRequests(const DeviceRecord &main, const DeviceRecord &partner, QChar typeLetter)
{
    if (const Failure failure = unnamedHead(main, partner); failure.failed())
        return HeadRequests{{}, failure};
    const QString mainNumber = lastIpOctet(main.addressText());
    const QString partnerNumber = lastIpOctet(partner.addressText());
    if (mainNumber.isEmpty() || partnerNumber.isEmpty())
        return noNumber();
    return HeadRequests{
        {textproto::request_NewSERIAL_ID(main.hostname, mainNumber, typeLetter, 0, QLatin1Char('S')),
         textproto::request_NewSERIAL_ID(partner.hostname, partnerNumber, typeLetter, 0, QLatin1Char('S'))},
        {}};
}

} // namespace headmode
