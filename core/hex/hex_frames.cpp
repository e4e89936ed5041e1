// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/hex_frames.h"

#include "core/hex/hex_codec.h"

namespace hexproto {
namespace {

QString checked(const QString &field, int width, const char *what)
{
    if (field.size() != width)
        throw FrameFieldError(std::string("field does not fit its width: ") + what);
    return field;
}

QString credentialField(const QString &text, const char *what)
{
    return checked(textToHexField(text, kCredentialFieldWidth), kCredentialFieldWidth, what);
}

QString addressField(const QString &dotted)
{
    // Addresses travel least significant byte first.
    return reverseHexBytes(dottedToHex(dotted));
}

QString withChecksum(const QString &frame)
{
    return frame + frameChecksum(frame);
}

QString header(ControlCommand command)
{
    return QStringLiteral("ff13%1").arg(int(command), 2, 16, QLatin1Char('0'));
}
}

QString controlFrame(ControlCommand command, const QString &macHex, const QString &username,
                     const QString &password)
{
    return withChecksum(header(command) + checked(macHex, 12, "MAC")
                        + credentialField(username, "user name") + credentialField(password, "password"));
}

QString serialSettingsFrame(const QString &macHex, const QString &username, const QString &password,
                            int baudrateIndex, int workModeIndex, int flowControlIndex)
{
    // Checked before any arithmetic on them.
    if (baudrateIndex < 0 || baudrateIndex >= kBaudrates || workModeIndex < 0 || workModeIndex >= kWorkModes
        || flowControlIndex < 0 || flowControlIndex >= kFlowControls)
        return QString();
    const QString baudrate = baudrateIndex == 0 ? QStringLiteral("80250000") : QStringLiteral("00c20100");
    return withChecksum(
        QStringLiteral("ff5206") + checked(macHex, 12, "MAC") + credentialField(username, "user name")
        + credentialField(password, "password") + baudrate + QStringLiteral("0801010")
        + checked(QString::number(2 * flowControlIndex + 1), 1, "flow control")
        + QStringLiteral("00000000170017003139322E3136382E302E323031000000000000000000000000000000000000000000090")
        + checked(QString::number(workModeIndex), 1, "work mode") + QStringLiteral("0000000000008101010101"));
}

QString settingsFrame(const SettingsFrameFields &f)
{
    return withChecksum(
        QStringLiteral("ff5605") + checked(f.macHex, 12, "MAC") + credentialField(f.username, "user name")
        + credentialField(f.password, "password") + QStringLiteral("093803")
        + checked(f.ipModeFlag, 2, "IP mode") + QStringLiteral("2019500002")
        + addressField(f.ipAddress) + addressField(f.gateway) + addressField(f.subnetMask)
        + checked(f.nameHex, kNameFieldWidth, "name") + credentialField(f.newUsername, "new user name")
        + credentialField(f.newPassword, "new password") + QStringLiteral("02010000")
        + f.macHex + QStringLiteral("100E000001000000"));
}

} // namespace hexproto
