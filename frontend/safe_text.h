// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

// Text that devices sent about themselves (names, host names, serial ids)
// is shown in terminals, tables and spreadsheets. Some characters there do
// something instead of being shown: control characters move the cursor or
// start escape sequences, bidirectional controls reorder what follows them
// (a name can make the next column read backwards), and invisible format
// characters make two different names look alike. Both front ends show
// each such character as U+FFFD, so that it is seen and does nothing.
namespace safetext {

// C0 and C1 controls and DEL; bidirectional controls (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069); invisible format characters
// (U+200B to U+200D, U+2060 to U+2064, U+FEFF) and tag characters
// (U+E0000 to U+E007F).
bool isHidden(char32_t c);

// `text` with every hidden character (a surrogate pair counts as one)
// replaced by U+FFFD.
QString printable(const QString &text);

} // namespace safetext
