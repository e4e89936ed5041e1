// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// restart: restarts each unit named.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/unit_steps.h"

namespace {
class RestartCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(RestartCommand)

public:
    RestartCommand()
        : CliCommand({"restart", 1, -1, QT_TRANSLATE_NOOP("CliCommand", "a unit"), "restart UNIT...              ",
                      QT_TRANSLATE_NOOP("CliCommand", "restart each unit")})
    {
    }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        return {{Command::Restart, QStringLiteral("restart")}};
    }
    // Every unit is judged as a restart, whatever changes are given.
    std::optional<Command> judgedAs(const UnitChanges &) const override { return Command::Restart; }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &,
                  const std::shared_ptr<UnitFindings> &) const override
    {
        // The unit is copied and the family held by pointer, because the operation is made when
        // the job runs, after work returns.
        DeviceFamily *devices = &family;
        const DeviceRecord unit = task.unit;
        return singleCommand([devices, unit] { return devices->restart(unit); });
    }
};
}

std::unique_ptr<CliCommand> makeRestartCommand()
{
    return std::make_unique<RestartCommand>();
}
