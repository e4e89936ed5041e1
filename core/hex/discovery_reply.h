#pragma once

#include <QByteArray>
#include <QString>

// The 36-byte reply a unit sends to the discovery probe:
//   0 0xFF, 1..4 not interpreted, 5..8 the unit's IPv4 address (network
//   order), 9..14 its MAC, 15..18 not interpreted, 19..34 its name (zero
//   padded), 35 the frame checksum of bytes 1..34.
namespace hexproto {

inline constexpr int kDiscoveryReplySize = 36;

enum class ReplyShape { Ok, WrongLength, NoLeadByte, BadChecksum };

// Whether a datagram has the shape of a discovery reply. Only such a
// datagram names a unit.
ReplyShape checkDiscoveryReply(const QByteArray &datagram);
const char *replyShapeName(ReplyShape shape);

struct DiscoveryReply
{
    QString address;      // dotted, as written inside the reply
    QByteArray mac;       // 6 bytes
    QByteArray nameField; // 16 bytes as sent
};

// The fields of a reply whose shape is Ok.
DiscoveryReply readDiscoveryReply(const QByteArray &datagram);

// A name field as text: the bytes before the first zero byte, as UTF-8.
QString decodeNameField(const QByteArray &nameField);

// The checksum every hex-protocol frame ends with: the sum of the bytes
// between the leading 0xFF and the checksum itself, modulo 256.
quint8 frameChecksumOf(const QByteArray &frame);

} // namespace hexproto
