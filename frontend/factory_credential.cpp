// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/factory_credential.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "core/hex/credentials.h"

// Takes the credential that resolveFactoryCredential gives for `configured`. When that value was
// marked as ignored, it adds a translated warning naming the variable and the byte limit;
// otherwise the warning stays empty.
FactoryCredentialSetting factoryCredentialSetting(const QString &configured)
{
    const FactoryCredential resolved = resolveFactoryCredential(configured);
    FactoryCredentialSetting setting{resolved.credential, QString()};
    // The rejected value is never echoed.
    if (resolved.ignored)
        setting.warning
            = QCoreApplication::translate("FactoryCredential",
                                          "%1 is longer than %2 bytes and is ignored; using the built-in default.")
                  .arg(QLatin1String(kDefaultCredentialVariable))
                  .arg(kMaxCredentialBytes);
    return setting;
}

FactoryCredentialSetting factoryCredentialFromEnvironment()
{
    // qEnvironmentVariable decodes the variable's value into a QString before it is resolved like
    // any configured text.
    return factoryCredentialSetting(qEnvironmentVariable(kDefaultCredentialVariable));
}
