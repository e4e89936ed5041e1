// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "hex_sim.h"

#include "sim_host.h"

namespace {
// Cuts the bytes to width, then pads with zero bytes. At width 6, "abc" becomes "abc" plus three
// zeros. Longer input loses its tail and gets no terminating zero.
QByteArray field(const QByteArray &bytes, int width)
{
    QByteArray padded = bytes.left(width);
    padded.append(QByteArray(width - padded.size(), '\0'));
    return padded;
}

QByteArray field(const QString &text, int width)
{
    return field(text.toUtf8(), width);
}

// Sums every byte except the first and the last, modulo 256. The last byte is the checksum slot,
// so a frame under three bytes gives 0.
quint8 checksum(const QByteArray &frame)
{
    unsigned sum = 0;
    for (int i = 1; i + 1 < frame.size(); ++i)
        sum += quint8(frame.at(i));
    return quint8(sum & 0xff);
}

QByteArray addressBytes(const QString &dotted, bool reversed)
{
    const quint32 value = QHostAddress(dotted).toIPv4Address();
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * (3 - i))) & 0xff); // network order
    if (reversed)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// Turns four bytes stored least significant first back into dotted text, undoing addressBytes(...,
// true). Callers pass exactly four bytes.
QString reversedAddressText(const QByteArray &bytes)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(bytes.at(3)))
        .arg(quint8(bytes.at(2)))
        .arg(quint8(bytes.at(1)))
        .arg(quint8(bytes.at(0)));
}

bool checksumValid(const QByteArray &frame)
{
    return frame.size() >= 2 && quint8(frame.back()) == checksum(frame);
}

// Stops at the first zero byte, undoing the padding from field. With no zero byte, all bytes are
// kept.
QByteArray cutBytes(const QByteArray &bytes)
{
    const int zero = int(bytes.indexOf('\0'));
    return zero < 0 ? bytes : bytes.left(zero);
}

QString cut(const QByteArray &bytes)
{
    return QString::fromUtf8(cutBytes(bytes));
}
}

// "namehex" wins over "name". replyAddress falls back to "ip", and ipSetting falls back to the
// device's own address text. Only the exact mode "dhcp" selects DHCP.
HexSim HexSim::fromSpec(const DeviceSpec &spec)
{
    HexSim d;
    d.address = QHostAddress(spec.value(QStringLiteral("ip")));
    d.mac = QByteArray::fromHex(spec.value(QStringLiteral("mac"), QStringLiteral("a1b2c3d4e5f6")).toLatin1());
    d.name = spec.settings.contains(QStringLiteral("namehex"))
        ? QByteArray::fromHex(spec.value(QStringLiteral("namehex")).toLatin1())
        : spec.value(QStringLiteral("name"), QStringLiteral("Corvanta")).toUtf8();
    d.replyAddress = QHostAddress(spec.value(QStringLiteral("replyaddr"), spec.value(QStringLiteral("ip"))));
    d.username = spec.value(QStringLiteral("user"), QStringLiteral("zudor"));
    d.password = spec.value(QStringLiteral("pass"), QStringLiteral("zudor"));
    d.dhcp = spec.value(QStringLiteral("mode")) == QLatin1String("dhcp");
    d.ipSetting = spec.value(QStringLiteral("addr"), d.address.toString());
    d.mask = spec.value(QStringLiteral("mask"), QStringLiteral("255.255.255.0"));
    d.gateway = spec.value(QStringLiteral("gw"), QStringLiteral("10.77.0.254"));
    // Only "115200" selects index 1. Any other text, including other rates, gives 0.
    d.baudIndex = spec.value(QStringLiteral("baud"), QStringLiteral("9600")) == QLatin1String("115200") ? 1 : 0;
    d.flowIndex = spec.value(QStringLiteral("flow"), QStringLiteral("0")).toInt();
    d.workIndex = spec.value(QStringLiteral("work"), QStringLiteral("0")).toInt();
    d.refuseAll = spec.flag(QStringLiteral("refuse"));
    d.silentAfterDiscovery = spec.flag(QStringLiteral("silent"));
    d.shortDiscoveryReplies = spec.value(QStringLiteral("shortdiscovery"), QStringLiteral("0")).toInt();
    d.secondAddress = QHostAddress(spec.value(QStringLiteral("second")));
    d.recordBytes = spec.value(QStringLiteral("recordbytes"), QStringLiteral("260")).toInt();
    d.discoveryDelayMs = spec.value(QStringLiteral("delay"), QStringLiteral("0")).toInt();
    d.readDelayMs = spec.value(QStringLiteral("readdelay"), QStringLiteral("0")).toInt();
    d.appearMs = spec.value(QStringLiteral("appear"), QStringLiteral("0")).toInt();
    d.sinceMade.start();
    bool ok = false;
    // "lead" and "tail" are read as hex. Absent or non-hex text gives -1, and so does a value
    // above 0xff; -1 keeps the computed byte. Example: "aa" gives 170, which then replaces byte 0.
    const int lead = spec.value(QStringLiteral("lead")).toInt(&ok, 16);
    d.discoveryLead = ok && lead <= 0xff ? lead : -1;
    const int tail = spec.value(QStringLiteral("tail")).toInt(&ok, 16);
    d.discoveryTail = ok && tail <= 0xff ? tail : -1;
    return d;
}

// With a 6-byte mac the reply is 36 bytes. It carries replyAddress, which can differ from the
// address it is sent from.
QByteArray HexSim::discoveryReply() const
{
    QByteArray reply = QByteArray::fromHex("ff24010000");  // 0..4
    reply += addressBytes(replyAddress.toString(), false); // 5..8, network order
    reply += mac;                                          // 9..14
    reply += QByteArray(4, '\0');                          // 15..18
    reply += field(name, 16);                              // 19..34
    reply += char(0);                                      // 35: checksum
    // The checksum slot is last, so it covers bytes 1..34. Byte 0 is outside the sum, so a lead
    // override leaves the checksum valid, while a tail override replaces it.
    reply[35] = char(checksum(reply));
    // Bytes the discovery does not interpret, filled another way.
    if (discoveryLead >= 0)
        reply[0] = char(discoveryLead);
    if (discoveryTail >= 0)
        reply[35] = char(discoveryTail);
    return reply;
}

// The record is the unit's settings block (a settings frame from its byte
// 21 on) followed by its serial block (a serial settings frame from its
// byte 21 on), zero padded to 260 bytes.
QByteArray HexSim::settingsRecord() const
{
    // Addresses are stored least significant byte first. Zero padding brings the record to 260
    // bytes, and a read may send only part of it.
    QByteArray record;
    record += QByteArray::fromHex("093803");                                     // 0..2
    // 0x40 marks DHCP and 0x80 a static address.
    record += char(dhcp ? 0x40 : 0x80);                                          // 3
    record += QByteArray::fromHex("2019500002");                                 // 4..8
    record += addressBytes(ipSetting, true);                                     // 9..12
    record += addressBytes(gateway, true);                                       // 13..16
    record += addressBytes(mask, true);                                          // 17..20
    record += field(name, 16);                                                   // 21..36
    record += field(username, 6);                                                // 37..42
    record += field(password, 6);                                                // 43..48
    record += QByteArray::fromHex("02010000");                                   // 49..52
    record += mac;                                                               // 53..58
    record += QByteArray::fromHex("100e000001000000");                           // 59..66
    record += QByteArray::fromHex(baudIndex == 0 ? "80250000" : "00c20100");     // 67..70
    record += QByteArray::fromHex("080101");                                     // 71..73
    // Flow is stored as 2*flowIndex+1, so index 1 gives 3. The serial frame in handle inverts this
    // with (byte-1)/2.
    record += char(2 * flowIndex + 1);                                           // 74
    record += QByteArray::fromHex("00000000170017003139322e3136382e302e323031"); // 75..95
    record += QByteArray(21, '\0');                                              // 96..116
    record += char(0x09);                                                        // 117
    record += char(workIndex);                                                   // 118
    record += QByteArray::fromHex("0000000000008101010101");                     // 119..129
    record += QByteArray(260 - record.size(), '\0');
    return record;
}

// Credentials sit at frame bytes 9..14 and 15..20. They are compared with the stored values
// zero-padded to six bytes, so only the first six bytes count. refuseAll rejects every frame.
bool HexSim::authenticated(const QByteArray &frame) const
{
    return !refuseAll && frame.mid(9, 6) == field(username, 6) && frame.mid(15, 6) == field(password, 6);
}

// Takes an 89-byte settings frame. Byte 24 equal to zero means DHCP, and any other value means
// static. Addresses are read reversed at 30, 34 and 38, the name at 42..57 and the credentials at
// 58..63 and 64..69, with zero padding removed.
void HexSim::applySettings(const QByteArray &s)
{
    dhcp = quint8(s.at(24)) == 0x00;
    ipSetting = reversedAddressText(s.mid(30, 4));
    gateway = reversedAddressText(s.mid(34, 4));
    mask = reversedAddressText(s.mid(38, 4));
    name = cutBytes(s.mid(42, 16));
    username = cut(s.mid(58, 6));
    password = cut(s.mid(64, 6));
}

// Answers go out from port 1901. A zero or negative delay sends at once; otherwise copies of the
// data are sent later.
void HexSim::answerRead(SimHost &sim, const QByteArray &answer, const QHostAddress &to, quint16 toPort) const
{
    if (readDelayMs <= 0) {
        sim.send(address, 1901, answer, to, toPort);
        return;
    }
    const QHostAddress self = address;
    sim.later(readDelayMs, [&sim, self, answer, to, toPort] { sim.send(self, 1901, answer, to, toPort); });
}

// Nothing is heard before appearMs has passed. The discovery probe skips the MAC, checksum and
// credential checks. Every other frame must be at least 21 bytes and carry this MAC at bytes 3..8,
// then pass the silent, checksum and credential checks; reads are exempt from the credential
// check.
void HexSim::handle(SimHost &sim, const QByteArray &frame, const QHostAddress &from, quint16 fromPort)
{
    const QString dev = address.toString();
    // Not plugged in yet: nothing is heard.
    if (appearMs > 0 && !sinceMade.hasExpired(appearMs))
        return;
    if (frame == QByteArray::fromHex("ff010102")) {
        QByteArray reply = discoveryReply();
        // Each of the first shortDiscoveryReplies replies loses its last byte. With 2, the first
        // two replies are 35 bytes and later ones 36.
        if (shortDiscoveryReplies > 0) {
            --shortDiscoveryReplies;
            reply.chop(1);
        }
        if (discoveryDelayMs <= 0) {
            sim.send(address, 1901, reply, from, fromPort);
            return;
        }
        const QHostAddress self = address;
        sim.later(discoveryDelayMs,
                  [&sim, self, reply, from, fromPort] { sim.send(self, 1901, reply, from, fromPort); });
        return;
    }
    // Frames that are too short or name another MAC are dropped without any act record.
    if (frame.size() < 21 || frame.mid(3, 6) != mac)
        return;
    if (silentAfterDiscovery) {
        sim.act(dev, QStringLiteral("ignored"), QStringLiteral("reason=silent"));
        return;
    }
    if (!checksumValid(frame)) {
        sim.act(dev, QStringLiteral("rejected"), QStringLiteral("reason=checksum"));
        return;
    }
    const QByteArray kind = frame.left(3).toHex();
    const bool authentic = authenticated(frame);

    // A 22-byte read is answered even without valid credentials, with a refusal instead of the
    // record. A secondAddress that did not parse as IPv4 is skipped. The second address's refusal
    // goes out at once, not after readDelayMs.
    if (kind == "ff1303" && frame.size() == 22) {
        if (secondAddress.protocol() == QAbstractSocket::IPv4Protocol)
            sim.send(secondAddress, 1901, QByteArray::fromHex("ff130300"), from, fromPort);
        if (authentic) {
            sim.act(dev, QStringLiteral("read"),
                    QStringLiteral("result=record mac=%1 gw=%2").arg(QString::fromLatin1(mac.toHex()), gateway));
            // left(recordBytes) sends a prefix of the record. A value of 260 or more sends the
            // whole record.
            answerRead(sim, settingsRecord().left(recordBytes), from, fromPort);
        } else {
            sim.act(dev, QStringLiteral("read"),
                    QStringLiteral("result=refused mac=%1").arg(QString::fromLatin1(mac.toHex())));
            answerRead(sim, QByteArray::fromHex("ff130300"), from, fromPort);
        }
        return;
    }
    if (!authentic) {
        sim.act(dev, QStringLiteral("rejected"),
                QStringLiteral("reason=credentials frame=") + QString::fromLatin1(kind));
        return;
    }
    if (kind == "ff1302" && frame.size() == 22) {
        sim.act(dev, QStringLiteral("restart"));
    } else if (kind == "ff130b" && frame.size() == 22) {
        // Back to the factory pair.
        username = password = QStringLiteral("zudor");
        sim.act(dev, QStringLiteral("factory-reset"));
    } else if (kind == "ff5206" && frame.size() == 85) {
        // Serial settings take effect at once. Baud bytes equal to those the record writes for
        // index 0 give 0, and anything else gives 1. A flow byte of 3 gives 1, and 0 gives 0
        // because integer division truncates toward zero.
        baudIndex = frame.mid(21, 4) == QByteArray::fromHex("80250000") ? 0 : 1;
        flowIndex = (quint8(frame.at(28)) - 1) / 2;
        workIndex = quint8(frame.at(72));
        sim.act(dev, QStringLiteral("serial"),
                QStringLiteral("baud=%1 flow=%2 work=%3").arg(baudIndex).arg(flowIndex).arg(workIndex));
    } else if (kind == "ff5605" && frame.size() == 89) {
        // The frame is only stored here, and the commit frame applies it. A second settings frame
        // before a commit replaces the first. namehex logs all 16 name bytes, padding included.
        pendingSettings = frame;
        sim.act(dev, QStringLiteral("settings"),
                QStringLiteral("mode=%1 ip=%2 gw=%3 mask=%4 name=%5 user=%6 pass=%7 namehex=%8 mac=%9")
                    .arg(QString::fromLatin1(frame.mid(24, 1).toHex()))
                    .arg(reversedAddressText(frame.mid(30, 4)))
                    .arg(reversedAddressText(frame.mid(34, 4)))
                    .arg(reversedAddressText(frame.mid(38, 4)))
                    .arg(QString::fromLatin1(cutBytes(frame.mid(42, 16)).toPercentEncoding()))
                    .arg(QString::fromLatin1(cut(frame.mid(58, 6)).toUtf8().toPercentEncoding()))
                    .arg(QString::fromLatin1(cut(frame.mid(64, 6)).toUtf8().toPercentEncoding()))
                    .arg(QString::fromLatin1(frame.mid(42, 16).toHex()))
                    .arg(QString::fromLatin1(mac.toHex())));
    } else if (kind == "ff1304" && frame.size() == 22) {
        // A commit with nothing pending changes nothing and reports applied=0.
        if (pendingSettings.isEmpty()) {
            sim.act(dev, QStringLiteral("commit"), QStringLiteral("applied=0"));
            return;
        }
        applySettings(pendingSettings);
        // Clearing makes a repeated commit report applied=0 instead of applying the settings
        // again.
        pendingSettings.clear();
        sim.act(dev, QStringLiteral("commit"),
                QStringLiteral("applied=1 user=%1 pass=%2")
                    .arg(QString::fromLatin1(username.toUtf8().toPercentEncoding()),
                         QString::fromLatin1(password.toUtf8().toPercentEncoding())));
    } else {
        // Reached for unknown kinds and for known kinds of the wrong length.
        sim.act(dev, QStringLiteral("rejected"), QStringLiteral("reason=unknown-frame"));
    }
}
