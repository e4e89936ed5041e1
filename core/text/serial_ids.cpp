// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/serial_ids.h"

namespace textproto {

QString partnerSerial(const QString &serialId)
{
    if (!hasRoleDigit(serialId))
        return serialId;
    QString partner = serialId;
    if (partner.at(3) == QLatin1Char('1'))
        partner[3] = QLatin1Char('2');
    else if (partner.at(3) == QLatin1Char('2'))
        partner[3] = QLatin1Char('1');
    return partner;
}

QString secondaryHeadSerial(const QString &serialId)
{
    const bool mainHead = hasRoleDigit(serialId) && serialId.at(3) == QLatin1Char('1');
    return mainHead ? partnerSerial(serialId) : serialId;
}

} // namespace textproto
