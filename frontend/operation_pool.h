// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

#include "core/devices/failure.h"
#include "core/devices/operation.h"

// A piece of work as it started: its operation, or why it could not start.
// Neither: there was nothing to do, and it ended well.
struct StartedWork
{
    Operation *operation = nullptr;
    Failure failure;
};

// Runs pieces of work on many devices side by side, at most `limit` at
// once, for both programs: the window's command on every selected device
// and the command line's units. Each end is reported twice: `progressed`
// as it comes, for a count of the devices done, and `ended` in the order
// the work was added, each as soon as every one before it is known, so
// that a listing reads the same however the devices interleave on the
// wire. A cancel starts no further work; the work under way finishes and
// is reported, and what never started has no outcome.
class OperationPool : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultLimit = 16;

    using Start = std::function<StartedWork()>;

    explicit OperationPool(int most = kDefaultLimit, QObject *parent = nullptr);

    void add(Start start);
    // Work that ended before the pool began (a unit that was not found).
    void addEnded(const Failure &failure);
    // Work starts only while `open` holds; once it does not, the pool is
    // cancelled.
    void setGate(std::function<bool()> open);

    // Starts the first pieces of work now; nothing is reported inside the
    // call.
    void start();
    void cancel();

    int size() const { return int(starts.size()); }
    int endedCount() const { return endedSoFar; }
    // How a piece of work ended; nothing when it never started.
    std::optional<Failure> outcome(int index) const { return outcomes.value(index); }

signals:
    void progressed(int endedCount);
    void ended(int index, const Failure &failure);
    void allEnded();

private:
    void launchMore();
    void onEnded(int index, const Failure &failure);
    void reportInOrder();

    int limit;
    QList<Start> starts; // empty for work that ended already
    QList<std::optional<Failure>> outcomes;
    std::function<bool()> gate;
    int launched = 0;
    int running = 0;
    int endedSoFar = 0;
    int reported = 0;
    bool started = false;
    bool cancelled = false;
    bool over = false;
};
