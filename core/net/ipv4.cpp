// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/net/ipv4.h"

#include <QRegularExpression>
#include <QStringList>


bool isValidIpv4Text(const QByteArray &text)
{
    // ^\d{1,3}(\.\d{1,3}){3}$ with ASCII digits only, which is what the
    // devices accept.
    const QList<QByteArray> parts = text.split('.');
    // QByteArray::split keeps empty pieces, so "1.2.3." gives four parts with an empty last one,
    // and the isEmpty check then rejects it.
    if (parts.size() != 4)
        return false;
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
        }
    }
    return true;
}

std::optional<QString> canonicalIpv4(const QString &text)
{
    // Converting to UTF-8 turns non-ASCII digits into multi-byte sequences, and those fail the
    // ASCII digit test.
    if (!isValidIpv4Text(text.toUtf8()))
        return std::nullopt;
    QStringList parts = text.split(QLatin1Char('.'));
    for (QString &part : parts) {
        // Each part is one to three ASCII digits, so toInt succeeds, giving 0..999; e.g. "010"
        // gives 10 and "300" is rejected.
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        part = QString::number(value);
    }
    return parts.join(QLatin1Char('.'));
}

QString lastIpOctet(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("(\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3})"));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch())
        return QString();
    return match.captured(1).split(QLatin1Char('.')).last();
}
