// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QElapsedTimer>

#include <functional>
#include <vector>

#include "core/devices/failure.h"
#include "core/devices/operation.h"
#include "frontend/operation_pool.h"

// The commands one unit is given, one after another: each starts when the
// one before it succeeded, and the first failure ends the job. The job is
// itself an operation, so that a pool runs it like any other.
class UnitJob : public Operation
{
    Q_OBJECT

public:
    // Gives the command's operation; or no operation, with the failure
    // when the command cannot be given, or none when there is nothing to do.
    using Step = std::function<StartedWork()>;
    // Looks at a step's finished operation (a read's settings); a failure
    // it gives ends the job.
    using Check = std::function<Failure(const Operation &operation)>;

    explicit UnitJob(QObject *parent = nullptr);

    void add(Step step, Check check = {});
    // A step that ended because another program holds its port is given
    // again, every half second, for up to `ms` after the first time (0: it
    // fails at once). A unit's command writes whole settings, so giving it
    // again whole is safe even when part of it went out before the port
    // was lost.
    void setPortWait(int ms) { portWaitMs = ms; }
    // From the event loop: `finished` never fires inside this call.
    void start();
    // For a pool.
    StartedWork started();

signals:
    // A step found its port held and waits for it (once per job).
    void waitingForPort(const Failure &failure);

private:
    struct Entry
    {
        Step step;
        Check check;
    };
    void next();
    void end(const Failure &failure);

    bool retriesForPort(const Failure &failure);

    std::vector<Entry> steps;
    size_t index = 0;
    int portWaitMs = 0;
    QElapsedTimer portWait; // since a step first found its port held
};
