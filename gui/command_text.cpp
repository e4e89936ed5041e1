// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/command_text.h"

namespace commandtext {

QString deviceLabel(const QString &name, const QString &address)
{
    return name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
}

QString sent(const QString &what, const QString &to)
{
    return QStringLiteral("%1 sent to %2").arg(what, to);
}

QString notSent(const QString &what, const QString &to, const QString &why)
{
    return QStringLiteral("%1 not sent to %2: %3").arg(what, to, why);
}

QString factoryResetQuestion(const QString &name, const QString &address)
{
    return QStringLiteral("Reset %1 to factory settings? Its addressing, name and credentials are lost.")
        .arg(name.isEmpty() ? address : name);
}

QString factoryResetDropped(const QString &to)
{
    return QStringLiteral("Factory reset not sent: %1 is no longer chosen").arg(to);
}

} // namespace commandtext
