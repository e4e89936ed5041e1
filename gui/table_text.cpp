// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/table_text.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace tabletext {
namespace {
QStringList headerCells(const QAbstractItemModel &model)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.headerData(column, Qt::Horizontal).toString();
    return cells;
}

// A spreadsheet takes a cell that starts with one of these for a formula.
// The rows hold what devices sent about themselves (names, host names,
// serial ids), so such a cell is kept as text by a leading apostrophe.
QString asText(const QString &text)
{
    static const QString formulaStart = QStringLiteral("=+-@");
    if (!text.isEmpty() && formulaStart.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QStringList rowCells(const QAbstractItemModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << asText(model.index(row, column).data().toString());
    return cells;
}

// A tab or line break inside a cell would make another column or row.
QString tsvCell(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString csvCell(QString text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    const bool quote = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); })
        || text.startsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char(' '));
    if (!quote)
        return text;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString joined(const QStringList &cells, QString (*cell)(QString), QChar separator)
{
    QStringList out;
    for (const QString &text : cells)
        out << cell(text);
    return out.join(separator);
}
}

QString rowsAsTsv(const QAbstractItemModel &model, const QList<int> &rows)
{
    QString text = joined(headerCells(model), tsvCell, QLatin1Char('\t')) + QLatin1Char('\n');
    for (int row : rows)
        text += joined(rowCells(model, row), tsvCell, QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

QString tableAsCsv(const QAbstractItemModel &model)
{
    QString text = joined(headerCells(model), csvCell, QLatin1Char(',')) + QLatin1String("\r\n");
    for (int row = 0; row < model.rowCount(); ++row)
        text += joined(rowCells(model, row), csvCell, QLatin1Char(',')) + QLatin1String("\r\n");
    return text;
}

} // namespace tabletext
