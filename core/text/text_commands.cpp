// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/text_commands.h"

#include <QRegularExpression>

#include <optional>

#include "core/devices/device_rules.h"
#include "core/net/ipv4.h"
#include "core/text/requests.h"

namespace textproto {
namespace {
// Builds a request with an empty payload that carries only the refusal. `limit` matters only for
// OutOfRange, where failureText shows it as the top of the allowed range.
TextRequest refuse(FailureCode code, int limit = 0)
{
    TextRequest request;
    request.failure.code = code;
    request.failure.limit = limit;
    return request;
}

// A default Failure goes with the payload, and that reads as nothing refused.
TextRequest sendable(const QByteArray &payload)
{
    TextRequest request;
    request.payload = payload;
    return request;
}

// Board requests name their board by host name. Sent to the group, an
// empty one would be taken up by every board that has none, and "all" by
// every board there is.
std::optional<TextRequest> refusedBoard(const DeviceRecord *board)
{
    if (!board)
        return refuse(FailureCode::NoSelection);
    const Failure hostname = checkBoardHostname(board->hostname);
    if (hostname.failed())
        return TextRequest{{}, hostname};
    // An empty optional lets the caller go on; a set one is the finished refusal, which the caller
    // returns as it is.
    return std::nullopt;
}

struct Addresses
{
    QString address;
    QString mask;
    QString gateway;
};

// The static addressing as it will be written, or why a device could not
// work with it (a mask with holes, a gateway outside the subnet, ...).
Failure checkedAddresses(const IpForm &form, Addresses &addresses)
{
    const Failure failure = checkStaticAddressing(form.address, form.mask, form.gateway);
    if (failure.failed())
        return failure;
    // Each canonicalIpv4 result is dereferenced without a check, relying on checkStaticAddressing
    // having accepted all three texts. On failure `addresses` is left untouched.
    addresses = Addresses{*canonicalIpv4(form.address), *canonicalIpv4(form.mask), *canonicalIpv4(form.gateway)};
    return Failure{};
}
}

TextRequest boardIpRequest(const DeviceRecord *board, const IpForm &form)
{
    if (const auto refused = refusedBoard(board))
        return *refused;
    // The board's host name is checked first even for DHCP, since both request builders are given
    // it.
    if (form.mode == IpMode::Dhcp)
        return sendable(request_NewIP_dhcp(board->hostname));
    if (form.mode != IpMode::Static)
        return refuse(FailureCode::NoIpMode);
    Addresses addresses;
    if (const Failure failure = checkedAddresses(form, addresses); failure.failed())
        return TextRequest{{}, failure};
    return sendable(request_NewIP_static(addresses.address, addresses.mask, addresses.gateway, board->hostname));
}

TextRequest probeIpRequest(const DeviceRecord *device, const IpForm &form)
{
    // The probe request builders take no host name, so a missing device is the only refusal before
    // the mode is looked at.
    if (!device)
        return refuse(FailureCode::NoSelection);
    if (form.mode == IpMode::Dhcp)
        return sendable(request_Quendrix_NewIP_dhcp().toUtf8());
    if (form.mode != IpMode::Static)
        return refuse(FailureCode::NoIpMode);
    Addresses addresses;
    if (const Failure failure = checkedAddresses(form, addresses); failure.failed())
        return TextRequest{{}, failure};
    return sendable(request_Quendrix_NewIP_static(addresses.address, addresses.mask, addresses.gateway).toUtf8());
}

TextRequest hwidRequest(const DeviceRecord *board, const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // The first run of digits must be the whole text: "12a" and "a12" both capture "12" and are
    // refused. An empty text gets past here and is refused below as OutOfRange, since toInt
    // reports that it does not fit.
    if (digits.match(text).captured(0) != text)
        return refuse(FailureCode::NotNumeric);
    if (const auto refused = refusedBoard(board))
        return *refused;
    int maximum = 0;
    // A host name containing "ast3" allows 1 to 9999 and one containing "hse" allows 1 to 99. A
    // name containing both gets 9999.
    if (board->hostname.contains(QLatin1String("ast3")))
        maximum = 9999;
    else if (board->hostname.contains(QLatin1String("hse")))
        maximum = 99;
    else
        return refuse(FailureCode::NoHwidOnBoard);
    bool fits = false;
    const int value = text.toInt(&fits, 10);
    // Too many digits for an int also clear `fits`. "0042" on an hse board parses to 42 and
    // passes, and the text goes out with its zeros.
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
