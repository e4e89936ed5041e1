// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "frontend/operation_pool.h"

#include <QTimer>

OperationPool::OperationPool(int most, QObject *parent)
    : QObject(parent)
    , limit(qMax(1, most))
{
}

void OperationPool::add(Start start)
{
    starts << std::move(start);
    outcomes << std::nullopt;
}

void OperationPool::addEnded(const Failure &failure)
{
    starts << Start();
    outcomes << failure;
}

void OperationPool::setGate(std::function<bool()> open)
{
    gate = std::move(open);
}

void OperationPool::start()
{
    if (started)
        return;
    started = true;
    launchMore();
    // What ended before the start is reported from the event loop.
    QTimer::singleShot(0, this, &OperationPool::reportInOrder);
}

void OperationPool::cancel()
{
    if (cancelled)
        return;
    cancelled = true;
    if (started)
        reportInOrder();
}

void OperationPool::launchMore()
{
    while (!cancelled && running < limit && launched < starts.size()) {
        if (gate && !gate()) {
            cancelled = true;
            break;
        }
        const int index = launched++;
        if (outcomes.at(index))
            continue; // ended before the start
        const StartedWork work = starts.at(index)();
        if (!work.operation) {
            // Counted, and reported with the next end or from the event loop.
            outcomes[index] = work.failure;
            ++endedSoFar;
            continue;
        }
        ++running;
        connect(work.operation, &Operation::finished, this,
                [this, index](const Failure &failure) { onEnded(index, failure); });
        // Its device went before it ended (another family, the run gone).
        connect(work.operation, &QObject::destroyed, this, [this, index] {
            if (!outcomes.at(index))
                onEnded(index, Failure::of(FailureCode::Cancelled));
        });
    }
}

void OperationPool::onEnded(int index, const Failure &failure)
{
    if (outcomes.at(index))
        return;
    outcomes[index] = failure;
    --running;
    ++endedSoFar;
    launchMore();
    emit progressed(endedSoFar);
    reportInOrder();
}

void OperationPool::reportInOrder()
{
    if (over)
        return;
    // Once cancelled, what never started ends the report.
    while (reported < outcomes.size() && outcomes.at(reported) && (!cancelled || reported < launched)) {
        const int index = reported++;
        emit ended(index, *outcomes.at(index));
        if (over)
            return;
    }
    if (running == 0 && (cancelled || launched == starts.size())) {
        over = true;
        emit allEnded();
    }
}
