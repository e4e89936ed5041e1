// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include "core/devices/failure.h"
#include "core/net/datagram_transport.h"

// Why a transport could not bind `port`.
inline Failure bindFailure(const DatagramTransport &socket, quint16 port)
{
    Failure failure = Failure::of(FailureCode::BindFailed);
    failure.port = port;
    failure.portInUse = socket.error() == TransportError::AddressInUse;
    failure.detail = socket.errorString();
    return failure;
}

inline Failure sendResult(bool handedOver)
{
    return handedOver ? Failure{} : Failure::of(FailureCode::SendFailed);
}
