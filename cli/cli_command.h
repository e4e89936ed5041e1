// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "cli/message.h"
#include "cli/secrets.h"
#include "cli/unit_address.h"
#include "cli/unit_changes.h"
#include "core/devices/device_family.h"
#include "core/devices/device_rules.h"
#include "core/devices/family_table.h"

struct CliOptions;
struct RunInputs;
struct UnitFindings;
struct UnitTask;
class Runner;
class UnitJob;

// One command of the command line, whole: its name and arguments, the
// options it takes and their checks, what it reads before anything is
// sent, and its job. The commands live in cli/commands/, one file each;
// what they share (finding units, logging in, output, secrets) is in the
// files beside this one.
class CliCommand
{
public:
    struct Usage
    {
        const char *name;
        int minArguments;
        int maxArguments;     // -1: any number
        const char *needs;    // what the arguments are, for a usage error (marked in "CliCommand")
        const char *synopsis; // "show UNIT...|--all", with the blanks that line up the summaries
        const char *summary;  // what it does (marked in "CliCommand")
    };

    explicit CliCommand(const Usage &given)
        : usage(given)
    {
    }
    virtual ~CliCommand() = default;

    QString name() const { return QString::fromLatin1(usage.name); }
    // The usage and what it does: "show UNIT...|--all           units' settings".
    QString synopsis() const;
    // The usage alone and what it does alone, in the user's language.
    QString usageText() const { return QString::fromLatin1(usage.synopsis).trimmed(); }
    QString summary() const;
    int minArguments() const { return usage.minArguments; }
    int maxArguments() const { return usage.maxArguments; }
    QString needs() const;

    // --- The command line ---

    // The options only this command takes; any other command refuses them.
    virtual QList<QCommandLineOption> ownOptions() const { return {}; }
    // Whether it takes --user and --password-file.
    virtual bool logsIn() const { return true; }
    // The families it acts on without --family; whether it takes "all".
    // By default the table's first family.
    virtual QStringList defaultFamilies(const FamilyTable &families) const { return {families.at(0).key()}; }
    virtual bool takesAllFamilies() const { return false; }
    // The first family whose heads pair, for the head commands.
    static QStringList pairingFamily(const FamilyTable &families)
    {
        const FamilyRow *row = families.firstWith(Command::HeadPairing);
        return row ? QStringList{row->key()} : QStringList();
    }
    // Its arguments, once each was found to be a unit where units are asked.
    virtual bool argumentsAreUnits() const { return true; }
    // Its own checks, after the common options were taken: fills `options`
    // and gives a usage error, or nothing.
    virtual QString check(const QCommandLineParser &parser, CliOptions &options) const;

    // --- Before anything is sent ---

    // What it reads besides the login (a new password, a plan): a usage
    // error, or nothing.
    virtual QString gather(const CliOptions &options, const QProcessEnvironment &environment,
                           const TerminalPrompt &prompt, RunInputs &inputs) const;

    // --- The run ---

    // Starts the job. By default: find the units by a search, then give
    // each its commands (Runner::findUnits).
    virtual void begin(Runner &runner) const;
    // What it asks of the family: each of the family's commands, with the
    // words that asked for it.
    struct Need
    {
        Command command;
        QString what;
    };
    virtual QList<Need> needs(const CliOptions &options, const RunInputs &inputs) const;
    // Why the family cannot do what is asked; empty when it can.
    virtual QString familyProblem(const DeviceFamily &family, const CliOptions &options, const RunInputs &inputs) const;
    // The units it names.
    virtual QList<UnitAddress> units(const CliOptions &options, const RunInputs &inputs) const;
    // A search may end early only once each unit's partner answered too.
    virtual bool needsPartners() const { return false; }
    // Plans the work once the units are found. By default one job per
    // unit (Runner::planUnits); the head commands plan one of their own.
    virtual void plan(Runner &runner) const;

    // One unit's part (Runner::planUnits).
    // What the unit is asked to take.
    virtual UnitChanges changesFor(int unit, const CliOptions &options, const RunInputs &inputs) const;
    // The family's command by which a refusal is judged, if any.
    virtual std::optional<Command> judgedAs(const UnitChanges &changes) const;
    // Whether the unit's settings are read before the work.
    virtual bool needsRead(const UnitTask &task) const;
    // The commands, after every unit's login and read; by default none.
    virtual UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                          const std::shared_ptr<UnitFindings> &findings) const;
    // Once every unit was read, before the first write of the run: what
    // the task comes to for this unit. A failure ends the unit's part
    // before anything is written to any unit.
    virtual Failure compose(UnitTask &task, UnitFindings &findings) const;
    // Where a field of the addressing it writes was given, for a problem
    // found once the units' own values are known.
    virtual Message whereGiven(AddressingField field, const QString &unit, const CliOptions &options,
                               const RunInputs &inputs) const;

    // --- The output ---

    // What comes before the units' lines: by default the result table's
    // header.
    virtual void printHeader(Runner &runner) const;
    // How one unit fared, `error` empty when it went well: by default one
    // result line. Gives whether it failed.
    virtual bool report(Runner &runner, int entry, const Message &error) const;
    // After the last unit's line; by default nothing.
    virtual void summarize(Runner &runner) const;

private:
    Usage usage;
};
