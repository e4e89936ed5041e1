// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>

#include "core/devices/serial_settings.h"

// Frames of the hex protocol, built as hex text with their checksum. A
// field that would not fill its exact width on the wire would shift every
// later field, so such a frame is never built: the builders give empty
// text instead. Nothing here throws.
namespace hexproto {

enum class ControlCommand : unsigned char {
    Read = 0x03,   // answered by the settings record or a refusal
    Commit = 0x04, // follows the settings frame
    Restart = 0x02,
    FactoryReset = 0x0B,
};

inline constexpr const char *kDiscoveryProbeHex = "ff010102";
inline constexpr int kCredentialFieldWidth = 12; // hex characters (6 bytes)
inline constexpr int kNameFieldWidth = 32;       // hex characters (16 bytes)

// 22 bytes: FF 13 <command> MAC user password checksum; empty when the MAC
// or a credential does not fit its field.
QString controlFrame(ControlCommand command, const QString &macHex, const QString &username, const QString &password);

// 85 bytes, which set a unit's serial port. Empty when a setting is none
// of the unit's choices or a field does not fit.
QString serialSettingsFrame(const QString &macHex, const QString &username, const QString &password,
                            const SerialSettings &serial);

struct SettingsFrameFields
{
    QString macHex;
    QString username; // authenticates the frame
    QString password;
    QString ipModeFlag;  // "00" DHCP, "80" static
    QString ipAddress;   // dotted
    QString gateway;     // dotted
    QString subnetMask;  // dotted
    QString nameHex;     // 32 hex characters
    QString newUsername; // written into the device
    QString newPassword;
};

// 89 bytes, which set a unit's addressing, name and credentials at once.
// Empty when a field does not fit, or an address part is not 0..255.
QString settingsFrame(const SettingsFrameFields &fields);

} // namespace hexproto
