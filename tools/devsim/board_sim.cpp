// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "board_sim.h"

#include <QRegularExpression>

#include "sim_host.h"

namespace {
// Returns the rest of the first line that starts, after optional whitespace, with the key and " =
// ", or an empty string when no line does. The key is escaped so it matches literally. Example:
// "Hostname = kvm" gives "kvm".
QString requestValue(const QString &request, const QString &key)
{
    const QRegularExpression line(QStringLiteral("(?:^|\\n)\\s*") + QRegularExpression::escape(key)
                                  + QStringLiteral(" = ([^\\n]*)"));
    return line.match(request).captured(1);
}

QString requestOperation(const QString &request)
{
    // "REQUEST = NewIP:10.0.0.5" -> "NewIP:10.0.0.5"
    return requestValue(request, QStringLiteral("REQUEST"));
}
}

// Unset keys take the defaults given here. A missing "ip" gives a null address, and a missing
// "serial" gives an empty serial.
BoardSim BoardSim::fromSpec(const DeviceSpec &spec)
{
    BoardSim board;
    board.address = QHostAddress(spec.value(QStringLiteral("ip")));
    board.hostname = spec.value(QStringLiteral("host"), QStringLiteral("kvm"));
    board.type = spec.value(QStringLiteral("type"), QStringLiteral("RX"));
    board.serial = spec.value(QStringLiteral("serial"));
    board.mask = spec.value(QStringLiteral("mask"), QStringLiteral("255.255.255.0"));
    board.gateway = spec.value(QStringLiteral("gw"), QStringLiteral("10.77.0.254"));
    board.crlf = spec.flag(QStringLiteral("crlf"));
    // When "replyhex" is absent, rawReply stays empty, so reply() builds the key = value lines
    // instead.
    board.rawReply = QByteArray::fromHex(spec.value(QStringLiteral("replyhex")).toLatin1());
    board.replyDelayMs = spec.value(QStringLiteral("delay"), QStringLiteral("0")).toInt();
    return board;
}

QByteArray BoardSim::reply() const
{
    if (!rawReply.isEmpty())
        return rawReply;
    // With the defaults and crlf off, the answer begins "Hostname = kvm\nSender = RX\n" and has
    // five lines, each ending with the chosen terminator.
    const QString end = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    return (QStringLiteral("Hostname = ") + hostname + end + QStringLiteral("Sender = ") + type + end
            + QStringLiteral("SERIAL_ID = ") + serial + end + QStringLiteral("Netmask = ") + mask + end
            + QStringLiteral("Netgw = ") + gateway + end)
        .toUtf8();
}

// Checks run in order. TimeoutReset is answered whatever the host or delivery. NewIP is acted on
// only when unicast, with no host check. Every other operation needs a Hostname line equal to this
// board's hostname.
void BoardSim::handle(SimHost &sim, const QString &request, bool unicast)
{
    const QString operation = requestOperation(request);
    const QString dev = address.toString();
    if (operation == QLatin1String("TimeoutReset")) {
        const QByteArray answer = reply();
        const QHostAddress from = address;
        // The address and answer are captured by value because the call runs later. sim is
        // captured by reference, so the SimHost must outlive the delay.
        sim.later(replyDelayMs, [&sim, from, answer] {
            sim.send(from, 1900, answer, QHostAddress(QStringLiteral("239.255.255.250")), 1900);
        });
        return;
    }
    if (unicast && operation.startsWith(QLatin1String("NewIP:"))) {
        // Mask and gateway are read from anywhere in the request, up to the next newline. A
        // missing marker gives an empty value.
        const QString askedMask = request.section(QStringLiteral("MASK:"), 1).section(QLatin1Char('\n'), 0, 0);
        const QString gw = request.section(QStringLiteral("GW:"), 1).section(QLatin1Char('\n'), 0, 0);
        sim.act(dev, QStringLiteral("newip"),
                QStringLiteral("value=%1 mask=%2 gw=%3").arg(operation.mid(6), askedMask, gw));
        return;
    }
    if (requestValue(request, QStringLiteral("Hostname")) != hostname)
        return;
    if (operation == QLatin1String("Reboot")) {
        sim.act(dev, QStringLiteral("reboot"));
    } else if (operation == QLatin1String("Factory-Reset")) {
        sim.act(dev, QStringLiteral("factory-reset"));
    } else if (operation.startsWith(QLatin1String("NewHWID:"))) {
        sim.act(dev, QStringLiteral("hwid"), QStringLiteral("value=") + operation.mid(8));
    } else if (operation.startsWith(QLatin1String("NewSERIAL_ID:"))) {
        // mid(13) drops the "NewSERIAL_ID:" prefix. The new serial is kept, so later replies
        // report it unless rawReply is set.
        serial = operation.mid(13);
        sim.act(dev, QStringLiteral("serial"), QStringLiteral("value=") + serial);
    }
}

ProbeSim ProbeSim::fromSpec(const DeviceSpec &spec)
{
    ProbeSim probe;
    probe.address = QHostAddress(spec.value(QStringLiteral("ip")));
    probe.replyText
        = spec.value(QStringLiteral("reply"), QStringLiteral("quendrix ") + probe.address.toString()).toUtf8();
    // qMax keeps at least one answer, even when "repeat" is 0, negative or non-numeric.
    probe.repeat = qMax(1, spec.value(QStringLiteral("repeat"), QStringLiteral("1")).toInt());
    return probe;
}
