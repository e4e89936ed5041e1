// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>

#include "core/devices/device_record.h"

namespace textproto {

// The largest datagram either text family answers with; anything longer is
// dropped unread.
inline constexpr int kMaxTextReplySize = 4096;

enum class BoardDatagram {
    OwnEcho,   // our TimeoutReset handed back by the group
    NotABoard, // names no host, or is another request of ours
    Board,
};

BoardDatagram classifyBoardDatagram(const QByteArray &datagram);

// A board's record from its key = value reply; a missing key gives an
// empty field.
DeviceRecord boardRecordFromReply(const QHostAddress &sender, const QByteArray &datagram);

} // namespace textproto
