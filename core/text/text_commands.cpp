// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/text_commands.h"

#include <QRegularExpression>

#include <optional>

#include "core/net/ipv4.h"
#include "core/text/requests.h"

namespace textproto {
namespace {
TextRequest refuse(FailureCode code, int limit = 0)
{
    TextRequest request;
    request.failure.code = code;
    request.failure.limit = limit;
    return request;
}

TextRequest sendable(const QByteArray &payload)
{
    TextRequest request;
    request.payload = payload;
    return request;
}

// Board requests name their board by host name; sent to the group, an
// empty one would be taken up by every board that has none.
std::optional<TextRequest> refusedBoard(const DeviceRecord *board)
{
    if (!board)
        return refuse(FailureCode::NoSelection);
    if (board->hostname.isEmpty())
        return refuse(FailureCode::NoHostname);
    return std::nullopt;
}

struct Addresses
{
    QString address;
    QString mask;
    QString gateway;
};

std::optional<Addresses> checkedAddresses(const IpForm &form)
{
    const auto address = canonicalIpv4(form.address);
    const auto mask = canonicalIpv4(form.mask);
    const auto gateway = canonicalIpv4(form.gateway);
    if (!address || !mask || !gateway)
        return std::nullopt;
    return Addresses{*address, *mask, *gateway};
}
}

TextRequest boardIpRequest(const DeviceRecord *board, const IpForm &form)
{
    if (const auto refused = refusedBoard(board))
        return *refused;
    if (form.mode == IpMode::Dhcp)
        return sendable(request_NewIP_dhcp(board->hostname));
    if (form.mode != IpMode::Static)
        return refuse(FailureCode::NoIpMode);
    const auto addresses = checkedAddresses(form);
    if (!addresses)
        return refuse(FailureCode::InvalidAddress);
    return sendable(request_NewIP_static(addresses->address, addresses->mask, addresses->gateway, board->hostname));
}

TextRequest probeIpRequest(const DeviceRecord *device, const IpForm &form)
{
    if (!device)
        return refuse(FailureCode::NoSelection);
    if (form.mode == IpMode::Dhcp)
        return sendable(request_Quendrix_NewIP_dhcp().toUtf8());
    if (form.mode != IpMode::Static)
        return refuse(FailureCode::NoIpMode);
    const auto addresses = checkedAddresses(form);
    if (!addresses)
        return refuse(FailureCode::InvalidAddress);
    return sendable(
        request_Quendrix_NewIP_static(addresses->address, addresses->mask, addresses->gateway).toUtf8());
}

TextRequest hwidRequest(const DeviceRecord *board, const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    if (digits.match(text).captured(0) != text)
        return refuse(FailureCode::NotNumeric);
    if (!board)
        return refuse(FailureCode::NoSelection);
    int maximum = 0;
    if (board->hostname.contains(QLatin1String("ast3")))
        maximum = 9999;
    else if (board->hostname.contains(QLatin1String("hse")))
        maximum = 99;
    else
        return refuse(FailureCode::NoHwidOnBoard);
    bool fits = false;
    const int value = text.toInt(&fits, 10);
    if (!fits || value < 1 || value > maximum)
        return refuse(FailureCode::OutOfRange, maximum);
    return sendable(request_NewHWID(text, board->hostname));
}

TextRequest rebootRequest(const DeviceRecord *board)
{
    if (const auto refused = refusedBoard(board))
        return *refused;
    return sendable(request_Reboot(board->hostname));
}

TextRequest factoryResetRequest(const DeviceRecord *board)
{
    if (const auto refused = refusedBoard(board))
        return *refused;
    return sendable(request_Factory_Reset(board->hostname));
}

} // namespace textproto
