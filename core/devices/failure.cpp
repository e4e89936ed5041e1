// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/failure.h"

// Maps each FailureCode to a fixed string literal, so the returned pointer stays valid for the
// whole program and the caller never frees it; these names feed debug logs such as the client's
// "ended:" line, never a user's message.
const char *failureName(FailureCode code)
{
    // The switch lists every enumerator and has no default, so a compiler that warns on unhandled
    // enumerators flags any code added to FailureCode without a name here.
    switch (code) {
    case FailureCode::None: return "none";
    case FailureCode::NoSelection: return "no selection";
    case FailureCode::NoHostname: return "no host name";
    case FailureCode::NoIpMode: return "no IP mode";
    case FailureCode::InvalidAddress: return "invalid address";
    case FailureCode::NotNumeric: return "not numeric";
    case FailureCode::OutOfRange: return "out of range";
    case FailureCode::NoHwidOnBoard: return "no HWID on this board";
    case FailureCode::EmptyName: return "empty name";
    case FailureCode::NoWorkMode: return "no work mode";
    // One code covers both serial choices: the validator returns it whether the baud rate or the
    // flow control is unknown.
    case FailureCode::NoSerialChoice: return "no baud rate or flow control";
    case FailureCode::UsernameTooLong: return "user name too long";
    case FailureCode::PasswordTooLong: return "password too long";
    case FailureCode::UsernameEmpty: return "user name empty";
    case FailureCode::PasswordEmpty: return "password empty";
    case FailureCode::NameTooLong: return "name too long";
    case FailureCode::NoIpv4Address: return "no IPv4 address";
    case FailureCode::InvalidMask: return "invalid mask";
    case FailureCode::UnusableAddress: return "unusable address";
    // One name covers both edges, since the code does not record which edge the address fell on.
    case FailureCode::SubnetEdgeAddress: return "network or broadcast address";
    case FailureCode::GatewayOutsideSubnet: return "gateway outside the subnet";
    case FailureCode::GatewayIsAddress: return "gateway is the address";
    case FailureCode::ControlCharacter: return "control character";
    case FailureCode::BroadcastHostname: return "broadcast host name";
    case FailureCode::Refused: return "refused";
    case FailureCode::NoAnswer: return "no answer";
    case FailureCode::BindFailed: return "bind failed";
    case FailureCode::JoinFailed: return "join failed";
    case FailureCode::NoInterface: return "no interface";
    case FailureCode::SendFailed: return "send failed";
    case FailureCode::Unsupported: return "unsupported";
    case FailureCode::Cancelled: return "cancelled";
    case FailureCode::NotFound: return "not found";
    }
    // Reached only by a value outside the listed enumerators, such as an integer cast to
    // FailureCode; every named code returns inside the switch.
    return "unknown";
}
