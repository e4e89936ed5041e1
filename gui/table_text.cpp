// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/table_text.h"

#include <QAbstractItemModel>
#include <QStringList>

#include "core/devices/device_list_model.h"
#include "frontend/csv_writer.h"
#include "frontend/safe_text.h"

namespace tabletext {
namespace {
QStringList headerCells(const QAbstractItemModel &model)
{
    QStringList cells;
    // The device list's English titles: copied and exported rows are data,
    // the same in every language.
    for (int column = 0; column < model.columnCount(); ++column) {
        const QVariant title = model.headerData(column, Qt::Horizontal, DeviceListModel::DataTitleRole);
        cells << (title.isValid() ? title : model.headerData(column, Qt::Horizontal)).toString();
    }
    return cells;
}

QStringList rowCells(const QAbstractItemModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

// A row cell as the clipboard takes it: guarded as CSV cells are, and a
// tab or line break inside it (which would make another column or row) a
// blank; other hidden characters show as U+FFFD.
QString tsvCell(QString text)
{
    text = csvtext::guarded(text);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return safetext::printable(text);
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
    const QString crlf = QStringLiteral("\r\n");
    QString text = csvtext::line(headerCells(model), crlf);
    for (int row = 0; row < model.rowCount(); ++row)
        text += csvtext::line(rowCells(model, row), crlf);
    return text;
}

} // namespace tabletext
