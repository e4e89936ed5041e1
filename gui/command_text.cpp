// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include <QCoreApplication>

#include "gui/command_text.h"

#include <QStringList>

#include "core/hex/discovery_reply.h"

namespace commandtext {

QString deviceName(const DeviceRecord &device)
{
    if (!device.hostname.isEmpty())
        return device.hostname;
    // Without a host name, the decoded name field is trimmed; the result may still be empty.
    return hexproto::decodeNameField(device.nameField).trimmed();
}

QString deviceLabel(const QString &name, const QString &address)
{
    // The pattern goes through translate, so a translation can reorder the name and the address.
    return name.isEmpty() ? address : QCoreApplication::translate("commandtext", "%1 (%2)").arg(name, address);
}

QString sent(const QString &what, const QString &to)
{
    return QCoreApplication::translate("commandtext", "%1 sent to %2").arg(what, to);
}

QString notSent(const QString &what, const QString &to, const QString &why)
{
    return QCoreApplication::translate("commandtext", "%1 not sent to %2: %3").arg(what, to, why);
}

QString factoryResetQuestion(const QString &name, const QString &address)
{
    // The single placeholder takes the name, or the address when the name is empty.
    return QCoreApplication::translate("commandtext",
                                       "Reset %1 to factory settings? Its addressing, name and credentials are lost.")
        .arg(name.isEmpty() ? address : name);
}

QString factoryResetDropped(const QString &to)
{
    return QCoreApplication::translate("commandtext", "Factory reset not sent: %1 is no longer chosen").arg(to);
}

QString factoryResetManyQuestion(int count)
{
    return QCoreApplication::translate(
               "commandtext", "Reset %1 devices to factory settings? Their addressing, name and credentials are lost.")
        .arg(count);
}

QString factoryResetManyDropped()
{
    return QCoreApplication::translate("commandtext", "Factory reset not sent: the selection changed");
}

QString batchProgress(const QString &what, int done, int total)
{
    // Each chained arg() fills the lowest placeholder left; for example, "Restart", 2 and 5 give
    // "Restart: 2 of 5 devices done".
    return QCoreApplication::translate("commandtext", "%1: %2 of %3 devices done").arg(what).arg(done).arg(total);
}

QString batchStatus(const QString &what, int done, int total)
{
    return QCoreApplication::translate("commandtext", "%1 sent to %2 of %3 devices").arg(what).arg(done).arg(total);
}

QString batchSummary(const QString &what, const QList<BatchLine> &lines)
{
    int done = 0;
    QStringList text;
    for (const BatchLine &line : lines) {
        // An empty outcome counts as done and is printed as "done"; any other outcome is printed
        // as the reason.
        if (line.outcome.isEmpty())
            ++done;
        text << QCoreApplication::translate("commandtext", "%1: %2")
                    .arg(line.device,
                         line.outcome.isEmpty() ? QCoreApplication::translate("commandtext", "done") : line.outcome);
    }
    // The header goes in front after the loop, once the count is known; for example, three lines
    // with one failure give "Reset: done on 2 of 3 devices".
    text.prepend(QCoreApplication::translate("commandtext", "%1: done on %2 of %3 devices")
                     .arg(what)
                     .arg(done)
                     .arg(lines.size()));
    // One line per device under the header, joined by newlines with none at the end.
    return text.join(QLatin1Char('\n'));
}

} // namespace commandtext
