// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QString>

#include "core/devices/serial_settings.h"

// The 260-byte settings record a unit answers the read frame with, read by
// position from its lowercase hex text (hex characters 2n and 2n+1 hold
// byte n). The record carries the unit's settings block (the settings
// frame from its byte 21 on) followed by its serial block (the serial
// settings frame from its byte 21 on).
namespace hexproto {

inline constexpr int kSettingsRecordSize = 260;
inline constexpr int kRefusalSize = 4;

// Hex-character positions of the address fields, least significant byte first.
inline constexpr int kRecordIpAddressPos = 18;
inline constexpr int kRecordGatewayPos = 26;
inline constexpr int kRecordSubnetMaskPos = 34;

// Byte ranges that hold text or identity rather than settings: the name,
// the credentials and the MAC. A baud-rate value is never read from them.
inline constexpr int kRecordNameByte = 21;        // 16 bytes
inline constexpr int kRecordCredentialsByte = 37; // 12 bytes
inline constexpr int kRecordMacByte = 53;         // 6 bytes

// "00" when byte 3 is 0x40 (DHCP), otherwise "80" (static).
QString recordIpMode(const QString &record);
// Dotted text of the address field at a hex position; empty when the
// record is too short or the field is not hex.
QString recordAddress(const QString &record, int position);
// 9600 when a byte-aligned 4-byte value 80 25 00 00 lies outside the
// name, credential and MAC fields, else 115200.
BaudRate recordBaudRate(const QString &record);
// Hex character 149: 3 gives hardware, 5 RS485, anything else none.
FlowControl recordFlowControl(const QString &record);
// Hex character 237 as a decimal digit (0..9); a letter gives 0. Only 0..4
// name a work mode (serialport::workModeOfCode).
int recordWorkModeDigit(const QString &record);

// The unit's addressing as the record holds it.
struct NetworkSettings
{
    QString ipModeFlag; // "00" DHCP, "80" static
    QString address;    // dotted
    QString gateway;
    QString subnetMask;
};
NetworkSettings recordNetworkSettings(const QString &record);

// Everything a front end shows of a unit, read from its record.
struct UnitSettings
{
    NetworkSettings network;
    QByteArray name; // the 16-byte name field, byte for byte
    QByteArray mac;  // 6 bytes
    BaudRate baudRate = BaudRate::Bps9600;
    FlowControl flowControl = FlowControl::None;
    int workModeDigit = 0; // 0..9; only 0..4 name a work mode

    // The work mode the unit reported, when it is one.
    std::optional<WorkMode> workMode() const { return serialport::workModeOfCode(workModeDigit); }
};

// Empty fields for a record of the wrong size.
UnitSettings recordUnitSettings(const QByteArray &record);

} // namespace hexproto
