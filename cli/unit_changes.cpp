// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_changes.h"

#include <QStringList>

#include "core/devices/device_rules.h"
#include "core/hex/credentials.h"
#include "core/net/ipv4.h"
#include "frontend/failure_text.h"

namespace unitvalues {
std::optional<BaudRate> baudRate(const QString &text)
{
    // Exact, case-sensitive comparison with each rate's name, so " 9600" with a space is refused.
    for (const BaudRate rate : serialport::kBaudRates) {
        if (text == serialport::name(rate))
            return rate;
    }
    return std::nullopt;
}

std::optional<FlowControl> flowControl(const QString &text)
{
    // Both sides are lowercase (`flowControlName` lowercases too), so "HARDWARE" and "Hardware"
    // both match.
    const QString word = text.toLower();
    for (const FlowControl flow : serialport::kFlowControls) {
        if (word == flowControlName(flow))
            return flow;
    }
    return std::nullopt;
}

std::optional<WorkMode> workMode(const QString &text)
{
    // `simplified` trims the text and collapses inner runs of spaces, so "2  (UDP  Server)" still
    // matches the table's "2 (UDP Server)".
    const QString word = text.simplified();
    // A single digit is never looked up by name. Its result is whatever `workModeOfCode` gives for
    // that code.
    if (word.size() == 1 && word.at(0) >= QLatin1Char('0') && word.at(0) <= QLatin1Char('9'))
        return serialport::workModeOfCode(word.at(0).digitValue());
    for (const WorkMode mode : serialport::kWorkModes) {
        const QString name = serialport::name(mode);
        if (word.compare(name, Qt::CaseInsensitive) == 0
            || word.compare(QStringLiteral("%1 (%2)").arg(serialport::code(mode)).arg(name), Qt::CaseInsensitive) == 0)
            return mode;
    }
    return std::nullopt;
}

std::optional<bool> yesNo(const QString &text)
{
    const QString word = text.toLower();
    // Lowercased first, so "YES" and "True" count. Other words such as "y" give nothing.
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

// The checks run in order and the first problem found is returned: empty, then too long, then
// forbidden characters.
Message nameProblem(const QString &name)
{
    if (name.isEmpty())
        return Message::translated("UnitChanges", QT_TRANSLATE_NOOP("UnitChanges", "a name cannot be empty"));
    // The limit counts UTF-8 bytes, not characters, so a name whose characters take 2 bytes each
    // reaches it at half as many characters.
    if (name.toUtf8().size() > kMaxNameBytes)
        return Message::translated("UnitChanges", QT_TRANSLATE_NOOP("UnitChanges", "a name takes at most %1 bytes"))
            .arg(int(kMaxNameBytes));
    const Failure control = checkDeviceText(name);
    if (control.failed())
        return Message{failureText(control, Wording::Local), failureText(control, Wording::English)}
        + Message::translated("UnitChanges", QT_TRANSLATE_NOOP("UnitChanges", " (NUL, line breaks, escapes, ...)"));
    return Message();
}

bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    // ASCII digits only: no sign or space, so "-1" and "1 " are false.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString flowControlName(FlowControl flow)
{
    // Parsing in `flowControl` compares with this same text, so what is printed can be read back.
    return serialport::name(flow).toLower();
}

} // namespace unitvalues
