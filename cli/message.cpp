// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/message.h"

#include <QCoreApplication>

#include "frontend/failure_text.h"

Message Message::translated(const char *context, const char *source)
{
    // The local side is the catalogue's translation in `context`; the English side is the source
    // text unchanged.
    return Message{QCoreApplication::translate(context, source), QString::fromUtf8(source)};
}

Message Message::of(const Failure &failure)
{
    return Message{describe(failure, Wording::Local), describe(failure, Wording::English)};
}

// The failure is copied and described twice, each copy carrying the detail in its own wording, so
// neither side mixes languages.
Message Message::of(const Failure &failure, const Message &detail)
{
    Failure local = failure;
    local.detail = detail.local;
    Failure english = failure;
    english.detail = detail.english;
    return Message{describe(local, Wording::Local), describe(english, Wording::English)};
}
