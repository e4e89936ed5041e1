// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/failure_code.h"

namespace errorcode {

// Maps each FailureCode to one of the stable words through a switch. None gives an empty string,
// so callers can test isEmpty for success.
QString of(const Failure &failure)
{
    // A code not named in the switch below keeps this value.
    const char *code = kInvalid;
    switch (failure.code) {
    case FailureCode::None: return QString();
    case FailureCode::NotFound: code = kNotFound; break;
    case FailureCode::Refused: code = kBadCredentials; break;
    // A bind failure is port_busy only when the port was already in use; any other bind failure
    // reads as no_answer.
    case FailureCode::BindFailed: code = failure.portInUse ? kPortBusy : kNoAnswer; break;
    // The device could not be reached or gave nothing usable.
    case FailureCode::NoAnswer:
    case FailureCode::JoinFailed:
    case FailureCode::NoInterface:
    case FailureCode::SendFailed:
    case FailureCode::Cancelled: code = kNoAnswer; break;
    case FailureCode::Unsupported:
    // A board without HWID support is reported the same way as a device that lacks the command.
    case FailureCode::NoHwidOnBoard: code = kUnsupported; break;
    // What the user asked cannot be sent as it stands.
    case FailureCode::NoSelection:
    case FailureCode::NoHostname:
    case FailureCode::NoIpMode:
    case FailureCode::InvalidAddress:
    case FailureCode::NotNumeric:
    case FailureCode::OutOfRange:
    case FailureCode::EmptyName:
    case FailureCode::NoWorkMode:
    case FailureCode::NoSerialChoice:
    case FailureCode::UsernameTooLong:
    case FailureCode::PasswordTooLong:
    case FailureCode::UsernameEmpty:
    case FailureCode::PasswordEmpty:
    case FailureCode::NameTooLong:
    case FailureCode::NoIpv4Address:
    case FailureCode::InvalidMask:
    case FailureCode::UnusableAddress:
    case FailureCode::SubnetEdgeAddress:
    case FailureCode::GatewayOutsideSubnet:
    case FailureCode::GatewayIsAddress:
    case FailureCode::ControlCharacter:
    case FailureCode::BroadcastHostname: code = kInvalid; break;
    }
    // The words are ASCII constants, so Latin-1 reads them exactly.
    return QString::fromLatin1(code);
}

} // namespace errorcode
