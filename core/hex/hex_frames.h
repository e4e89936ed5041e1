// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>

// Frames of the hex protocol, built as hex text with their checksum. A
// field that would not fill its exact width on the wire would shift every
// later field, so such a frame is never built: the builders give empty
// text instead. Nothing here throws.
namespace hexproto {

enum class ControlCommand : unsigned char {
    Read = 0x03,         // answered by the settings record or a refusal
    Commit = 0x04,       // follows the settings frame
    Restart = 0x02,
    FactoryReset = 0x0B,
};

inline constexpr const char *kDiscoveryProbeHex = "ff010102";
inline constexpr int kCredentialFieldWidth = 12; // hex characters (6 bytes)
inline constexpr int kNameFieldWidth = 32;       // hex characters (16 bytes)

// 22 bytes: FF 13 <command> MAC user password checksum; empty when the MAC
// or a credential does not fit its field.
QString controlFrame(ControlCommand command, const QString &macHex, const QString &username,
                     const QString &password);

// The choices of the three serial-port combos.
inline constexpr int kBaudrates = 2;    // 9600, 115200
inline constexpr int kWorkModes = 5;    // UDP .. HTTPD Client
inline constexpr int kFlowControls = 3; // None, Hardware, RS485

// 85 bytes, written by "Save COM"; the indexes are those of the three combos.
// Empty when an index is outside its combo or a field does not fit.
QString serialSettingsFrame(const QString &macHex, const QString &username, const QString &password,
                            int baudrateIndex, int workModeIndex, int flowControlIndex);

struct SettingsFrameFields
{
    QString macHex;
    QString username;     // authenticates the frame
    QString password;
    QString ipModeFlag;   // "00" DHCP, "80" static
    QString ipAddress;    // dotted
    QString gateway;      // dotted
    QString subnetMask;   // dotted
    QString nameHex;      // 32 hex characters
    QString newUsername;  // written into the device
    QString newPassword;
};

// 89 bytes, written by "Apply IP", "Apply Name" and the credentials dialog.
// Empty when a field does not fit, or an address part is not 0..255.
QString settingsFrame(const SettingsFrameFields &fields);

} // namespace hexproto
