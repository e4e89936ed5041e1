// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/device_rules.h"

#include <QHostAddress>

#include "core/net/ipv4.h"

namespace {
std::optional<quint32> ipv4Value(const QString &text)
{
    // Only text canonicalIpv4 accepts gets a value; QHostAddress then parses the canonical form.
    const std::optional<QString> canonical = canonicalIpv4(text);
    if (!canonical)
        return std::nullopt;
    return QHostAddress(*canonical).toIPv4Address();
}

bool isContiguousMask(quint32 mask)
{
    // Ones then zeros: the inverted mask plus one is a power of two.
    const quint32 hostBits = ~mask;
    return mask != 0 && (hostBits & (hostBits + 1)) == 0;
}

bool isUnusableAddress(quint32 address)
{
    const quint32 first = address >> 24;
    return address == 0 || first == 127   // loopback
        || (first >= 224 && first <= 239) // multicast
        || first >= 240;                  // reserved, and 255.255.255.255
}
}

Failure checkStaticAddressing(const QString &addressText, const QString &maskText, const QString &gatewayText)
{
    const std::optional<quint32> address = ipv4Value(addressText);
    const std::optional<quint32> mask = ipv4Value(maskText);
    const std::optional<quint32> gateway = ipv4Value(gatewayText);
    // Any unreadable field fails the whole check first; after that, the order below decides which
    // single failure is named: mask, address, subnet edge, then gateway.
    if (!address || !mask || !gateway)
        return Failure::of(FailureCode::InvalidAddress);
    if (!isContiguousMask(*mask))
        return Failure::of(FailureCode::InvalidMask);
    if (isUnusableAddress(*address))
        return Failure::of(FailureCode::UnusableAddress);
    const quint32 hostBits = ~*mask;
    // A /31 or /32 has no network or broadcast address to avoid.
    if (hostBits >= 3) {
        const quint32 host = *address & hostBits;
        if (host == 0 || host == hostBits)
            return Failure::of(FailureCode::SubnetEdgeAddress);
    }
    if (*gateway == *address)
        return Failure::of(FailureCode::GatewayIsAddress);
    if ((*gateway & *mask) != (*address & *mask))
        return Failure::of(FailureCode::GatewayOutsideSubnet);
    return Failure{};
}

AddressingField addressingFieldOf(const Failure &failure)
{
    switch (failure.code) {
    case FailureCode::InvalidMask: return AddressingField::Mask;
    case FailureCode::UnusableAddress:
    case FailureCode::SubnetEdgeAddress: return AddressingField::Address;
    case FailureCode::GatewayOutsideSubnet:
    case FailureCode::GatewayIsAddress: return AddressingField::Gateway;
    // InvalidAddress names no field, since any of the three may be unreadable.
    default: return AddressingField::None;
    }
}

Failure checkDeviceText(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Tab (0x09), DEL (0x7F) and C1 codes (0x80 to 0x9F) are refused; no-break space (0xA0)
        // and other non-ASCII text pass.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            return Failure::of(FailureCode::ControlCharacter);
    }
    return Failure{};
}

Failure checkBoardHostname(const QString &hostname)
{
    if (hostname.isEmpty())
        return Failure::of(FailureCode::NoHostname);
    // The match is exact and case-sensitive: "All" passes.
    if (hostname == QLatin1String("all"))
        return Failure::of(FailureCode::BroadcastHostname);
    return Failure{};
}
