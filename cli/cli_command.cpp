// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/cli_command.h"

#include <QCoreApplication>

#include "cli/cli_options.h"
#include "cli/output.h"
#include "cli/run_inputs.h"
#include "cli/runner.h"
#include "cli/unit_steps.h"

QString CliCommand::synopsis() const
{
    // The synopsis stays untranslated Latin-1. Only the summary appended to it is looked up in the
    // "CliCommand" context.
    return QString::fromLatin1(usage.synopsis) + summary();
}

QString CliCommand::summary() const
{
    return QCoreApplication::translate("CliCommand", usage.summary);
}

QString CliCommand::needs() const
{
    return QCoreApplication::translate("CliCommand", usage.needs);
}

// The base check and gather read nothing and return an empty text.
QString CliCommand::check(const QCommandLineParser &, CliOptions &) const
{
    return QString();
}

QString CliCommand::gather(const CliOptions &, const QProcessEnvironment &, const TerminalPrompt &, RunInputs &) const
{
    return QString();
}

void CliCommand::begin(Runner &runner) const
{
    // By default a run starts by finding units.
    runner.findUnits();
}

QList<CliCommand::Need> CliCommand::needs(const CliOptions &, const RunInputs &) const
{
    return {};
}

// Adds a settings read to the command's own needs for --user and for --credentials. It then
// collects the spelling of every need the family cannot do. Example: a family without
// ReadSettings, given both options, yields "--user, --credentials: not supported by" followed by
// its display name.
QString CliCommand::familyProblem(const DeviceFamily &family, const CliOptions &options, const RunInputs &inputs) const
{
    QList<Need> asked = needs(options, inputs);
    if (options.hasUser)
        asked.append(Need{Command::ReadSettings, QStringLiteral("--user")});
    if (!options.credentialsFile.isEmpty())
        asked.append(Need{Command::ReadSettings, QStringLiteral("--credentials")});
    QStringList unsupported;
    for (const Need &need : std::as_const(asked)) {
        if (!family.supports(need.command))
            unsupported << need.what;
    }
    if (unsupported.isEmpty())
        return QString();
    return QCoreApplication::translate("CliCommand", "%1: not supported by %2")
        .arg(unsupported.join(QStringLiteral(", ")), family.displayName());
}

// Texts that do not parse as a unit address are dropped silently. Order and duplicates are kept.
QList<UnitAddress> CliCommand::units(const CliOptions &options, const RunInputs &) const
{
    QList<UnitAddress> wanted;
    for (const QString &text : options.units) {
        if (const auto unit = parseUnitAddress(text))
            wanted << *unit;
    }
    return wanted;
}

void CliCommand::plan(Runner &runner) const
{
    runner.planUnits();
}

UnitChanges CliCommand::changesFor(int, const CliOptions &, const RunInputs &) const
{
    return UnitChanges{};
}

std::optional<Command> CliCommand::judgedAs(const UnitChanges &) const
{
    return std::nullopt;
}

bool CliCommand::needsRead(const UnitTask &) const
{
    return false;
}

Failure CliCommand::compose(UnitTask &, UnitFindings &) const
{
    return Failure{};
}

void CliCommand::summarize(Runner &) const {}

// By default a field is named by its command-line option spelling.
Message CliCommand::whereGiven(AddressingField field, const QString &, const CliOptions &, const RunInputs &) const
{
    return Message::same(addressingOption(field));
}

UnitJob *CliCommand::work(DeviceFamily &, const UnitTask &, const RunInputs &,
                          const std::shared_ptr<UnitFindings> &) const
{
    // Each call returns a new default UnitJob.
    return new UnitJob;
}

void CliCommand::printHeader(Runner &runner) const
{
    const CliOptions &options = runner.options();
    runner.console().data(output::resultHeader(options.format, options.dryRun, runner.unitWidth()));
}

// Prints one result line for the entry at `index`. The unit counts as ok exactly when `error` is
// empty, and a dry run marks the line as planned.
bool CliCommand::report(Runner &runner, int index, const Message &error) const
{
    const CliOptions &options = runner.options();
    const Runner::Entry &entry = runner.entry(index);
    output::UnitResult result;
    result.unit = entry.unit;
    result.ok = error.isEmpty();
    result.error = error;
    result.errorCode = entry.errorCode;
    result.planned = options.dryRun;
    runner.console().data(output::resultLine(options.format, options.dryRun, result, runner.unitWidth()));
    // True means this unit failed.
    return !result.ok;
}
