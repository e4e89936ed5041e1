// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QObject>
#include <QProgressDialog>

#include "frontend/operation_pool.h"
#include "gui/device_context.h"

// One command given to every device selected in the list. The devices run
// side by side, at most kWidth at a time, as far as their family lets
// them. A progress dialog counts the devices done out of all of them; its
// Cancel starts no further device, and those already under way finish and
// are reported. At the end one box lists each device with "done" or why
// it was not, and the status bar says how many took the command. A device
// that refuses its working pair is reported so; nobody is asked for a
// login in the middle of a batch.
class BatchRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWidth = OperationPool::kDefaultLimit;

    // Runs `action` on the devices selected in `context`; the run goes away
    // by itself once its summary is posted.
    static BatchRun *start(DeviceContext &context, const QString &what, DeviceContext::Action action);

    ~BatchRun() override;

signals:
    void ended();

private:
    BatchRun(DeviceContext &context, const QString &what, DeviceContext::Action action);

    void showProgress();
    void finish();

    DeviceContext &context;
    const QString what;
    const DeviceContext::Action action;
    const QList<DeviceRecord> devices;
    QList<QString> labels;
    OperationPool pool;
    bool over = false;
    QProgressDialog progress;
};
