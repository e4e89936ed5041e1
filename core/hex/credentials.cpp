// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/hex/credentials.h"

#include <QtGlobal>

namespace {
const char *const kBuiltInCredential = "zudor";
}

FailureCode checkCredentialWidths(const Credentials &pair)
{
    if (pair.username.toUtf8().size() > kMaxCredentialBytes)
        return FailureCode::UsernameTooLong;
    if (pair.password.toUtf8().size() > kMaxCredentialBytes)
        return FailureCode::PasswordTooLong;
    return FailureCode::None;
}

FailureCode checkCredentials(const Credentials &pair)
{
    const FailureCode width = checkCredentialWidths(pair);
    if (width != FailureCode::None)
        return width;
    if (pair.username.isEmpty())
        return FailureCode::UsernameEmpty;
    if (pair.password.isEmpty())
        return FailureCode::PasswordEmpty;
    return FailureCode::None;
}

QString resolveFactoryCredential(const QString &configured, QString *warning)
{
    if (configured.isEmpty())
        return QString::fromLatin1(kBuiltInCredential);
    if (configured.toUtf8().size() > kMaxCredentialBytes) {
        if (warning)
            *warning = QStringLiteral("%1 is longer than %2 bytes and is ignored; using the built-in default.")
                           .arg(QLatin1String(kDefaultCredentialVariable))
                           .arg(kMaxCredentialBytes);
        return QString::fromLatin1(kBuiltInCredential);
    }
    return configured;
}

QString factoryCredentialFromEnvironment(QString *warning)
{
    return resolveFactoryCredential(qEnvironmentVariable(kDefaultCredentialVariable), warning);
}
