// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/failure_text.h"

namespace {
// " on 10.77.0.3, 10.77.0.4" when the failure concerns only some addresses.
QString onAddresses(const Failure &failure)
{
    if (failure.addresses.isEmpty())
        return QString();
    return QStringLiteral(" on ") + failure.addresses.join(QStringLiteral(", "));
}
}

QString failureText(const Failure &failure)
{
    switch (failure.code) {
    case FailureCode::None: return QString();
    case FailureCode::NoSelection: return QStringLiteral("Select device");
    case FailureCode::NoHostname: return QStringLiteral("Hostname is empty");
    case FailureCode::NoIpMode: return QStringLiteral("Select IP allocation");
    case FailureCode::InvalidAddress: return QStringLiteral("Error in applying IP");
    case FailureCode::NotNumeric: return QStringLiteral("Data should be in num format");
    case FailureCode::OutOfRange: return QStringLiteral("Data should be from 1 to %1").arg(failure.limit);
    case FailureCode::NoHwidOnBoard: return QStringLiteral("A HWID can only be set on ast3 and hse boards");
    case FailureCode::EmptyName: return QStringLiteral("Enter name");
    case FailureCode::NoWorkMode: return QStringLiteral("Select work mode");
    case FailureCode::NoSerialChoice: return QStringLiteral("Select baudrate and flow control");
    case FailureCode::UsernameTooLong: return QStringLiteral("Username is too long");
    case FailureCode::PasswordTooLong: return QStringLiteral("Password is too long");
    case FailureCode::UsernameEmpty: return QStringLiteral("Enter username");
    case FailureCode::PasswordEmpty: return QStringLiteral("Enter password");
    case FailureCode::NameTooLong: return QStringLiteral("Name is too long");
    case FailureCode::NoIpv4Address:
        return QStringLiteral("Heads without an IPv4 address cannot be paired or unpaired");
    case FailureCode::InvalidMask: return QStringLiteral("The subnet mask is not valid");
    case FailureCode::UnusableAddress: return QStringLiteral("This IP address cannot be given to a device");
    case FailureCode::SubnetEdgeAddress:
        return QStringLiteral("The IP address is the network or broadcast address of its subnet");
    case FailureCode::GatewayOutsideSubnet: return QStringLiteral("The gateway is outside the device's subnet");
    case FailureCode::GatewayIsAddress: return QStringLiteral("The gateway cannot be the device's own address");
    case FailureCode::ControlCharacter: return QStringLiteral("The text contains control characters");
    case FailureCode::BroadcastHostname:
        return QStringLiteral("Hostname \"all\" names every board; give the board a name of its own first");
    case FailureCode::Refused: return QStringLiteral("Bad credentials");
    case FailureCode::NoAnswer: return QStringLiteral("The device did not answer");
    case FailureCode::BindFailed:
        return QStringLiteral("Error binding to port: %1").arg(failure.port) + onAddresses(failure);
    case FailureCode::JoinFailed: return QStringLiteral("Error joining multicast group: 239.255.255.250");
    case FailureCode::NoInterface: return QStringLiteral("No usable network interface was found");
    case FailureCode::SendFailed: return QStringLiteral("The request could not be sent");
    case FailureCode::Unsupported: return QStringLiteral("The device does not support this command");
    case FailureCode::Cancelled: return QStringLiteral("The command was cancelled");
    case FailureCode::NotFound: return QStringLiteral("No such device");
    }
    return QString();
}

QString failureDetails(const Failure &failure)
{
    switch (failure.code) {
    case FailureCode::BindFailed: {
        // A search that went on without some addresses lists only what the others reached.
        const QString partial = failure.addresses.isEmpty()
            ? QString()
            : QStringLiteral("The search went on from the other addresses; devices reached only through %1 are "
                             "not listed. ")
                  .arg(failure.addresses.join(QStringLiteral(", ")));
        if (failure.portInUse)
            return QStringLiteral("Another program, or another copy of NIVO Darura, is using port %1%2. ")
                       .arg(failure.port)
                       .arg(onAddresses(failure))
                + partial + QStringLiteral("Close it and search again.");
        return partial + failure.detail;
    }
    case FailureCode::JoinFailed: return failure.detail;
    case FailureCode::NoInterface:
        return QStringLiteral("Connect this computer to the devices' network and search again.");
    default: return QString();
    }
}

QString skippedAddressesText(const Failure &skipped)
{
    if (!skipped.failed())
        return QString();
    return QStringLiteral("%1 not searched: port %2 %3")
        .arg(skipped.addresses.join(QStringLiteral(", ")))
        .arg(skipped.port)
        .arg(skipped.portInUse ? QStringLiteral("in use") : QStringLiteral("could not be bound"));
}

QString crowdedSendersText(const QList<QHostAddress> &senders)
{
    // A handful of addresses is news; a flood from many is said in a number.
    constexpr int kNamed = 3;
    if (senders.isEmpty())
        return QString();
    QStringList named;
    for (int i = 0; i < senders.size() && i < kNamed; ++i)
        named << senders.at(i).toString();
    QString from = named.join(QStringLiteral(", "));
    if (senders.size() > kNamed)
        from += QStringLiteral(" and %1 other addresses").arg(senders.size() - kNamed);
    return QStringLiteral("Too many replies from %1: some were ignored").arg(from);
}

QStringList searchNotes(const SearchSummary &summary)
{
    QStringList notes;
    if (summary.skipped.failed())
        notes << skippedAddressesText(summary.skipped);
    if (!summary.crowdedSenders.isEmpty())
        notes << crowdedSendersText(summary.crowdedSenders);
    if (summary.tooManyDevices)
        notes << QStringLiteral("More than %1 devices answered: some were ignored").arg(summary.listLimit);
    return notes;
}

QString describe(const Failure &failure)
{
    const QString text = failureText(failure);
    QString more = failureDetails(failure);
    if (more.isEmpty())
        more = failure.detail;
    return more.isEmpty() ? text : text + QStringLiteral(": ") + more;
}
