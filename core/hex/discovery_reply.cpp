// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/discovery_reply.h"

namespace hexproto {

quint8 frameChecksumOf(const QByteArray &frame)
{
    // For a 36-byte reply this adds bytes 1 through 34, skipping the lead byte and the trailing
    // checksum. The sum is unsigned, and only its low 8 bits are kept, so a sum of 0x1f3 gives
    // 0xf3.
    unsigned sum = 0;
    for (int i = 1; i + 1 < frame.size(); ++i)
        sum += quint8(frame.at(i));
    return quint8(sum & 0xff);
}

ReplyShape checkDiscoveryReply(const QByteArray &datagram)
{
    // The length is checked first, which keeps at(0) and back() below within range.
    if (!isDiscoveryReply(datagram))
        return ReplyShape::WrongLength;
    if (quint8(datagram.at(0)) != 0xff)
        return ReplyShape::NoLeadByte;
    if (quint8(datagram.back()) != frameChecksumOf(datagram))
        return ReplyShape::BadChecksum;
    return ReplyShape::Ok;
}

bool isDiscoveryReply(const QByteArray &datagram)
{
    return datagram.size() == kDiscoveryReplySize;
}

const char *replyShapeName(ReplyShape shape)
{
    switch (shape) {
    case ReplyShape::Ok: return "ok";
    case ReplyShape::WrongLength: return "wrong length";
    case ReplyShape::NoLeadByte: return "no leading 0xFF";
    case ReplyShape::BadChecksum: return "bad checksum";
    }
    return "unknown";
}

DiscoveryReply readDiscoveryReply(const QByteArray &datagram)
{
    DiscoveryReply reply;
    // A shorter datagram yields an empty record. A longer one is read at the same offsets, and its
    // extra bytes are ignored.
    if (datagram.size() < kDiscoveryReplySize)
        return reply;
    // The four bytes are taken in the order they arrive, so byte 5 becomes the first dotted part.
    reply.address = QStringLiteral("%1.%2.%3.%4")
                        .arg(quint8(datagram.at(5)))
                        .arg(quint8(datagram.at(6)))
                        .arg(quint8(datagram.at(7)))
                        .arg(quint8(datagram.at(8)));
    reply.mac = datagram.mid(9, 6);
    reply.nameField = datagram.mid(19, 16);
    return reply;
}

QString decodeNameField(const QByteArray &nameField)
{
    // indexOf gives -1 when there is no zero byte, and the whole field is then decoded. A field
    // starting "AB" and then zeros gives "AB".
    const int zero = int(nameField.indexOf('\0'));
    return QString::fromUtf8(zero < 0 ? nameField : nameField.left(zero));
}

} // namespace hexproto
