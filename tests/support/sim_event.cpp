// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "sim_event.h"

#include <QStringList>

// The first space-separated word becomes the event's word and each later word a key=value field;
// for example, "rx port=9 hex=ab" gives word rx with fields port 9 and hex ab. An empty line gives
// a default event.
SimEvent SimEvent::fromLine(const QString &line)
{
    SimEvent event;
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return event;
    event.word = words.first();
    for (int i = 1; i < words.size(); ++i)
        event.fields.insert(words.at(i).section(QLatin1Char('='), 0, 0), words.at(i).section(QLatin1Char('='), 1));
    return event;
}

namespace sim {
SimPredicate received(quint16 port, const QString &hexPrefix)
{
    return [port, hexPrefix](const SimEvent &e) {
        // The port is compared as decimal text, and the hex prefix is compared with its case, so
        // it must match the case the log uses.
        return e.word == QLatin1String("rx") && e[QStringLiteral("port")] == QString::number(port)
            && e[QStringLiteral("hex")].startsWith(hexPrefix);
    };
}

SimPredicate firstReceived(quint16 port, const QString &hexPrefix)
{
    return [any = received(port, hexPrefix)](const SimEvent &e) {
        // Any event carrying a non-empty resent field is excluded.
        return any(e) && e[QStringLiteral("resent")].isEmpty();
    };
}

SimPredicate acted(const QString &device, const QString &kind)
{
    return [device, kind](const SimEvent &e) {
        return e.word == QLatin1String("act") && e[QStringLiteral("dev")] == device
            && e[QStringLiteral("kind")] == kind;
    };
}
}
