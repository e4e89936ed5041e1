// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/text/requests.h"

namespace textproto {
namespace {
const QString kBoardTail
    = QStringLiteral("PRODUCT = CorvantaKvmIp\nHostname = %1\nSender = VORTELAN-Darura\nRecipient = Board\n");
const QString kQuendrixTail = QStringLiteral("PRODUCT = Quendrix\nSender = VORTELAN-Darura\nRecipient = Board\n");

// Arguments go in verbatim: QString::arg would also expand "%n" sequences
// found inside earlier arguments, so each placeholder is filled on its own.
QByteArray boardRequest(const QString &requestLine, const QString &hostname)
{
    // kBoardTail is copied because replace() changes the string in place; its single "%1" becomes
    // the hostname.
    return (requestLine + QString(kBoardTail).replace(QLatin1String("%1"), hostname)).toUtf8();
}

// Markers %1, %2 and so on are filled in order; filling stops at the first marker that is not
// found.
QString fill(QString text, std::initializer_list<QString> values)
{
    // Fill placeholders left to right, never rescanning inserted text.
    int from = 0;
    int n = 1;
    for (const QString &value : values) {
        const QString marker = QLatin1Char('%') + QString::number(n++);
        // Searching from the end of the last insertion means a "%2" inside the address is left as
        // it is, not replaced by the mask.
        const int at = int(text.indexOf(marker, from));
        if (at < 0)
            break;
        text.replace(at, marker.size(), value);
        from = at + int(value.size());
    }
    return text;
}
}

QByteArray request_TimeoutReset()
{
    // The hostname "all" is what isOwnTimeoutResetEcho looks for when the group hands this request
    // back.
    return boardRequest(QStringLiteral("REQUEST = TimeoutReset\n"), QStringLiteral("all"));
}

QByteArray request_Reboot(const QString &hostname)
{
    return boardRequest(QStringLiteral("REQUEST = Reboot\n"), hostname);
}

QByteArray request_Factory_Reset(const QString &hostname)
{
    return boardRequest(QStringLiteral("REQUEST = Factory-Reset\n"), hostname);
}

QByteArray request_NewIP_dhcp(const QString &hostname)
{
    return boardRequest(QStringLiteral("REQUEST = NewIP:dhcp\n"), hostname);
}

// Unlike the other board requests, this one writes its tail inline so the MASK and GW lines come
// before PRODUCT.
QByteArray request_NewIP_static(const QString &address, const QString &mask, const QString &gateway,
                                const QString &hostname)
{
    // The leading space is what the boards have always been sent.
    return fill(QStringLiteral(" REQUEST = NewIP:%1\nMASK:%2\nGW:%3\n"
                               "PRODUCT = CorvantaKvmIp\nHostname = %4\n"
                               "Sender = VORTELAN-Darura\nRecipient = Board\n"),
                {address, mask, gateway, hostname})
        .toUtf8();
}

QByteArray request_NewHWID(const QString &hwid, const QString &hostname)
{
    // The hwid is inserted as given.
    return boardRequest(QStringLiteral("REQUEST = NewHWID:") + hwid + QLatin1Char('\n'), hostname);
}

QString composeSerialId(const QString &serialNumber, QChar typeLetter, int roleIndex, QChar modeLetter)
{
    // Checked before any arithmetic on it: a main or a secondary head.
    if (roleIndex != 0 && roleIndex != 1)
        return QString();
    // E.g. serial "42", type 'R', role 0, mode 'D' gives "BRD1" + "00" + "42", which is
    // "BRD10042".
    QString id = QStringLiteral("B") + typeLetter + modeLetter + QString::number(roleIndex + 1);
    // Padding only fills up to four characters; a longer number such as "123456" is appended
    // whole.
    if (serialNumber.size() < 4)
        id += QString(4 - serialNumber.size(), QLatin1Char('0'));
    return id + serialNumber;
}

QByteArray request_NewSERIAL_ID(const QString &hostname, const QString &serialNumber, QChar typeLetter, int roleIndex,
                                QChar modeLetter)
{
    const QString id = composeSerialId(serialNumber, typeLetter, roleIndex, modeLetter);
    // An invalid role index yields an empty datagram rather than a request.
    if (id.isEmpty())
        return QByteArray();
    return boardRequest(QStringLiteral("REQUEST = NewSERIAL_ID:") + id + QLatin1Char('\n'), hostname);
}

QString request_Quendrix_NewIP_dhcp()
{
    // Quendrix requests carry no hostname line and are returned as QString, not bytes.
    return QStringLiteral("REQUEST = NewIP:dhcp\n") + kQuendrixTail;
}

QString request_Quendrix_NewIP_static(const QString &address, const QString &mask, const QString &gateway)
{
    // The tail is appended after filling, so it is never searched for markers.
    return fill(QStringLiteral("REQUEST = NewIP:%1\nMASK:%2\nGW:%3\n"), {address, mask, gateway}) + kQuendrixTail;
}

QString probe_message()
{
    return QStringLiteral("sm01");
}

} // namespace textproto
