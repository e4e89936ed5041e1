// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/hex_frames.h"

#include "core/hex/hex_codec.h"

namespace hexproto {
namespace {

// Assembles a frame field by field. A field that does not fill its exact
// width would shift every later one, so the whole frame is then nothing.
class Frame
{
public:
    // The header is taken as given and never checked against a width.
    explicit Frame(const QString &header)
        : text(header)
    {
    }

    Frame &fixed(const QString &constant)
    {
        // Constants are appended unchecked, so their length must keep every later field at its own
        // offset.
        text += constant;
        return *this;
    }

    Frame &field(const QString &value, int width)
    {
        // Once a field misses its width, `fits` stays false for the rest of the chain, and
        // withChecksum gives empty text.
        fits = fits && value.size() == width;
        text += value;
        return *this;
    }

    Frame &credential(const QString &value)
    {
        // Padding makes a short credential exactly 12 characters, but a longer one keeps its
        // length and fails the width check.
        return field(textToHexField(value, kCredentialFieldWidth), kCredentialFieldWidth);
    }

    // Addresses travel least significant byte first.
    Frame &address(const QString &dotted) { return field(reverseHexBytes(dottedToHex(dotted)), 8); }

    // The checksum is computed over the text without a checksum, so frameChecksum's skip of the
    // leading "ff" lines up with the header.
    QString withChecksum() const { return fits ? text + frameChecksum(text) : QString(); }

private:
    QString text;
    bool fits = true;
};

QString header(ControlCommand command)
{
    // The command value becomes two lowercase hex digits: Read gives "ff1303" and FactoryReset
    // gives "ff130b".
    return QStringLiteral("ff13%1").arg(int(command), 2, 16, QLatin1Char('0'));
}
}

QString controlFrame(ControlCommand command, const QString &macHex, const QString &username, const QString &password)
{
    // This makes 3 header bytes, a 6-byte MAC, two 6-byte credentials and a checksum byte, 22 in
    // all.
    return Frame(header(command)).field(macHex, 12).credential(username).credential(password).withChecksum();
}

QString serialSettingsFrame(const QString &macHex, const QString &username, const QString &password,
                            const SerialSettings &serial)
{
    // Checked before any arithmetic on them.
    if (!serialport::isKnown(serial.baudRate) || !serialport::isKnown(serial.workMode)
        || !serialport::isKnown(serial.flowControl))
        return QString();
    // Bits per second, least significant byte first.
    const QString baudrate
        = serial.baudRate == BaudRate::Bps9600 ? QStringLiteral("80250000") : QStringLiteral("00c20100");
    // Each one-digit field gives the low half of a byte whose high digit ends the constant just
    // before it. With RS485, "0801010" followed by "5" ends in the byte "05".
    return Frame(QStringLiteral("ff5206"))
        .field(macHex, 12)
        .credential(username)
        .credential(password)
        .fixed(baudrate + QStringLiteral("0801010"))
        .field(QString::number(serialport::code(serial.flowControl)), 1)
        .fixed(
            QStringLiteral("00000000170017003139322E3136382E302E323031000000000000000000000000000000000000000000090"))
        .field(QString::number(serialport::code(serial.workMode)), 1)
        .fixed(QStringLiteral("0000000000008101010101"))
        .withChecksum();
}

QString settingsFrame(const SettingsFrameFields &f)
{
    // The MAC appears twice, and both copies come from macHex. The ipModeFlag must be exactly two
    // characters.
    return Frame(QStringLiteral("ff5605"))
        .field(f.macHex, 12)
        .credential(f.username)
        .credential(f.password)
        .fixed(QStringLiteral("093803"))
        .field(f.ipModeFlag, 2)
        .fixed(QStringLiteral("2019500002"))
        .address(f.ipAddress)
        .address(f.gateway)
        .address(f.subnetMask)
        .field(f.nameHex, kNameFieldWidth)
        .credential(f.newUsername)
        .credential(f.newPassword)
        .fixed(QStringLiteral("02010000"))
        .field(f.macHex, 12)
        .fixed(QStringLiteral("100E000001000000"))
        .withChecksum();
}

} // namespace hexproto
