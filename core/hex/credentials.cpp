// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/credentials.h"

namespace {
const char *const kBuiltInCredential = "zudor";
}

FailureCode checkCredentialWidths(const Credentials &pair)
{
    // Widths are counted in UTF-8 bytes, not characters. Three 2-byte characters make 6 bytes and
    // fit; four make 8 and do not.
    if (pair.username.toUtf8().size() > kMaxCredentialBytes)
        return FailureCode::UsernameTooLong;
    if (pair.password.toUtf8().size() > kMaxCredentialBytes)
        return FailureCode::PasswordTooLong;
    return FailureCode::None;
}

FailureCode checkCredentials(const Credentials &pair)
{
    // Width errors are reported before emptiness, so an over-long user name is named even when the
    // password is empty.
    const FailureCode width = checkCredentialWidths(pair);
    if (width != FailureCode::None)
        return width;
    if (pair.username.isEmpty())
        return FailureCode::UsernameEmpty;
    if (pair.password.isEmpty())
        return FailureCode::PasswordEmpty;
    return FailureCode::None;
}

QString builtInFactoryCredential()
{
    return QString::fromLatin1(kBuiltInCredential);
}

FactoryCredential resolveFactoryCredential(const QString &configured)
{
    // An empty setting means none is configured, so `ignored` stays false.
    if (configured.isEmpty())
        return FactoryCredential{builtInFactoryCredential(), false};
    // A configured credential that is too long is set aside for the built-in one, and `ignored`
    // tells the caller that this happened.
    if (configured.toUtf8().size() > kMaxCredentialBytes)
        return FactoryCredential{builtInFactoryCredential(), true};
    return FactoryCredential{configured, false};
}
