// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// Text-protocol requests: one UDP datagram of "\n"-terminated lines each.
// Every builder is pure; sending is the caller's business.
namespace textproto {


QByteArray request_TimeoutReset();
QByteArray request_Reboot(const QString &hostname);
QByteArray request_Factory_Reset(const QString &hostname);
QByteArray request_NewIP_dhcp(const QString &hostname);
QByteArray request_NewIP_static(const QString &address, const QString &mask, const QString &gateway,
                                const QString &hostname);
QByteArray request_NewHWID(const QString &hwid, const QString &hostname);
// Empty when the role index is neither 0 (main head) nor 1 (secondary).
QByteArray request_NewSERIAL_ID(const QString &hostname, const QString &serialNumber, QChar typeLetter, int roleIndex,
                                QChar modeLetter);
QString request_Quendrix_NewIP_dhcp();
QString request_Quendrix_NewIP_static(const QString &address, const QString &mask, const QString &gateway);
QString probe_message();

// "B" + type letter + mode letter + role digit + serial number padded with
// leading zeros to at least four characters (never cut). The role digit is
// the role index plus 1; any index but 0 and 1 gives an empty id.
QString composeSerialId(const QString &serialNumber, QChar typeLetter, int roleIndex, QChar modeLetter);

} // namespace textproto
