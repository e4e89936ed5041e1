// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QString>

// Encoders and decoders of the hex protocol. Frames are assembled as hex
// text (two characters per byte) and turned into bytes just before sending;
// replies are read as lowercase hex text by character position. Nothing
// here throws: what cannot be encoded or decoded comes back empty.
namespace hexproto {

// Lowercase hex of the UTF-8 bytes, padded with '0' to `width` characters.
// A longer result is returned as it is; callers check widths.
QString textToHexField(const QString &text, int width);

// "192.168.1.10" -> "c0a8010a"; empty when a part is not a number in 0..255.
QString dottedToHex(const QString &dotted);

// The four bytes of an 8-character hex text in reverse order; empty for a
// shorter text.
QString reverseHexBytes(const QString &hex);

// "c0a8010a" -> "192.168.1.10"; empty unless exactly 8 hex characters.
QString hexToDotted(const QString &hex);

// The text before the first "00" byte (at an even position), or all of it.
QString cutAtZeroByte(const QString &hex);

// The bytes a hex text denotes, read as UTF-8.
QString hexToText(const QString &hex);

// Hex text to bytes; an odd last character becomes a byte of its own value.
// Empty when a pair is not hexadecimal.
QByteArray hexToBytes(const QString &hex);

// Sum of the bytes after the leading 0xFF, modulo 256, as two lowercase digits.
QString frameChecksum(const QString &frameHex);

// "a1b2c3d4e5f6" -> "A1-B2-C3-D4-E5-F6".
QString formatMacText(const QString &macHex);

} // namespace hexproto
