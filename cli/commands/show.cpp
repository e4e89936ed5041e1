// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// show: a unit's settings, as it reports them.
#include "cli/commands/commands.h"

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
    bool printsResults() const override { return false; }
};
}

std::unique_ptr<CliCommand> makeShowCommand()
{
    return std::make_unique<ShowCommand>();
}
