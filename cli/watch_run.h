// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "cli/message.h"
#include "cli/unit_address.h"
#include "core/devices/device_record.h"
#include "core/devices/failure.h"

class Interrupt;
class Runner;
class QTimer;
struct SearchSummary;
struct UnitFindings;

// apply --watch: provisioning units as they are plugged in. It probes
// again and again (searches back to back, each 1.5 s or --wait when
// shorter) and gives each
// unit of the plan its work the moment it answers, so that a box of new
// units can be staged on a bench one by one. A unit done is never touched
// again. The run ends when every unit is done (exit 0), or at --timeout or
// Ctrl+C with a summary naming the units never seen (exit 1).
//
// A unit that fails is reported at once and tried again when it answers
// a later probe, at most kTries times in all: a unit being plugged in may
// not answer its first commands, while a refusal that its own values
// decide (an addressing that cannot work with them) is given up at once.
class WatchRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTries = 3;
    static constexpr int kAtOnce = 16;
    // How often it probes at most (--wait, when shorter).
    static constexpr int kProbeEveryMs = 1500;

    explicit WatchRun(Runner &runner);
    ~WatchRun() override;

    // From the event loop.
    void start();

private:
    enum class State { Unseen, Busy, Done, Failed, GivenUp };
    struct Unit
    {
        State state = State::Unseen;
        int tries = 0;
        int failedInProbe = -1;
        Message error;
        DeviceRecord device;
        std::shared_ptr<UnitFindings> findings;
    };
    enum class End { AllDone, Timeout, Interrupted, SearchFailed };

    void probe();
    void onDeviceFound(const DeviceRecord &device);
    void onSearchFinished(const SearchSummary &summary);
    void launchMore();
    void provision(int index);
    void onUnitEnded(int index, const Failure &failure, bool givesUp);
    void checkAllEnded();
    // Stops probing and starting units; once the units under way have
    // ended, concludes.
    void end(End how);
    void conclude();
    QString unitText(int index) const;

    Runner &runner;
    QList<UnitAddress> wanted; // the plan's units, in its order
    QList<Unit> units;
    QList<int> waiting; // units that answered, in the order they did
    int running = 0;
    int probes = 0;
    int doneCount = 0;
    bool stopping = false;
    bool over = false;
    End endedBy = End::AllDone;
    QTimer *timeout = nullptr;
    Interrupt *interrupt = nullptr;
    QElapsedTimer clock;
    QStringList reportedNotes; // search notes already given
};

class QCommandLineParser;
class QCommandLineOption;
struct CliOptions;

// apply's --watch and --timeout SECONDS, and their checks: a usage error,
// or nothing.
QCommandLineOption watchOption();
QCommandLineOption watchTimeoutOption();
QString checkWatchOptions(const QCommandLineParser &parser, CliOptions &options);
