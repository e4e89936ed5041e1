// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include "core/devices/failure.h"

// A message of the program in two wordings at once: the user's language,
// for stderr and the table, and English, for the "error" values of JSON and
// CSV, which must not change with the language. Both are composed side by
// side from the same source text, so that a composed message is never
// translated after the fact.
struct Message
{
    QString local;
    QString english;

    // A text of the program marked with QT_TRANSLATE_NOOP: translated in
    // `context`, and as it stands.
    static Message translated(const char *context, const char *source);
    // Text that reads the same in every wording: a device's, a unit as
    // the user named it.
    static Message same(const QString &text) { return Message{text, text}; }
    // A failure on one line (describe), both ways.
    static Message of(const Failure &failure);
    // The same for a failure whose detail the program composed: `detail`
    // in each wording (the failure's own detail is its English).
    static Message of(const Failure &failure, const Message &detail);

    bool isEmpty() const { return english.isEmpty() && local.isEmpty(); }

    // QString::arg on both sides: a text goes into both as it is, a
    // Message each of its sides into the side of its wording.
    template <typename... Args> Message arg(const Args &...args) const
    {
        return Message{local.arg(sideOf(args, true)...), english.arg(sideOf(args, false)...)};
    }
    Message arg(qint64 number) const { return Message{local.arg(number), english.arg(number)}; }
    Message arg(int number) const { return arg(qint64(number)); }

    Message operator+(const Message &more) const { return Message{local + more.local, english + more.english}; }
    bool operator==(const Message &other) const { return local == other.local && english == other.english; }
    bool operator!=(const Message &other) const { return !(*this == other); }

private:
    template <typename Text> static const Text &sideOf(const Text &text, bool) { return text; }
    static const QString &sideOf(const Message &message, bool local) { return local ? message.local : message.english; }
};
