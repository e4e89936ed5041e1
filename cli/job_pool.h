// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QObject>

#include <optional>

#include "cli/unit_job.h"

// Runs the units' jobs side by side, at most `limit` at once, and reports
// how each ended in the order the jobs were added, each as soon as every
// one before it is known: the output reads the same however the units
// interleave on the wire.
class JobPool : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultLimit = 16;

    explicit JobPool(int limit = kDefaultLimit, QObject *parent = nullptr);

    // Takes the job over.
    void add(UnitJob *job);
    // A unit that failed before any job could start (it was not found).
    void addEnded(const Failure &failure);
    void start();

signals:
    void ended(int index, const Failure &failure);
    void allEnded();

private:
    void launchMore();
    void onJobEnded(int index, const Failure &failure);
    void reportInOrder();

    int limit;
    QList<UnitJob *> jobs; // null for units that ended already
    QList<std::optional<Failure>> outcomes;
    int launched = 0;
    int running = 0;
    int reported = 0;
    bool over = false;
};
