// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QString>

// The 36-byte reply a unit sends to the discovery probe:
//   0..4 not interpreted, 5..8 the unit's IPv4 address (network order),
//   9..14 its MAC, 15..18 not interpreted, 19..34 its name (zero padded),
//   35 not interpreted.
// Bytes 0 and 35 may well carry the frame header 0xFF and the frame
// checksum, as other hex-protocol frames do, but nothing here relies on
// it: the length alone makes a datagram a reply.
namespace hexproto {

inline constexpr int kDiscoveryReplySize = 36;

// What a datagram looks like next to a discovery reply. Every shape but
// WrongLength is a reply and names a unit; the two odd shapes are worth a
// line in the debug log.
enum class ReplyShape { Ok, WrongLength, NoLeadByte, BadChecksum };

ReplyShape checkDiscoveryReply(const QByteArray &datagram);
bool isDiscoveryReply(const QByteArray &datagram);
const char *replyShapeName(ReplyShape shape);

struct DiscoveryReply
{
    QString address;      // dotted, as written inside the reply
    QByteArray mac;       // 6 bytes
    QByteArray nameField; // 16 bytes as sent
};

// The fields of a reply (any datagram of the reply's length).
DiscoveryReply readDiscoveryReply(const QByteArray &datagram);

// A name field as text: the bytes before the first zero byte, as UTF-8.
QString decodeNameField(const QByteArray &nameField);

// The checksum every hex-protocol frame ends with: the sum of the bytes
// between the leading 0xFF and the checksum itself, modulo 256.
quint8 frameChecksumOf(const QByteArray &frame);

} // namespace hexproto
