// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

// One line of what the simulated devices saw and did: "rx" (a datagram a
// device received), "tx" (one it sent), "act" (what it did about a
// request), "ready". The same in the lab (devsim's output) and in memory.
struct SimEvent
{
    QString word;
    QMap<QString, QString> fields;

    QString operator[](const QString &key) const { return fields.value(key); }
    // The datagram's bytes, for rx and tx lines.
    QByteArray payload() const { return QByteArray::fromHex(fields.value(QStringLiteral("hex")).toLatin1()); }

    // Parses "word key=value key=value".
    static SimEvent fromLine(const QString &line);
};

using SimPredicate = std::function<bool(const SimEvent &)>;

namespace sim {
// A device received a datagram on `port` whose hex starts with `hexPrefix`.
SimPredicate received(quint16 port, const QString &hexPrefix = QString());
// The same, leaving out a request the app sent again because the answer
// came late (the in-memory network marks those).
SimPredicate firstReceived(quint16 port, const QString &hexPrefix = QString());
// Device `device` did `kind`.
SimPredicate acted(const QString &device, const QString &kind);
}
