// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/hex_codec.h"


#include <QStringList>

namespace hexproto {

QString textToHexField(const QString &text, int width)
{
    // "ab" with width 12 becomes "6162" followed by eight '0's. A text wider than `width` is not
    // cut, so Frame::field later rejects it.
    QString hex = QString::fromLatin1(text.toUtf8().toHex());
    if (hex.size() < width)
        hex += QString(width - hex.size(), QLatin1Char('0'));
    return hex;
}

QString dottedToHex(const QString &dotted)
{
    QString hex;
    const QStringList parts = dotted.split(QLatin1Char('.'));
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return QString();
        hex += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return hex;
}

QString reverseHexBytes(const QString &hex)
{
    // Only the first eight characters are read: "c0a8010a" gives "0a01a8c0".
    if (hex.size() < 8)
        return QString();
    return hex.mid(6, 2) + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

QString hexToDotted(const QString &hex)
{
    if (hex.size() != 8)
        return QString();
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = hex.mid(2 * i, 2).toInt(&ok, 16);
        if (!ok)
            return QString();
    }
    return QStringLiteral("%1.%2.%3.%4").arg(values[0]).arg(values[1]).arg(values[2]).arg(values[3]);
}

QString cutAtZeroByte(const QString &hex)
{
    // The scan moves by whole bytes, so in "a00b" the zeros straddle two bytes and are not a cut.
    // "41420043" gives "4142".
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        if (hex.at(i) == QLatin1Char('0') && hex.at(i + 1) == QLatin1Char('0'))
            return hex.left(i);
    }
    return hex;
}

QString hexToText(const QString &hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
}

QByteArray hexToBytes(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(int(hex.size() / 2 + 1));
    // An odd last character is read alone by mid(i, 2), so "abc" gives the bytes 0xab and 0x0c.
    for (int i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        const int value = hex.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            return QByteArray();
        bytes.append(char(value));
    }
    return bytes;
}

QString frameChecksum(const QString &frameHex)
{
    unsigned sum = 0;
    // Scanning starts at character 2 to skip the "ff" header, and an odd trailing character is
    // ignored. With a null ok pointer, a pair that does not parse adds 0. "ff0102" gives 1 + 2 =
    // 3, that is "03".
    for (int i = 2; i + 1 < frameHex.size(); i += 2)
        sum += unsigned(frameHex.mid(i, 2).toUInt(nullptr, 16));
    return QStringLiteral("%1").arg(sum % 256, 2, 16, QLatin1Char('0'));
}

QString formatMacText(const QString &macHex)
{
    QString text;
    // Each pair is followed by '-', and chop removes the last one; empty input gives empty text.
    for (int i = 0; i < macHex.size(); i += 2)
        text += macHex.mid(i, 2).toUpper() + QLatin1Char('-');
    text.chop(1);
    return text;
}

} // namespace hexproto
