// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/job_pool.h"

#include <QTimer>

// A limit below 1 is raised to 1, so at least one job can run.
JobPool::JobPool(int limit, QObject *parent)
    : QObject(parent)
    , limit(qMax(1, limit))
{
}

void JobPool::add(UnitJob *job)
{
    job->setParent(this);
    // The index is the job's place in the order of adding, counted across add and addEnded alike;
    // it keys `outcomes`.
    const int index = int(jobs.size());
    connect(job, &UnitJob::finished, this, [this, index](const Failure &failure) { onJobEnded(index, failure); });
    jobs << job;
    outcomes << std::nullopt;
}

void JobPool::addEnded(const Failure &failure)
{
    // A null job whose outcome is already known: launchMore passes over it, and reportInOrder
    // reports it when its turn comes.
    jobs << nullptr;
    outcomes << failure;
}

void JobPool::start()
{
    // From the event loop, like every job's start.
    QTimer::singleShot(0, this, [this] {
        launchMore();
        reportInOrder();
    });
}

void JobPool::launchMore()
{
    // Starts jobs in the order they were added until `limit` are running. Null entries are skipped
    // and do not count as running.
    while (running < limit && launched < jobs.size()) {
        UnitJob *job = jobs.at(launched++);
        if (!job)
            continue;
        ++running;
        job->start();
    }
}

void JobPool::onJobEnded(int index, const Failure &failure)
{
    --running;
    outcomes[index] = failure;
    launchMore();
    reportInOrder();
}

void JobPool::reportInOrder()
{
    // Reporting stops at the first outcome not yet known. If job 2 ends before job 1, ended(2) is
    // emitted right after ended(1).
    while (reported < outcomes.size() && outcomes.at(reported)) {
        const int index = reported++;
        emit ended(index, *outcomes.at(index));
    }
    // `over` makes allEnded fire once, and only when every outcome is reported, none is running
    // and all have been launched.
    if (!over && reported == outcomes.size() && running == 0 && launched == jobs.size()) {
        over = true;
        emit allEnded();
    }
}
