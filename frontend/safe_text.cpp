// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/safe_text.h"

namespace safetext {

bool isHidden(char32_t c)
{
    // Inclusive range test: in(0x200b, 0x200f) holds for U+200B through U+200F.
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return c < 0x20 || in(0x7f, 0x9f) // controls
        || c == 0x061c || in(0x200b, 0x200f) || in(0x202a, 0x202e) || in(0x2060, 0x2064) || in(0x2066, 0x2069)
        || c == 0xfeff || in(0xe0000, 0xe007f);
}

QString printable(const QString &text)
{
    QString safe;
    safe.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        int length = 1;
        // A valid pair is decoded to one code point so tag characters above U+FFFF are judged
        // whole; a lone surrogate keeps its own value, which isHidden never matches, so it is
        // copied unchanged.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            length = 2;
        }
        if (isHidden(code))
            safe += QChar(QChar::ReplacementCharacter);
        else
            safe += text.mid(i, length);
        // Skips the low surrogate of a pair; for a single unit i stays put before ++i.
        i += length - 1;
    }
    return safe;
}

} // namespace safetext
