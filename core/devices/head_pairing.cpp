// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/head_pairing.h"

#include "core/net/ipv4.h"
#include "core/text/requests.h"
#include "core/text/serial_ids.h"

namespace headmode {
namespace {
bool isCandidate(const Board &board, View view)
{
    const QString &serial = board.record.serialId;
    if (!textproto::hasRoleDigit(serial))
        return false;
    if (view == View::Pair)
        return serial.at(3) == QLatin1Char('1') && board.paired.isEmpty();
    return serial.at(2) == QLatin1Char('D') && (serial.at(3) == QLatin1Char('1') || serial.at(3) == QLatin1Char('2'))
        && !board.paired.isEmpty();
}

const Board *firstWithSerial(const QList<Board> &boards, const QString &serial)
{
    for (const Board &board : boards) {
        if (board.record.serialId == serial)
            return &board;
    }
    return nullptr;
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
        const Board *partner = firstWithSerial(boards, textproto::secondaryHeadSerial(head.serialId));
        if (!partner || partner->record.addressText() == head.addressText())
            continue; // only the main head of a pair makes an item
        items.append(HeadItem{head.addressText() + QLatin1Char(' ') + partner->record.addressText(),
                              head.hostname + QLatin1Char(' ') + partner->record.hostname, head.address,
                              partner->record.address});
    }
    return items;
}

QList<QByteArray> pairingRequests(const DeviceRecord &main, const DeviceRecord &secondary, QChar typeLetter)
{
    const QString number = lastIpOctet(main.addressText());
    return {textproto::request_NewSERIAL_ID(main.hostname, number, typeLetter, 0, QLatin1Char('D')),
            textproto::request_NewSERIAL_ID(secondary.hostname, number, typeLetter, 1, QLatin1Char('D'))};
}

QList<QByteArray> unpairingRequests(const DeviceRecord &main, const DeviceRecord &partner, QChar typeLetter)
{
    return {textproto::request_NewSERIAL_ID(main.hostname, lastIpOctet(main.addressText()), typeLetter, 0,
                                            QLatin1Char('S')),
            textproto::request_NewSERIAL_ID(partner.hostname, lastIpOctet(partner.addressText()), typeLetter, 0,
                                            QLatin1Char('S'))};
}

} // namespace headmode
