// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/serial_ids.h"

namespace textproto {
namespace {
// Zero-based index 3 is the role digit, which follows "B", the type letter and the mode letter.
const int kRoleAt = 3;
}

HeadRole headRole(const QString &serialId)
{
    // E.g. "BRD" is too short to have a role digit.
    if (serialId.size() <= kRoleAt)
        return HeadRole::None;
    if (serialId.at(kRoleAt) == QLatin1Char('1'))
        return HeadRole::Main;
    if (serialId.at(kRoleAt) == QLatin1Char('2'))
        return HeadRole::Secondary;
    return HeadRole::None;
}

QString partnerSerial(const QString &serialId)
{
    const HeadRole role = headRole(serialId);
    if (role == HeadRole::None)
        return QString();
    QString partner = serialId;
    // E.g. "BRD10042" becomes "BRD20042"; every other character stays the same.
    partner[kRoleAt] = role == HeadRole::Main ? QLatin1Char('2') : QLatin1Char('1');
    return partner;
}

} // namespace textproto
