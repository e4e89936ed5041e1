// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include "core/devices/failure.h"

// What may be sent to a device at all, whichever front end asks. Each check
// names the first problem it finds as a Failure, or none; nothing here
// talks to the network, so a front end can refuse before anything is sent.

// A static addressing a device can work with, as it will be written: all
// three fields dotted IPv4 text (leading zeros allowed).
// - the mask: contiguous ones followed by zeros, not 0.0.0.0
//   (FailureCode::InvalidMask);
// - the address: not 0.0.0.0, loopback, multicast, reserved (240/4) or
//   255.255.255.255 (UnusableAddress), and not the network or broadcast
//   address of its subnet for masks up to /30 (SubnetEdgeAddress);
// - the gateway: inside the address's subnet (GatewayOutsideSubnet) and
//   not the address itself (GatewayIsAddress).
// Text that is no address at all is InvalidAddress.
Failure checkStaticAddressing(const QString &address, const QString &mask, const QString &gateway);

// Which field of the addressing a failure of checkStaticAddressing names.
enum class AddressingField { None, Address, Mask, Gateway };
AddressingField addressingFieldOf(const Failure &failure);

// A device name or any text meant for a device's settings: no C0 or C1
// control character (NUL, newline, escape, DEL, ...).
// FailureCode::ControlCharacter when there is one.
Failure checkDeviceText(const QString &text);

// The host name a board request may carry. Boards answer to the name "all"
// as a whole (the group-wide reset uses it), and a request with no name
// reaches every board that has none: neither names one board.
// FailureCode::NoHostname for an empty name, BroadcastHostname for "all".
Failure checkBoardHostname(const QString &hostname);
