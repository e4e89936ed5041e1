// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "sim_log.h"

#include <cstdio>

namespace simlog {

void line(const QString &word, const QString &fields)
{
    const QByteArray text = (fields.isEmpty() ? word : word + QLatin1Char(' ') + fields).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void rx(quint16 port, const QHostAddress &from, quint16 fromPort, const QHostAddress &to, const QByteArray &data)
{
    line(QStringLiteral("rx"),
         QStringLiteral("port=%1 from=%2 fromport=%3 to=%4 len=%5 hex=%6")
             .arg(port)
             .arg(from.toString())
             .arg(fromPort)
             .arg(to.toString())
             .arg(data.size())
             .arg(QString::fromLatin1(data.toHex())));
}

void tx(const QHostAddress &from, const QHostAddress &to, quint16 toPort, const QByteArray &data)
{
    line(QStringLiteral("tx"),
         QStringLiteral("from=%1 to=%2 toport=%3 len=%4 hex=%5")
             .arg(from.toString())
             .arg(to.toString())
             .arg(toPort)
             .arg(data.size())
             .arg(QString::fromLatin1(data.toHex())));
}

void act(const QString &device, const QString &kind, const QString &details)
{
    QString fields = QStringLiteral("dev=%1 kind=%2").arg(device, kind);
    if (!details.isEmpty())
        fields += QLatin1Char(' ') + details;
    line(QStringLiteral("act"), fields);
}

} // namespace simlog
