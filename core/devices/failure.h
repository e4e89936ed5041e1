// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>
#include <QStringList>

// Why something could not be done. The device layer only names the cause;
// a front end turns it into the words and icon a user sees.
enum class FailureCode {
    None,
    // Nothing to act on, or input that cannot be sent.
    NoSelection,
    NoHostname,
    NoIpMode,
    InvalidAddress,
    NotNumeric,
    OutOfRange,    // `limit` holds the largest value allowed
    NoHwidOnBoard, // the board's kind takes no hardware id
    EmptyName,
    NoWorkMode,
    NoSerialChoice, // a baud rate or flow control that is none of a unit's
    UsernameTooLong,
    PasswordTooLong,
    UsernameEmpty,
    PasswordEmpty,
    NameTooLong,
    NoIpv4Address,        // a head to number has no IPv4 address
    InvalidMask,          // not contiguous ones followed by zeros, or 0.0.0.0
    UnusableAddress,      // 0.0.0.0, loopback, multicast, reserved or broadcast
    SubnetEdgeAddress,    // the network or broadcast address of its subnet
    GatewayOutsideSubnet, // the gateway is not in the address's subnet
    GatewayIsAddress,     // the gateway is the address itself
    ControlCharacter,     // text for a device holds a control character
    BroadcastHostname,    // the host name "all", which every board answers to
    // The device.
    Refused,  // it answered, refusing the credentials
    NoAnswer, // it gave no usable answer
    // The network.
    BindFailed,  // `port` could not be bound
    JoinFailed,  // the multicast group could not be joined
    NoInterface, // no network interface to search on
    SendFailed,  // the datagram was not handed to the network
    // The command.
    Unsupported, // the family has no such command
    Cancelled,   // dropped before it ended: a new search, another family
    NotFound,    // no device answered as the one asked for
};

struct [[nodiscard]] Failure
{
    FailureCode code = FailureCode::None;
    int port = 0;
    int limit = 0;
    bool portInUse = false; // BindFailed because another socket holds the port
    QStringList addresses;  // the local addresses it concerns, when not all of them
    QString detail;         // the system's words, for diagnostics

    bool failed() const { return code != FailureCode::None; }
    static Failure of(FailureCode code)
    {
        Failure f;
        f.code = code;
        return f;
    }
};

// Short English name of a code, for diagnostics (never shown as a message).
const char *failureName(FailureCode code);
