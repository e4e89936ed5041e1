// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

// How many terminal columns text takes, so that a table lines up whatever
// the devices are called. A wide or fullwidth character (CJK, Hangul,
// fullwidth forms, emoji shown as pictures) takes two columns, a combining
// mark none, anything else one. UTF-16 length is no measure: a name in
// Chinese would push every later column out of line.
namespace displaywidth {

// 2 for East Asian Wide and Fullwidth, 0 for combining marks and the
// Hangul vowels and finals that join the syllable before them, else 1.
int of(char32_t c);

// The sum over the text's characters (a surrogate pair is one).
int of(const QString &text);

// `text` followed by blanks up to `columns` columns; as it is when it is
// that wide already.
QString padded(const QString &text, int columns);

} // namespace displaywidth
