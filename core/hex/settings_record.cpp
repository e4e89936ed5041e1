// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/settings_record.h"

#include "core/hex/hex_codec.h"

namespace hexproto {
namespace {
// Returns -1 both when the position lies past the end of the text and when the character there is
// not a digit, so a short record and a hex letter a–f read the same.
int digitAt(const QString &text, int position)
{
    if (position >= text.size() || !text.at(position).isDigit())
        return -1;
    return text.at(position).digitValue();
}

// Tests whether the half-open byte ranges [byte, byte+size) and [fieldByte, fieldByte+fieldSize)
// share a byte; e.g. byte 35 with size 4 against the name at 21 with 16 gives 35 < 37 and 21 < 39,
// so they overlap.
bool overlaps(int byte, int size, int fieldByte, int fieldSize)
{
    return byte < fieldByte + fieldSize && fieldByte < byte + size;
}
}

QString recordIpMode(const QString &record)
{
    // Hex characters 6 and 7 are byte 3 of the record.
    return record.mid(6, 2) == QLatin1String("40") ? QStringLiteral("00") : QStringLiteral("80");
}

QString recordAddress(const QString &record, int position)
{
    const QString stored = record.mid(position, 8);
    if (stored.size() != 8)
        return QString();
    // The field is stored least significant byte first, so its bytes are reversed before being
    // written as dotted text; a record ending before position + 8 gives an empty string.
    return hexToDotted(reverseHexBytes(stored));
}

BaudRate recordBaudRate(const QString &record)
{
    static const QString k9600 = QStringLiteral("80250000");
    // The search advances one character at a time, so every match is visited, including those that
    // start at an odd offset.
    for (int at = int(record.indexOf(k9600)); at >= 0; at = int(record.indexOf(k9600, at + 1))) {
        if (at % 2 != 0)
            continue; // across a byte boundary: not a value of its own
        // E.g. a match at hex position 120 is byte 60, covering bytes 60..63, which is clear of
        // the name, credentials and MAC ranges, so the result is 9600.
        const int byte = at / 2;
        if (overlaps(byte, 4, kRecordNameByte, 16) || overlaps(byte, 4, kRecordCredentialsByte, 12)
            || overlaps(byte, 4, kRecordMacByte, 6))
            continue;
        return BaudRate::Bps9600;
    }
    return BaudRate::Bps115200;
}

FlowControl recordFlowControl(const QString &record)
{
    // Hex character 149 is the low nibble of byte 74.
    const int digit = digitAt(record, 149);
    if (digit == serialport::code(FlowControl::Hardware))
        return FlowControl::Hardware;
    if (digit == serialport::code(FlowControl::Rs485))
        return FlowControl::Rs485;
    return FlowControl::None;
}

int recordWorkModeDigit(const QString &record)
{
    // Hex character 237 is the low nibble of byte 118; digitAt's -1 for a letter or a short record
    // becomes 0.
    const int digit = digitAt(record, 237);
    return digit < 0 ? 0 : digit;
}

NetworkSettings recordNetworkSettings(const QString &record)
{
    return NetworkSettings{recordIpMode(record), recordAddress(record, kRecordIpAddressPos),
                           recordAddress(record, kRecordGatewayPos), recordAddress(record, kRecordSubnetMaskPos)};
}

UnitSettings recordUnitSettings(const QByteArray &record)
{
    UnitSettings settings;
    // A record of any other size returns the defaults: empty strings, 9600 baud, no flow control
    // and work mode digit 0.
    if (record.size() != kSettingsRecordSize)
        return settings;
    // toHex writes two lowercase characters per byte, which is the layout every hex-position
    // reader here expects.
    const QString hex = QString::fromLatin1(record.toHex());
    settings.network = recordNetworkSettings(hex);
    // The name and MAC come from the raw bytes, not from the hex text.
    settings.name = record.mid(kRecordNameByte, 16);
    settings.mac = record.mid(kRecordMacByte, 6);
    settings.baudRate = recordBaudRate(hex);
    settings.flowControl = recordFlowControl(hex);
    settings.workModeDigit = recordWorkModeDigit(hex);
    return settings;
}

} // namespace hexproto
