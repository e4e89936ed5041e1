// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_changes.h"

#include <QStringList>

#include "core/devices/device_rules.h"
#include "core/hex/credentials.h"
#include "core/net/ipv4.h"
#include "frontend/failure_text.h"

namespace unitvalues {
namespace {
const QStringList kFlowNames{QStringLiteral("none"), QStringLiteral("hardware"), QStringLiteral("rs485")};
const QStringList kWorkModeNames{QStringLiteral("UDP"), QStringLiteral("TCP Client"), QStringLiteral("UDP Server"),
                                 QStringLiteral("TCP Server"), QStringLiteral("HTTPD Client")};
}

std::optional<int> baudrateIndex(const QString &text)
{
    if (text == QLatin1String("9600"))
        return 0;
    if (text == QLatin1String("115200"))
        return 1;
    return std::nullopt;
}

std::optional<int> flowControlIndex(const QString &text)
{
    const int index = int(kFlowNames.indexOf(text.toLower()));
    return index < 0 ? std::nullopt : std::optional<int>(index);
}

std::optional<int> workMode(const QString &text)
{
    if (text.size() != 1 || text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('4'))
        return std::nullopt;
    return text.at(0).digitValue();
}

std::optional<bool> yesNo(const QString &text)
{
    const QString word = text.toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("true") || word == QLatin1String("1"))
        return true;
    if (word == QLatin1String("no") || word == QLatin1String("false") || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<QString> ipv4(const QString &text)
{
    return canonicalIpv4(text);
}

QString nameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("a name cannot be empty");
    if (name.toUtf8().size() > kMaxNameBytes)
        return QStringLiteral("a name takes at most %1 bytes").arg(kMaxNameBytes);
    const Failure control = checkDeviceText(name);
    if (control.failed())
        return failureText(control) + QStringLiteral(" (NUL, line breaks, escapes, ...)");
    return QString();
}

bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

int baudrate(int index)
{
    return index == 0 ? 9600 : 115200;
}

QString flowControlName(int index)
{
    return kFlowNames.value(index);
}

QString workModeName(int mode)
{
    return kWorkModeNames.value(mode);
}

} // namespace unitvalues
