// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/operation.h"

#include <QTimer>

Operation::Operation(QObject *parent)
    : QObject(parent)
{
}

void Operation::finish(const Failure &failure)
{
    if (done)
        return;
    done = true;
    outcome = failure;
    emit finished(outcome);
    deleteLater();
}

void Operation::finishSoon(const Failure &failure)
{
    QTimer::singleShot(0, this, [this, failure] { finish(failure); });
}
