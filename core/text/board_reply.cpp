// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/board_reply.h"

#include <QJsonObject>

#include "core/text/reply_parsing.h"

namespace textproto {

BoardDatagram classifyBoardDatagram(const QByteArray &datagram)
{
    const QString text = QString::fromUtf8(datagram);
    // Checked first, because our TimeoutReset also names a host and carries the request tail, so
    // it would otherwise be classed as NotABoard.
    if (isOwnTimeoutResetEcho(text))
        return BoardDatagram::OwnEcho;
    if (!hasHostnameLine(text) || isOwnRequestEcho(text))
        return BoardDatagram::NotABoard;
    return BoardDatagram::Board;
}

DeviceRecord boardRecordFromReply(const QHostAddress &sender, const QByteArray &datagram)
{
    // A key missing from the reply yields an undefined value, whose toString() is empty.
    const QJsonObject reply = parseReply(datagram);
    DeviceRecord board;
    // The address comes from the datagram's sender, not from any field of the reply.
    board.address = sender;
    board.hostname = reply.value(QLatin1String("Hostname")).toString();
    board.type = reply.value(QLatin1String("Sender")).toString();
    board.serialId = reply.value(QLatin1String("SERIAL_ID")).toString();
    board.netmask = reply.value(QLatin1String("Netmask")).toString();
    board.gateway = reply.value(QLatin1String("Netgw")).toString();
    return board;
}

} // namespace textproto
