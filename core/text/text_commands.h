// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QString>

#include "core/devices/addressing.h"
#include "core/devices/device_record.h"
#include "core/devices/failure.h"

// The checks and requests of the commands the two text families take.
// Each takes the device to act on (null when there is none) and the
// addressing asked for, and gives either the datagram to send or why none
// may be.
namespace textproto {

using IpMode = Addressing::Mode;
using IpForm = Addressing;

struct TextRequest
{
    QByteArray payload;
    Failure failure;
};

// Every board request names its board by host name: a board without one,
// or named "all" (which every board answers to), is refused
// (checkBoardHostname). A static addressing is judged as it will be
// written (checkStaticAddressing): one no device could work with is
// refused.

// "VORTELAN Devices": sent to the board's own address, port 1900.
TextRequest boardIpRequest(const DeviceRecord *board, const IpForm &form);
// "TELVO/QDX": sent to the device's address, port 1901.
TextRequest probeIpRequest(const DeviceRecord *device, const IpForm &form);
// Sent to the board group; the text goes out exactly as typed.
TextRequest hwidRequest(const DeviceRecord *board, const QString &text);
// Sent to the board group, which acts on the host name they carry.
TextRequest rebootRequest(const DeviceRecord *board);
TextRequest factoryResetRequest(const DeviceRecord *board);

} // namespace textproto
