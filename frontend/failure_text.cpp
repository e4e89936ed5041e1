// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/failure_text.h"

#include <QCoreApplication>

namespace {
// The words of one language: the user's, or the English source texts that
// data files and JSON carry whatever the language.
class Words
{
public:
    explicit Words(Wording wording)
        : m_wording(wording)
    {
    }
    // Takes a source text marked with QT_TRANSLATE_NOOP. For Local, it looks the text up in the
    // "FailureText" context of the installed translators, and that context must match the one in
    // each marker for a translation to be found. For English, the source is returned as UTF-8, so
    // JSON and CSV values read the same on every desktop.
    QString operator()(const char *source) const
    {
        return m_wording == Wording::Local ? QCoreApplication::translate("FailureText", source)
                                           : QString::fromUtf8(source);
    }

private:
    Wording m_wording;
};

// " on 10.77.0.3, 10.77.0.4" when the failure concerns only some addresses.
QString onAddresses(const Failure &failure, const Words &words)
{
    // With no addresses nothing is appended, so the caller's sentence ends as it is.
    if (failure.addresses.isEmpty())
        return QString();
    return words(QT_TRANSLATE_NOOP("FailureText", " on ")) + failure.addresses.join(QStringLiteral(", "));
}
}

// Gives one sentence per code, without the system's own words; describe() adds those. OutOfRange
// fills %1 with failure.limit, for example 99 for an hse board.
QString failureText(const Failure &failure, Wording wording)
{
    const Words words(wording);
    switch (failure.code) {
    // No failure gives an empty string, which callers can take as nothing to show.
    case FailureCode::None: return QString();
    case FailureCode::NoSelection: return words(QT_TRANSLATE_NOOP("FailureText", "Select device"));
    case FailureCode::NoHostname: return words(QT_TRANSLATE_NOOP("FailureText", "Hostname is empty"));
    case FailureCode::NoIpMode: return words(QT_TRANSLATE_NOOP("FailureText", "Select IP allocation"));
    case FailureCode::InvalidAddress: return words(QT_TRANSLATE_NOOP("FailureText", "Error in applying IP"));
    case FailureCode::NotNumeric: return words(QT_TRANSLATE_NOOP("FailureText", "Data should be in num format"));
    case FailureCode::OutOfRange:
        // The number is filled in after translation, so it lands wherever the translated text puts
        // %1.
        return words(QT_TRANSLATE_NOOP("FailureText", "Data should be from 1 to %1")).arg(failure.limit);
    case FailureCode::NoHwidOnBoard:
        return words(QT_TRANSLATE_NOOP("FailureText", "A HWID can only be set on ast3 and hse boards"));
    case FailureCode::EmptyName: return words(QT_TRANSLATE_NOOP("FailureText", "Enter name"));
    case FailureCode::NoWorkMode: return words(QT_TRANSLATE_NOOP("FailureText", "Select work mode"));
    case FailureCode::NoSerialChoice:
        return words(QT_TRANSLATE_NOOP("FailureText", "Select baudrate and flow control"));
    case FailureCode::UsernameTooLong: return words(QT_TRANSLATE_NOOP("FailureText", "Username is too long"));
    case FailureCode::PasswordTooLong: return words(QT_TRANSLATE_NOOP("FailureText", "Password is too long"));
    case FailureCode::UsernameEmpty: return words(QT_TRANSLATE_NOOP("FailureText", "Enter username"));
    case FailureCode::PasswordEmpty: return words(QT_TRANSLATE_NOOP("FailureText", "Enter password"));
    case FailureCode::NameTooLong: return words(QT_TRANSLATE_NOOP("FailureText", "Name is too long"));
    case FailureCode::NoIpv4Address:
        return words(QT_TRANSLATE_NOOP("FailureText", "Heads without an IPv4 address cannot be paired or unpaired"));
    case FailureCode::InvalidMask: return words(QT_TRANSLATE_NOOP("FailureText", "The subnet mask is not valid"));
    case FailureCode::UnusableAddress:
        return words(QT_TRANSLATE_NOOP("FailureText", "This IP address cannot be given to a device"));
    case FailureCode::SubnetEdgeAddress:
        return words(
            QT_TRANSLATE_NOOP("FailureText", "The IP address is the network or broadcast address of its subnet"));
    case FailureCode::GatewayOutsideSubnet:
        return words(QT_TRANSLATE_NOOP("FailureText", "The gateway is outside the device's subnet"));
    case FailureCode::GatewayIsAddress:
        return words(QT_TRANSLATE_NOOP("FailureText", "The gateway cannot be the device's own address"));
    case FailureCode::ControlCharacter:
        return words(QT_TRANSLATE_NOOP("FailureText", "The text contains control characters"));
    case FailureCode::BroadcastHostname:
        return words(QT_TRANSLATE_NOOP("FailureText",
                                       "Hostname \"all\" names every board; give the board a name of its own first"));
    case FailureCode::Refused: return words(QT_TRANSLATE_NOOP("FailureText", "Bad credentials"));
    case FailureCode::NoAnswer: return words(QT_TRANSLATE_NOOP("FailureText", "The device did not answer"));
    case FailureCode::BindFailed:
        return words(QT_TRANSLATE_NOOP("FailureText", "Error binding to port: %1")).arg(failure.port)
            + onAddresses(failure, words);
    case FailureCode::JoinFailed:
        // The group address is part of the fixed text and is not taken from the failure.
        return words(QT_TRANSLATE_NOOP("FailureText", "Error joining multicast group: 239.255.255.250"));
    case FailureCode::NoInterface:
        return words(QT_TRANSLATE_NOOP("FailureText", "No usable network interface was found"));
    case FailureCode::SendFailed: return words(QT_TRANSLATE_NOOP("FailureText", "The request could not be sent"));
    case FailureCode::Unsupported:
        return words(QT_TRANSLATE_NOOP("FailureText", "The device does not support this command"));
    case FailureCode::Cancelled: return words(QT_TRANSLATE_NOOP("FailureText", "The command was cancelled"));
    case FailureCode::NotFound: return words(QT_TRANSLATE_NOOP("FailureText", "No such device"));
    }
    // Reached only for a code value outside the cases listed above.
    return QString();
}

// Adds a second sentence only for BindFailed, JoinFailed and NoInterface. Every other code gives
// an empty string, which describe() replaces with failure.detail.
QString failureDetails(const Failure &failure, Wording wording)
{
    const Words words(wording);
    switch (failure.code) {
    case FailureCode::BindFailed: {
        // A search that went on without some addresses lists only what the others reached.
        const QString partial = failure.addresses.isEmpty()
            ? QString()
            : words(
                  QT_TRANSLATE_NOOP("FailureText",
                                    "The search went on from the other addresses; devices reached only through %1 are "
                                    "not listed. "))
                  .arg(failure.addresses.join(QStringLiteral(", ")));
        if (failure.portInUse)
            return words(QT_TRANSLATE_NOOP("FailureText",
                                           "Another program, or another copy of NIVO Darura, is using port %1%2. "))
                       .arg(failure.port)
                       .arg(onAddresses(failure, words))
                + partial + words(QT_TRANSLATE_NOOP("FailureText", "Close it and search again."));
        // Any other bind failure keeps the system's own text after the partial-search note.
        return partial + failure.detail;
    }
    // A failed join has only the system's words to add.
    case FailureCode::JoinFailed: return failure.detail;
    case FailureCode::NoInterface:
        return words(
            QT_TRANSLATE_NOOP("FailureText", "Connect this computer to the devices' network and search again."));
    default: return QString();
    }
}

QString skippedAddressesText(const Failure &skipped, Wording wording)
{
    const Words words(wording);
    if (!skipped.failed())
        return QString();
    return words(QT_TRANSLATE_NOOP("FailureText", "%1 not searched: port %2 %3"))
        .arg(skipped.addresses.join(QStringLiteral(", ")))
        .arg(skipped.port)
        .arg(skipped.portInUse ? words(QT_TRANSLATE_NOOP("FailureText", "in use"))
                               : words(QT_TRANSLATE_NOOP("FailureText", "could not be bound")));
}

// Names at most the first kNamed senders in list order and counts the rest. Five senders give the
// first three, followed by " and 2 other addresses".
QString crowdedSendersText(const QList<QHostAddress> &senders, Wording wording)
{
    const Words words(wording);
    // A handful of addresses is news; a flood from many is said in a number.
    constexpr int kNamed = 3;
    if (senders.isEmpty())
        return QString();
    QStringList named;
    for (int i = 0; i < senders.size() && i < kNamed; ++i)
        named << senders.at(i).toString();
    QString from = named.join(QStringLiteral(", "));
    if (senders.size() > kNamed)
        from += words(QT_TRANSLATE_NOOP("FailureText", " and %1 other addresses")).arg(senders.size() - kNamed);
    return words(QT_TRANSLATE_NOOP("FailureText", "Too many replies from %1: some were ignored")).arg(from);
}

// Collects at most three notes in a fixed order: skipped addresses, crowded senders, then the
// device cap. Each note is added only when its condition holds, so an empty list means the search
// has nothing to add.
QStringList searchNotes(const SearchSummary &summary, Wording wording)
{
    const Words words(wording);
    QStringList notes;
    // skippedAddressesText also returns empty when nothing failed; testing here keeps an empty
    // string out of the list.
    if (summary.skipped.failed())
        notes << skippedAddressesText(summary.skipped, wording);
    if (!summary.crowdedSenders.isEmpty())
        notes << crowdedSendersText(summary.crowdedSenders, wording);
    if (summary.tooManyDevices)
        notes << words(QT_TRANSLATE_NOOP("FailureText", "More than %1 devices answered: some were ignored"))
                     .arg(summary.listLimit);
    return notes;
}

// Joins failureText with a second part: failureDetails when it has one, else the failure's own
// detail. The colon and blank appear only when there is a second part. When a port was in use, the
// advice replaces failure.detail and the detail is not shown.
QString describe(const Failure &failure, Wording wording)
{
    const Words words(wording);
    const QString text = failureText(failure, wording);
    QString more = failureDetails(failure, wording);
    if (more.isEmpty())
        more = failure.detail;
    return more.isEmpty() ? text : text + QStringLiteral(": ") + more;
}
