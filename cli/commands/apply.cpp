// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// apply: provisions the units a plan (CSV, cli/plan.h) names, each row as
// `set` would; --dry-run reads the units and shows what would be written.
#include "cli/commands/commands.h"

#include <QFile>

#include "cli/cli_options.h"
#include "cli/plan.h"
#include "cli/runner.h"
#include "cli/run_inputs.h"
#include "cli/unit_steps.h"
#include "cli/watch_run.h"
#include "frontend/safe_text.h"

namespace {
class ApplyCommand : public CliCommand
{
public:
    ApplyCommand()
        : CliCommand({"apply", 1, 1, "a plan", "apply PLAN.csv [--dry-run]   provision the units a plan names"})
    {
    }

    QList<QCommandLineOption> ownOptions() const override
    {
        return {QCommandLineOption(QStringLiteral("dry-run"),
                                   QStringLiteral("apply: show what would be written, write nothing.")),
                watchOption(), watchTimeoutOption()};
    }

    bool argumentsAreUnits() const override { return false; }

    void begin(Runner &runner) const override
    {
        if (runner.options().watch)
            (new WatchRun(runner))->start();
        else
            runner.findUnits();
    }

    QString check(const QCommandLineParser &parser, CliOptions &options) const override
    {
        options.planPath = parser.positionalArguments().at(1);
        options.dryRun = parser.isSet(QStringLiteral("dry-run"));
        return checkWatchOptions(parser, options);
    }

    QString gather(const CliOptions &options, const QProcessEnvironment &, const TerminalPrompt &,
                   RunInputs &inputs) const override
    {
        QFile file(options.planPath);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read the plan %1: %2").arg(options.planPath, file.errorString());
        const PlanResult plan = parsePlan(file.readAll());
        // The error may quote a cell: shown, never acted on.
        if (!plan.ok())
            return options.planPath + QStringLiteral(": ") + safetext::printable(plan.error);
        inputs.plan = plan.plan;
        return QString();
    }

    QList<Need> needs(const CliOptions &, const RunInputs &inputs) const override
    {
        bool addressing = false, name = false, serial = false;
        for (const PlanRow &row : inputs.plan.rows) {
            addressing = addressing || row.changes.addressing.mode != Addressing::Mode::None;
            name = name || row.changes.name;
            serial = serial || row.changes.changesSerialPort();
        }
        QList<Need> asked;
        if (addressing)
            asked.append({Command::ApplyAddressing, QStringLiteral("dhcp, ip, mask, gateway")});
        if (name)
            asked.append({Command::WriteName, QStringLiteral("name")});
        if (serial)
            asked.append({Command::SerialPort, QStringLiteral("baud, flow, work_mode")});
        return asked;
    }

    QList<UnitAddress> units(const CliOptions &, const RunInputs &inputs) const override
    {
        QList<UnitAddress> wanted;
        for (const PlanRow &row : inputs.plan.rows)
            wanted << row.unit;
        return wanted;
    }

    UnitChanges changesFor(int unit, const CliOptions &, const RunInputs &inputs) const override
    {
        return inputs.plan.rows.at(unit).changes;
    }
    std::optional<Command> judgedAs(const UnitChanges &changes) const override { return changesJudgedAs(changes); }
    // A dry run shows what would be written, so it reads the units.
    bool needsRead(const UnitTask &task) const override { return task.dryRun || changesNeedRead(task.changes); }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &,
                  const std::shared_ptr<UnitFindings> &findings) const override
    {
        return changesWork(family, task, findings);
    }

    // A problem found once the units' values are known names the plan's cell.
    QString whereGiven(AddressingField field, const QString &unit, const CliOptions &options,
                       const RunInputs &inputs) const override
    {
        int line = 0;
        for (const PlanRow &row : inputs.plan.rows) {
            if (row.unit.text == unit)
                line = row.line;
        }
        return options.planPath + QLatin1Char(' ') + planCell(inputs.plan.columns, line, field);
    }
};
}

std::unique_ptr<CliCommand> makeApplyCommand()
{
    return std::make_unique<ApplyCommand>();
}
