// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QObject>

#include "core/devices/failure.h"

// One command given to one device, and how it ended. A family hands one
// out for every call; whoever gave the command connects to `finished`
// right after the call, because it never fires inside the call itself.
// It fires exactly once, then the object deletes itself. A command with a
// result of its own hands out a subclass that carries it (SettingsRead).
class Operation : public QObject
{
    Q_OBJECT

public:
    explicit Operation(QObject *parent = nullptr);

    bool isFinished() const { return done; }
    const Failure &failure() const { return outcome; }

    // For the family that runs the command.
    void finish(const Failure &failure);
    // Ends it from the event loop, for commands decided at once.
    void finishSoon(const Failure &failure);

signals:
    void finished(const Failure &failure);

private:
    bool done = false;
    Failure outcome;
};
