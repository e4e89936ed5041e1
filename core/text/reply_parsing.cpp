// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/reply_parsing.h"

#include <QStringList>

namespace textproto {

QJsonObject parseReply(const QByteArray &datagram)
{
    QJsonObject result;
    // Lines are split on '\n' only; a trailing '\r' is removed later by trimmed().
    const QStringList lines = QString::fromUtf8(datagram).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList pieces = line.split(QLatin1Char('='));
        // E.g. "A = b = c" gives three pieces and "A" gives one; both lines are skipped.
        if (pieces.size() != 2)
            continue;
        // Keys and values are trimmed, and insert replaces an earlier value for the same key.
        result.insert(pieces.at(0).trimmed(), pieces.at(1).trimmed());
    }
    return result;
}

bool isOwnTimeoutResetEcho(const QString &text)
{
    // Both words may appear anywhere; our TimeoutReset carries "all" as its hostname and
    // VORTELAN-Darura as its sender.
    return text.contains(QLatin1String("all")) && text.contains(QLatin1String("VORTELAN-Darura"));
}

bool isOwnRequestEcho(const QString &text)
{
    // The leading newline ties the match to a Sender line that directly follows another line, as
    // in our request tail.
    return text.contains(QLatin1String("\nSender = VORTELAN-Darura\nRecipient = Board\n"));
}

bool hasHostnameLine(const QString &text)
{
    return text.contains(QLatin1String("Hostname = "));
}

bool isQuendrixReply(const QString &text)
{
    // Case-sensitive substring match.
    return text.contains(QLatin1String("quendrix"));
}

} // namespace textproto
