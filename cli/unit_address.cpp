// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_address.h"

#include <QRegularExpression>

#include "core/net/ipv4.h"

namespace {
// Anchored at both ends, so one stray character anywhere fails the match. The `*` lets the empty
// text match, so callers check the length before asking.
bool isHexDigits(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("\\A[0-9A-Fa-f]*\\z"));
    return hex.match(text).hasMatch();
}

// Host names as boards report them: letters, digits, '-', '_' and '.'.
// Something made of digits and dots only is a mistyped address instead.
bool canBeHostname(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("\\A[A-Za-z0-9._-]+\\z"));
    static const QRegularExpression numeric(QStringLiteral("\\A[0-9.]+\\z"));
    return name.match(text).hasMatch() && !numeric.match(text).hasMatch();
}
}

// Each separator is split on, and the first layout whose group count fits is taken. `groupsOf`
// then demands every group's width. For "aa:bb:cc:dd:ee:fff" it gives an empty text, so the check
// on length 12 below fails.
std::optional<QByteArray> parseMac(const QString &text)
{
    QString digits;
    const QStringList colon = text.split(QLatin1Char(':'));
    const QStringList dash = text.split(QLatin1Char('-'));
    const QStringList dot = text.split(QLatin1Char('.'));
    auto groupsOf = [](const QStringList &groups, int count, int width) {
        if (groups.size() != count)
            return QString();
        for (const QString &group : groups) {
            if (group.size() != width)
                return QString();
        }
        return groups.join(QString());
    };
    // Colon is tried before dash, and dash before dot. "aa-bb-cc-dd-ee-ff" splits on ':' into a
    // single group, so it falls through to the dash case.
    if (colon.size() == 6)
        digits = groupsOf(colon, 6, 2);
    else if (dash.size() == 6)
        digits = groupsOf(dash, 6, 2);
    else if (dot.size() == 3)
        digits = groupsOf(dot, 3, 4);
    else if (text.size() == 12)
        digits = text;
    if (digits.size() != 12 || !isHexDigits(digits))
        return std::nullopt;
    // Twelve checked hex digits always give exactly 6 bytes.
    return QByteArray::fromHex(digits.toLatin1());
}

QString macText(const QByteArray &mac)
{
    // `toHex` writes lowercase pairs joined by ':', so any accepted spelling prints back the same
    // way.
    return QString::fromLatin1(mac.toHex(':'));
}

std::optional<UnitAddress> parseUnitAddress(const QString &text)
{
    UnitAddress unit;
    unit.text = text;
    // An address wins outright. `mac` and `hostname` stay empty, so `matches` compares the address
    // only.
    if (const auto dotted = canonicalIpv4(text)) {
        unit.address = QHostAddress(*dotted);
        return unit;
    }
    if (const auto mac = parseMac(text))
        unit.mac = *mac;
    // Twelve hex digits are a MAC, and may be a board's name too.
    if (canBeHostname(text))
        unit.hostname = text;
    if (unit.mac.isEmpty() && unit.hostname.isEmpty())
        return std::nullopt;
    return unit;
}

bool UnitAddress::matches(const DeviceRecord &device) const
{
    // Once an address is set, the result rests on it alone. Converting v4-mapped addresses lets a
    // device reported as an IPv6-mapped IPv4 address equal the plain IPv4 one.
    if (!address.isNull())
        return device.address.isEqual(address, QHostAddress::ConvertV4MappedToIPv4);
    if (!mac.isEmpty() && device.mac == mac)
        return true;
    // An empty `hostname` never matches, even a device with an empty host name.
    return !hostname.isEmpty() && device.hostname.compare(hostname, Qt::CaseInsensitive) == 0;
}
