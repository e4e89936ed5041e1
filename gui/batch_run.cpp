// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/batch_run.h"

#include <QPointer>

#include "gui/command_text.h"
#include "gui/failure_text.h"

BatchRun *BatchRun::start(DeviceContext &context, const QString &what, DeviceContext::Action action)
{
    auto *run = new BatchRun(context, what, std::move(action));
    run->pool.start();
    return run;
}

BatchRun::BatchRun(DeviceContext &on, const QString &command, DeviceContext::Action act)
    : QObject(&on)
    , context(on)
    , what(command)
    , action(std::move(act))
    , devices(on.selected())
    , pool(kWidth)
    , progress(on.window())
{
    for (const DeviceRecord &device : devices) {
        labels << commandtext::deviceLabel(commandtext::deviceName(device), device.addressText());
        pool.add([this, device] { return StartedWork{this->action(*this->context.family(), device), Failure{}}; });
    }
    // No device starts once the family is gone or the user cancelled.
    pool.setGate([this] { return !over && this->context.family() && !progress.wasCanceled(); });
    connect(&pool, &OperationPool::progressed, this, [this] {
        if (!over)
            // From the event loop: a modal progress dialog runs events while
            // it takes a value, and this report must be complete by then.
            QMetaObject::invokeMethod(this, &BatchRun::showProgress, Qt::QueuedConnection);
    });
    connect(&pool, &OperationPool::allEnded, this, &BatchRun::finish);

    progress.setObjectName(QStringLiteral("batchProgress"));
    progress.setWindowTitle(what);
    progress.setWindowModality(Qt::WindowModal);
    // It closes when the summary comes, not when the bar is full, and a
    // cancel leaves the devices under way to finish.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, int(devices.size()));
    progress.setValue(0);
    progress.setLabelText(commandtext::batchProgress(what, 0, int(devices.size())));
    // Another family, or none: the devices and their operations are gone,
    // and nobody waits for their summary.
    connect(&context, &DeviceContext::familyChanged, this, [this] {
        over = true;
        progress.hide();
        deleteLater();
    });
    connect(&progress, &QProgressDialog::canceled, &pool, &OperationPool::cancel);
    progress.show();
}

BatchRun::~BatchRun() = default;

void BatchRun::showProgress()
{
    if (over)
        return;
    progress.setLabelText(commandtext::batchProgress(what, pool.endedCount(), int(devices.size())));
    progress.setValue(pool.endedCount());
}

void BatchRun::finish()
{
    if (over)
        return;
    over = true;
    progress.hide();
    QList<commandtext::BatchLine> lines;
    int done = 0;
    for (int i = 0; i < devices.size(); ++i) {
        const std::optional<Failure> outcome = pool.outcome(i);
        QString why;
        if (!outcome)
            why = tr("skipped");
        else if (outcome->failed())
            why = failureText(*outcome);
        else
            ++done;
        lines.append(commandtext::BatchLine{labels.at(i), why});
    }
    context.say(commandtext::batchStatus(what, done, int(devices.size())));
    context.showMessage(commandtext::batchSummary(what, lines),
                        done == devices.size() ? QMessageBox::Information : QMessageBox::Warning);
    emit ended();
    deleteLater();
}
