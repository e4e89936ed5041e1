// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// factory-reset: resets each unit named to its factory settings, only
// when the user said yes on the command line.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/cli_options.h"
#include "cli/unit_steps.h"

namespace {
class FactoryResetCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(FactoryResetCommand)

public:
    FactoryResetCommand()
        : CliCommand({"factory-reset", 1, -1, QT_TRANSLATE_NOOP("CliCommand", "a unit"),
                      "factory-reset UNIT... --yes  ",
                      QT_TRANSLATE_NOOP("CliCommand", "reset each unit to factory settings")})
    {
    }

    // The only option is a flag with no value; its presence alone is the user's consent.
    QList<QCommandLineOption> ownOptions() const override
    {
        return {QCommandLineOption(QStringLiteral("yes"), tr("factory-reset: yes, reset them."))};
    }

    // The reset goes ahead only when --yes is set. Without it this error is returned from the
    // option check, before any unit is planned or reached.
    QString check(const QCommandLineParser &parser, CliOptions &) const override
    {
        if (!parser.isSet(QStringLiteral("yes")))
            return tr("factory-reset erases the units' settings: give --yes to go ahead");
        return QString();
    }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        return {{Command::FactoryReset, QStringLiteral("factory-reset")}};
    }
    // Every unit is judged as a factory reset whatever changes are given, because the command
    // changes nothing else.
    std::optional<Command> judgedAs(const UnitChanges &) const override { return Command::FactoryReset; }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &,
                  const std::shared_ptr<UnitFindings> &) const override
    {
        // The job runs after work returns, so it captures a copy of the unit and a pointer to the
        // family. Each unit named gets its own job through this method.
        DeviceFamily *devices = &family;
        const DeviceRecord unit = task.unit;
        return singleCommand([devices, unit] { return devices->factoryReset(unit); });
    }
};
}

std::unique_ptr<CliCommand> makeFactoryResetCommand()
{
    return std::make_unique<FactoryResetCommand>();
}
