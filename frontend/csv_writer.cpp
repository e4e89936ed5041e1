// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/csv_writer.h"

#include <algorithm>

#include "frontend/safe_text.h"

namespace csvtext {

QString guarded(const QString &text)
{
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStart.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString cell(const QString &text)
{
    // Guarded before the hidden characters are replaced: a leading tab is
    // what a spreadsheet would have seen.
    QString safe = safetext::printable(guarded(text));
    static const QString special = QStringLiteral(",\"\r\n");
    const bool quote = std::any_of(safe.cbegin(), safe.cend(), [](QChar c) { return special.contains(c); })
        || safe.startsWith(QLatin1Char(' ')) || safe.endsWith(QLatin1Char(' '));
    if (!quote)
        return safe;
    safe.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + safe + QLatin1Char('"');
}

QString line(const QStringList &cells, const QString &lineEnd)
{
    QStringList out;
    out.reserve(cells.size());
    for (const QString &text : cells)
        out << cell(text);
    return out.join(QLatin1Char(',')) + lineEnd;
}

} // namespace csvtext
