// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/run_inputs.h"
#include "cli/unit_address.h"
#include "cli/unit_steps.h"
#include "core/devices/credential_store.h"

class DatagramNetwork;
class DeviceFamily;
class JobPool;
class UnitSearch;

// Runs one command of the command line over the device families, as the
// window drives them: find the units by a discovery, then give each its
// commands, side by side. Data goes to `out`, progress and diagnostics to
// `err`; the exit code comes with `finished`. Everything is event-driven:
// run it from the event loop, which it never blocks.
class Runner : public QObject
{
    Q_OBJECT

public:
    Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out,
           QIODevice &err, QObject *parent = nullptr);
    // The families of `options` are made from `table`.
    Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out,
           QIODevice &err, const FamilyTable &table, QObject *parent = nullptr);
    ~Runner() override;

    // From the event loop: nothing is sent inside this call.
    void start();

signals:
    // The discovery found what it could; the units' commands start now.
    void unitsResolved();
    void finished(int exitCode);

private:
    // One line of the output: a unit as named, and how it fared.
    struct Entry
    {
        QString unit;
        DeviceRecord device;
        std::shared_ptr<UnitFindings> findings;
        UnitTask task;
        QString error;     // set when it failed before any command
        Failure prepared;  // how its login or read ended
    };

    void begin();
    QString usageProblem() const;
    QList<UnitAddress> wantedUnits() const;
    bool allFound(const QList<UnitAddress> &wanted) const;
    // Why a command must not go to `device`, before anything is sent.
    Failure refusalFor(const DeviceRecord &device, Command command) const;
    // A board family names its boards by host name in its requests.
    bool namesBoardsByHostname() const;
    void onSearched(const SearchSummary &summary);
    // The device the user named, or why there is none.
    std::optional<DeviceRecord> resolve(const UnitAddress &unit, QString *error);
    void planEntries();
    void planHeadsEntry();
    void runEntries();
    // Between the reads and the writes: the addressing each unit would be
    // given, judged with the values it holds.
    QStringList addressingProblems() const;
    void runWork();
    int unitWidth() const;
    void onEntryEnded(int index, const Failure &failure);
    void finish(int exitCode);

    CliOptions options;
    RunInputs inputs;
    Console console;
    CredentialStore credentials;
    std::vector<std::unique_ptr<DeviceFamily>> families;
    UnitSearch *search = nullptr;
    QList<Entry> entries;
    QList<UnitJob *> preparations; // logins and reads; null where none
    QList<UnitJob *> jobs; // null for an entry that failed already
    bool anyFailed = false;
    bool over = false;
};
