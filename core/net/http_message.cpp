// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/net/http_message.h"

#include <QList>

#include <algorithm>

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "HTTP/1.1"
bool isHttpVersion(const QByteArray &word)
{
    // Requires exactly one digit on each side of the dot, so "HTTP/2" and "HTTP/1.10" are
    // rejected.
    return word.size() == 8 && word.startsWith("HTTP/") && isDigit(word.at(5)) && word.at(6) == '.'
        && isDigit(word.at(7));
}

bool isMethod(const QByteArray &word)
{
    if (word.isEmpty())
        return false;
    for (const char c : word) {
        // Only uppercase letters, '-' and '_' are allowed, so "M-SEARCH" and "NOTIFY" pass and a
        // lowercase word fails.
        if (!(c >= 'A' && c <= 'Z') && c != '-' && c != '_')
            return false;
    }
    return true;
}

bool isStatusCode(const QByteArray &word)
{
    return word.size() == 3 && std::all_of(word.cbegin(), word.cend(), isDigit);
}
}

bool isHttpStyleMessage(const QByteArray &datagram)
{
    // A start line is short; the rest of the datagram does not matter.
    qsizetype end = datagram.indexOf('\n');
    // Without a newline, the whole datagram is taken as the start line.
    if (end < 0)
        end = datagram.size();
    // The line is capped at 256 bytes before it is split.
    QByteArray line = datagram.left(qMin<qsizetype>(end, 256));
    if (line.endsWith('\r'))
        line.chop(1);
    // Splitting on single spaces turns a doubled space into an empty word, which fails every
    // check.
    const QList<QByteArray> words = line.split(' ');
    // A status line needs only the version and a three-digit code; the reason phrase can have any
    // number of words.
    if (words.size() >= 2 && isHttpVersion(words.at(0)))
        return isStatusCode(words.at(1)); // HTTP/1.1 200 OK
    // A request line needs exactly three words and a non-empty target.
    return words.size() == 3 && isMethod(words.at(0)) && !words.at(1).isEmpty() && isHttpVersion(words.at(2));
}
