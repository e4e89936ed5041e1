// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>
#include <QStringList>

// CSV as both front ends write it (the window's Copy and Export, the
// command line's --format csv), so that what a device sent about itself
// reaches a spreadsheet as text and never as something it runs or hides.
namespace csvtext {

// A cell a spreadsheet would take for a formula (it starts with =, +, -,
// @, a tab or a carriage return) gets a leading apostrophe; any other
// text is returned as it is.
QString guarded(const QString &text);

// One cell: hidden characters shown as U+FFFD (safetext::printable), the
// formula guard, then quoted as RFC 4180 says where it holds a comma, a
// quote or a line break, or starts or ends with a blank.
QString cell(const QString &text);

// The cells joined by commas, followed by `lineEnd`.
QString line(const QStringList &cells, const QString &lineEnd);

} // namespace csvtext
