// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace textproto {

// key = value lines of a board reply; lines with no "=" or more than one are
// ignored, and a later key replaces an earlier one.
QJsonObject parseReply(const QByteArray &datagram);

// Our own TimeoutReset coming back from the multicast group.
bool isOwnTimeoutResetEcho(const QString &text);

// Any other request of ours that the group hands back (a Reboot, say): it
// names a host, but it is not a board.
bool isOwnRequestEcho(const QString &text);

// Only datagrams naming a host are board replies.
bool hasHostnameLine(const QString &text);

// Index 2 devices identify themselves with this word.
bool isQuendrixReply(const QString &text);

} // namespace textproto
