// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QString>

class QAbstractItemModel;

// The device list as text, as the user sees it: the header line first,
// then the rows in the order given, every cell's display text. A row cell
// that a spreadsheet would read as a formula (it starts with =, +, - or @)
// gets a leading apostrophe.
namespace tabletext {

// Tab-separated, one line per row: for the clipboard.
QString rowsAsTsv(const QAbstractItemModel &model, const QList<int> &rows);

// Every row as CSV (RFC 4180: fields quoted where needed, CRLF line ends).
QString tableAsCsv(const QAbstractItemModel &model);

} // namespace tabletext
