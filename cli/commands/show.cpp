// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// show: a unit's settings, as it reports them.
#include "cli/commands/commands.h"

#include "cli/output.h"
#include "cli/runner.h"
#include "frontend/failure_text.h"

namespace {
class ShowCommand : public CliCommand
{
public:
    ShowCommand()
        : CliCommand({"show", 1, 1, "a unit", "show UNIT                    a unit's settings"})
    {
    }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        return {{Command::ReadSettings, QStringLiteral("show")}};
    }
    // The settings come from the read (or the login) itself.
    bool needsRead(const UnitTask &) const override { return true; }

    // The settings, not a result table.
    void printHeader(Runner &) const override {}

    bool report(Runner &runner, int index, const QString &error) const override
    {
        const Runner::Entry &entry = runner.entry(index);
        const bool read = entry.findings && entry.findings->settings;
        const QString why = !error.isEmpty() ? error : read ? QString() : describe(Failure::of(FailureCode::NoAnswer));
        if (!why.isEmpty()) {
            runner.console().note(QStringLiteral("%1: %2").arg(output::printable(entry.unit), why));
            return true;
        }
        runner.console().data(output::settingsText(runner.options().format,
                                                   output::settingsFields(entry.device, *entry.findings->settings)));
        return false;
    }
};
}

std::unique_ptr<CliCommand> makeShowCommand()
{
    return std::make_unique<ShowCommand>();
}
