// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_job.h"

#include <QTimer>

UnitJob::UnitJob(QObject *parent)
    : Operation(parent)
{
}

void UnitJob::add(Step step, Check check)
{
    steps.push_back(Entry{std::move(step), std::move(check)});
}

void UnitJob::start()
{
    // A zero-delay timer runs the first step from the event loop, so a caller connecting to
    // `finished` after `start` returns misses nothing.
    QTimer::singleShot(0, this, &UnitJob::next);
}

StartedWork UnitJob::started()
{
    start();
    return StartedWork{this, Failure{}};
}

void UnitJob::next()
{
    // A step that starts nothing and fails nothing is skipped at once. The first one that starts
    // an operation hands control to that operation's `finished`, which calls `next` again.
    while (index < steps.size()) {
        // `index` advances before the step runs, so the next call resumes after it;
        // `retriesForPort` steps it back to give the same step again.
        const Entry &entry = steps[index++];
        const StartedWork step = entry.step();
        if (!step.operation) {
            if (step.failure.failed()) {
                end(step.failure);
                return;
            }
            continue;
        }
        Operation *operation = step.operation;
        const Check check = entry.check;
        connect(operation, &Operation::finished, this, [this, operation, check](const Failure &ended) {
            if (retriesForPort(ended))
                return;
            if (ended.failed()) {
                end(ended);
                return;
            }
            // The check only sees an operation that succeeded.
            const Failure checked = check ? check(*operation) : Failure{};
            if (checked.failed())
                end(checked);
            else
                next();
        });
        return;
    }
    end(Failure{});
}

bool UnitJob::retriesForPort(const Failure &failure)
{
    // Only a bind failure caused by a held port is retried, and only with a positive wait.
    if (failure.code != FailureCode::BindFailed || !failure.portInUse || portWaitMs <= 0)
        return false;
    if (!portWait.isValid()) {
        portWait.start();
        // The timer is started only once, so the signal fires once per job however many retries
        // follow.
        emit waitingForPort(failure);
    }
    const qint64 left = portWaitMs - portWait.elapsed();
    if (left <= 0)
        return false;
    // The same step again, whole.
    --index;
    // Waits for what is left or 500 ms, whichever is shorter. With a wait of 1200 ms and 900 ms
    // gone, the retry comes in 300 ms.
    QTimer::singleShot(int(qMin<qint64>(left, 500)), this, &UnitJob::next);
    return true;
}

void UnitJob::end(const Failure &failure)
{
    // A job finishes at most once, even if a step's signal arrives after the job has ended.
    if (isFinished())
        return;
    finish(failure);
}
