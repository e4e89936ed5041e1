// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QElapsedTimer>
#include <QIODevice>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/message.h"
#include "cli/run_inputs.h"
#include "cli/unit_address.h"
#include "cli/unit_steps.h"
#include "core/devices/credential_store.h"

class DatagramNetwork;
class DeviceFamily;
class UnitSearch;

// Runs one command of the command line over the device families, as the
// window drives them. The command says what to do (cli/commands/); the
// runner holds what every command shares: the families, the output, and
// for the commands on units finding them by a discovery and giving each
// its commands side by side. Data goes to `out`, progress and diagnostics
// to `err`; the exit code comes with `finished`. Everything is
// event-driven: run it from the event loop, which it never blocks.
class Runner : public QObject
{
    Q_OBJECT

public:
    Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out, QIODevice &err,
           QObject *parent = nullptr);
    // The families of `options` are made from `table`.
    Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out, QIODevice &err,
           const FamilyTable &table, QObject *parent = nullptr);
    ~Runner() override;

    // From the event loop: nothing is sent inside this call.
    void start();

    // One line of the output: a unit as named, and how it fared.
    struct Entry
    {
        QString unit;
        DeviceRecord device;
        std::shared_ptr<UnitFindings> findings;
        UnitTask task;
        Message error;     // set when it failed before any command
        QString errorCode; // the word for scripts (errorcode::of); set with `error`, or when it ended
        Failure prepared;  // how its login or read ended
    };

    // The device the user named, or why there is none.
    struct Resolved
    {
        std::optional<DeviceRecord> device;
        Message error;
        QString errorCode; // not_found or ambiguous
    };

    // For the commands.
    const CliOptions &options() const { return cliOptions; }
    const RunInputs &inputs() const { return runInputs; }
    Console &console() { return io; }
    QList<DeviceFamily *> families() const;
    // The one family every command but discover acts on.
    DeviceFamily &family() const { return *familyList.front(); }
    const UnitSearch &search() const { return *unitSearch; }
    void finish(int exitCode);
    // Finds the units the command names, then plans and runs their work.
    void findUnits();
    // One job per unit: resolved, judged, logged in and read, then given
    // the command's work.
    void planUnits();
    // The same for units the command names once the search is over.
    void planUnits(const QList<UnitAddress> &wanted);
    Resolved resolve(const UnitAddress &unit);
    // Why a command must not go to `device`, before anything is sent.
    Failure refusalFor(const DeviceRecord &device, Command command) const;
    // A board family names its boards by host name in its requests.
    bool namesBoardsByHostname() const;
    // An entry with its work (none when it failed already).
    void addEntry(const Entry &entry, UnitJob *work);
    const Entry &entry(int index) const { return entries.at(index); }
    // What became of an entry since it was added (apply --watch).
    void updateEntry(int index, const Entry &entry) { entries[index] = entry; }
    int entryCount() const { return int(entries.size()); }
    // The width the units' names are lined up to.
    int unitWidth() const;

signals:
    // The discovery found what it could; the units' commands start now.
    void unitsResolved();
    void finished(int exitCode);

private:
    void begin();
    void startSearch();
    // Another run holds the port: whether to search again once it may be
    // free (saying so once), or give up since --port-wait has passed.
    bool waitsForPort(const Failure &failure);
    // Says once that the run waits for a port another holds.
    void notePortWait(const Failure &failure);
    // A unit's steps wait for a port held by another as the search does.
    void waitsForPortIn(UnitJob *job);
    // A search that could not run ends every unit with its failure.
    void failEveryUnit(const Failure &failure);
    bool allFound(const QList<UnitAddress> &wanted) const;
    void onSearched(const SearchSummary &summary);
    void runEntries();
    // Between the reads and the writes: the addressing each unit would be
    // given, judged with the values it holds.
    QStringList addressingProblems() const;
    void runWork();
    void onEntryEnded(int index, const Failure &failure);

    CliOptions cliOptions;
    RunInputs runInputs;
    Console io;
    CredentialStore credentials;
    std::vector<std::unique_ptr<DeviceFamily>> familyList;
    UnitSearch *unitSearch = nullptr;
    QList<UnitAddress> wantedUnits;
    QElapsedTimer portWait; // since the search first found the port busy
    bool portWaitNoted = false;
    QList<Entry> entries;
    QList<UnitJob *> preparations; // logins and reads; null where none
    QList<UnitJob *> jobs;         // null for an entry that failed already
    bool anyFailed = false;
    bool over = false;
};
