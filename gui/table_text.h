// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

// The device list as text, as the user sees it: the header line first,
// then the rows in the order given, every cell's display text. Cells are
// written as the command line writes its CSV (frontend/csv_writer.h): a
// cell a spreadsheet would read as a formula (it starts with =, +, -, @, a
// tab or a carriage return) gets a leading apostrophe, and control,
// bidirectional and invisible characters show as U+FFFD.
namespace tabletext {

// Tab-separated, one line per row: for the clipboard.
QString rowsAsTsv(const QAbstractItemModel &model, const QList<int> &rows);

// Every row as CSV (RFC 4180: fields quoted where needed, CRLF line ends).
QString tableAsCsv(const QAbstractItemModel &model);

} // namespace tabletext
