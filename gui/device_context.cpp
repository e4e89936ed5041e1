// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/device_context.h"

#include "gui/command_text.h"
#include "gui/failure_text.h"
#include "gui/message_box.h"

DeviceContext::DeviceContext(QWidget *window)
    : owner(window)
    , epoch(std::make_unique<QObject>())
{
}

DeviceContext::~DeviceContext() = default;

bool DeviceContext::isChosen(const DeviceRecord &device) const
{
    // Both a chosen device and a live family are needed, because the family's traits decide
    // whether two records are the same device.
    return chosenDevice && currentFamily && currentFamily->traits().sameDevice(*chosenDevice, device);
}

QString DeviceContext::chosenLabel() const
{
    // The label uses `name`, which deviceRenamed may have changed, not the name stored in the
    // record.
    return chosenDevice ? commandtext::deviceLabel(name, chosenDevice->addressText()) : QString();
}

void DeviceContext::deviceRenamed(const DeviceRecord &device, const QString &newName)
{
    // `renamed` is emitted for any device, chosen or not, so the list can update its row.
    if (isChosen(device))
        name = newName;
    emit renamed(device, newName);
}

void DeviceContext::setFamily(DeviceFamily *family)
{
    // Whatever the family left behind ends with it, unreported.
    epoch = std::make_unique<QObject>();
    // Busy is read before `running` is cleared, so busyChanged(false) is emitted only if
    // operations were actually dropped. Replacing `epoch` above deletes the old context object,
    // and that cuts every connection made in follow() before this point.
    const bool wasBusy = isBusy();
    running.clear();
    currentFamily = family;
    emit familyChanged();
    if (wasBusy)
        emit busyChanged(false);
}

void DeviceContext::setChosen(const std::optional<DeviceRecord> &device)
{
    chosenDevice = device;
    name = device ? commandtext::deviceName(*device) : QString();
    emit chosenChanged();
}

void DeviceContext::showSettings(const hexproto::UnitSettings &settings)
{
    emit settingsRead(settings);
}

void DeviceContext::follow(Operation *operation, std::function<void(const Operation &)> then)
{
    const bool wasBusy = isBusy();
    // `wasBusy` is taken before the insert, so busyChanged(true) fires only when the set goes from
    // empty to non-empty.
    running.insert(operation);
    // finished() runs before `then`, so inside `then` isBusy() already leaves out this operation.
    connect(operation, &Operation::finished, epoch.get(), [this, operation, then = std::move(then)] {
        finished(operation);
        if (then)
            then(*operation);
    });
    // An operation that goes without a report (its family went) is over too.
    connect(operation, &QObject::destroyed, epoch.get(), [this, operation] { finished(operation); });
    if (!wasBusy)
        emit busyChanged(true);
}

void DeviceContext::finished(Operation *operation)
{
    if (running.remove(operation) && running.isEmpty())
        emit busyChanged(false);
}

void DeviceContext::sendToChosen(const QString &what, const Action &action)
{
    if (!chosenDevice || !currentFamily) {
        report(Failure::of(FailureCode::NoSelection));
        return;
    }
    // The label is taken when the command is sent, so the status line names the device as it was
    // then, even if another device is chosen before the reply.
    const QString to = chosenLabel();
    follow(action(*currentFamily, *chosenDevice), [this, what, to](const Operation &done) {
        const Failure &failure = done.failure();
        if (!failure.failed()) {
            say(commandtext::sent(what, to));
            return;
        }
        say(commandtext::notSent(what, to, failureText(failure)));
        report(failure);
    });
}

void DeviceContext::report(const Failure &failure)
{
    reportFailure(owner, failure);
}

void DeviceContext::showMessage(const QString &text, QMessageBox::Icon icon)
{
    messages::showMessage(owner, text, icon);
}
