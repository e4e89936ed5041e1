// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// show: units' settings, as they report them. One unit's settings one to a
// line; several units (or --all, every unit that answers the search) as one
// table, one CSV document, which apply takes back as a plan, or JSON Lines.
// A unit that cannot be read is said on stderr, or in JSON as a record of
// its own, and every unit that could be read is printed.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/cli_options.h"
#include "cli/output.h"
#include "cli/runner.h"
#include "cli/unit_search.h"
#include "frontend/failure_code.h"
#include "frontend/failure_text.h"

namespace {
class ShowCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(ShowCommand)

public:
    ShowCommand()
        : CliCommand({"show", 0, -1, QT_TRANSLATE_NOOP("CliCommand", "a unit or --all"),
                      "show UNIT...|--all           ", QT_TRANSLATE_NOOP("CliCommand", "units' settings")})
    {
    }

    QList<QCommandLineOption> ownOptions() const override
    {
        return {QCommandLineOption(QStringLiteral("all"), tr("show: every unit that answers."))};
    }

    QString check(const QCommandLineParser &parser, CliOptions &options) const override
    {
        options.allUnits = parser.isSet(QStringLiteral("all"));
        if (options.allUnits && !options.units.isEmpty())
            return tr("show takes units or --all, not both");
        if (!options.allUnits && options.units.isEmpty())
            return tr("show needs a unit or --all");
        return QString();
    }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        return {{Command::ReadSettings, QStringLiteral("show")}};
    }
    // The settings come from the read (or the login) itself.
    bool needsRead(const UnitTask &) const override { return true; }

    // --all: each unit that answered, by its MAC, in the order they answered.
    void plan(Runner &runner) const override
    {
        if (!runner.options().allUnits) {
            runner.planUnits();
            return;
        }
        QList<UnitAddress> wanted;
        for (const DeviceRecord &device : runner.search().devices().records()) {
            if (device.mac.isEmpty())
                continue;
            UnitAddress unit;
            unit.mac = device.mac;
            unit.text = macText(device.mac);
            if (!std::any_of(wanted.cbegin(), wanted.cend(),
                             [&](const UnitAddress &other) { return other.mac == unit.mac; }))
                wanted << unit;
        }
        runner.planUnits(wanted);
    }

    void printHeader(Runner &runner) const override
    {
        const CliOptions &options = runner.options();
        if (single(options) && options.format == OutputFormat::Table)
            return;
        runner.console().data(output::settingsHeader(options.format));
    }

    bool report(Runner &runner, int index, const Message &error) const override
    {
        const CliOptions &options = runner.options();
        const Runner::Entry &entry = runner.entry(index);
        const bool read = entry.findings && entry.findings->settings;
        const Message why = !error.isEmpty() ? error
            : read                           ? Message()
                                             : Message::of(Failure::of(FailureCode::NoAnswer));
        if (!why.isEmpty()) {
            runner.console().note(tr("%1: %2").arg(output::printable(entry.unit), why.local));
            if (options.format == OutputFormat::Json) {
                output::UnitResult failed;
                failed.unit = entry.unit;
                failed.ok = false;
                failed.error = why;
                failed.errorCode
                    = !entry.errorCode.isEmpty() ? entry.errorCode : QString::fromLatin1(errorcode::kNoAnswer);
                output::Fields fields = output::resultFields(failed);
                if (!entry.device.mac.isEmpty())
                    fields.insert(1, {QStringLiteral("mac"), macText(entry.device.mac)});
                runner.console().data(output::recordLine(options.format, fields, {}));
            }
            return true;
        }
        const output::Fields fields = output::settingsFields(entry.device, *entry.findings->settings);
        runner.console().data(single(options) && options.format == OutputFormat::Table
                                  ? output::settingsText(options.format, fields)
                                  : output::settingsLine(options.format, fields));
        return false;
    }

private:
    // One unit named: its settings one to a line in a table.
    static bool single(const CliOptions &options) { return !options.allUnits && options.units.size() == 1; }
};
}

std::unique_ptr<CliCommand> makeShowCommand()
{
    return std::make_unique<ShowCommand>();
}
