// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QObject>

#include <optional>

#include "core/devices/failure.h"
#include "core/hex/settings_record.h"

// One command given to one device, and how it ended. A family hands one
// out for every call; whoever gave the command connects to `finished`
// right after the call, because it never fires inside the call itself.
// It fires exactly once, then the object deletes itself.
class Operation : public QObject
{
    Q_OBJECT

public:
    explicit Operation(QObject *parent = nullptr);

    bool isFinished() const { return done; }
    const Failure &failure() const { return outcome; }
    // What a read of a unit's settings found; empty for every other command.
    const std::optional<hexproto::UnitSettings> &settings() const { return readout; }

    // For the family that runs the command.
    void finish(const Failure &failure);
    void finish(const hexproto::UnitSettings &settings);
    // Ends it from the event loop, for commands decided at once.
    void finishSoon(const Failure &failure);

signals:
    void finished(const Failure &failure);

private:
    bool done = false;
    Failure outcome;
    std::optional<hexproto::UnitSettings> readout;
};
