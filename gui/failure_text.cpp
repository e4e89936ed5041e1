// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/failure_text.h"

#include "gui/message_box.h"

bool isNetworkFailure(const Failure &failure)
{
    return failure.code == FailureCode::BindFailed || failure.code == FailureCode::JoinFailed
        || failure.code == FailureCode::NoInterface;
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

void reportFailure(QWidget *owner, const Failure &failure)
{
    if (!failure.failed())
        return;
    if (isNetworkFailure(failure))
        messages::showNetworkError(owner, failureText(failure), failureDetails(failure));
    else
        messages::showMessage(owner, failureText(failure), QMessageBox::Warning);
}
