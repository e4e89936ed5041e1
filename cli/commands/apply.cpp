// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// apply: provisions the units a plan (CSV, cli/plan.h) names. Every unit is
// read first and each row compared with what its unit holds, so that only
// what differs is written, and a row that cannot be written fails before
// the first write of the run; --dry-run stops there and shows the changes.
// --check only reads the plan and lists everything wrong in it.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include <QFile>

#include "cli/cli_options.h"
#include "cli/output.h"
#include "cli/plan.h"
#include "cli/runner.h"
#include "cli/run_inputs.h"
#include "cli/runner.h"
#include "cli/unit_steps.h"
#include "cli/watch_run.h"
#include "frontend/safe_text.h"

namespace {
// Column names and their order for the problem records of --check; the same list is passed with
// every record line, including the first one written.
const QStringList kProblemKeys{QStringLiteral("line"), QStringLiteral("column"), QStringLiteral("field"),
                               QStringLiteral("error")};

class ApplyCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(ApplyCommand)

public:
    // Exactly one argument, the plan path or "-". The trailing blanks in the synopsis line up the
    // summaries in the general help.
    ApplyCommand()
        : CliCommand({"apply", 1, 1, QT_TRANSLATE_NOOP("CliCommand", "a plan"),
                      "apply PLAN.csv|- [--dry-run|--check]  ",
                      QT_TRANSLATE_NOOP("CliCommand", "provision the units a plan names")})
    {
    }

    QList<QCommandLineOption> ownOptions() const override
    {
        return {QCommandLineOption(QStringLiteral("dry-run"), tr("apply: show what would change, write nothing.")),
                QCommandLineOption(QStringLiteral("check"), tr("apply: list every error of the plan, send nothing.")),
                watchOption(), watchTimeoutOption()};
    }

    bool argumentsAreUnits() const override { return false; }

    QString check(const QCommandLineParser &parser, CliOptions &options) const override
    {
        // Index 1 because the command name is at index 0; minArguments 1 guarantees the path is
        // there.
        options.planPath = parser.positionalArguments().at(1);
        options.dryRun = parser.isSet(QStringLiteral("dry-run"));
        options.checkPlan = parser.isSet(QStringLiteral("check"));
        if (options.dryRun && options.checkPlan)
            return tr("apply takes --dry-run or --check, not both");
        // Watching sends to units while --check sends nothing, so the two are refused together
        // before the watch options are checked.
        if (options.checkPlan && parser.isSet(QStringLiteral("watch")))
            return tr("apply takes --watch or --check, not both");
        return checkWatchOptions(parser, options);
    }

    QString gather(const CliOptions &options, const QProcessEnvironment &, const TerminalPrompt &,
                   RunInputs &inputs) const override
    {
        // "-": the plan comes on standard input, as from a pipe.
        const bool standardInput = options.planPath == QLatin1String("-");
        // Used only in messages; "-" is reported as "standard input".
        const QString source = standardInput ? tr("standard input") : options.planPath;
        QFile file(options.planPath);
        // With "-" the QFile wraps the process's stdin handle instead of opening a file by name.
        const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
        if (!opened)
            return tr("cannot read the plan %1: %2").arg(source, file.errorString());
        const PlanResult plan = parsePlan(file.readAll());
        // The plan is kept even when it has problems, so that --check can list them in checkPlan.
        inputs.plan = plan.plan;
        // --check reports the problems as its output.
        if (plan.ok() || options.checkPlan)
            return QString();
        // The error may quote a cell: shown, never acted on.
        QString error = tr("%1: %2").arg(source, safetext::printable(plan.error));
        // Counts the problems beyond one, for the message: three problems give "(and 2 more;
        // ...)".
        const int more = int(plan.plan.problems.size()) - 1;
        if (more > 0)
            error += tr(" (and %1 more; apply --check lists them all)").arg(more);
        return error;
    }

    void begin(Runner &runner) const override
    {
        // --check only reports the plan and never searches for units; --watch hands the run to a
        // WatchRun; otherwise the default search is used.
        if (runner.options().checkPlan)
            checkPlan(runner);
        else if (runner.options().watch)
            (new WatchRun(runner))->start();
        else
            runner.findUnits();
    }

    QList<Need> needs(const CliOptions &, const RunInputs &inputs) const override
    {
        // The commands requested are the union over all rows, so a plan with only name cells asks
        // for ReadSettings and WriteName only.
        bool addressing = false, name = false, serial = false;
        for (const PlanRow &row : inputs.plan.rows) {
            addressing = addressing || row.changes.addressing.mode != Addressing::Mode::None;
            name = name || row.changes.name;
            serial = serial || row.changes.changesSerialPort();
        }
        // Each row is compared with its unit's read.
        QList<Need> asked{{Command::ReadSettings, QStringLiteral("apply")}};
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
        // One address per row, in row order, so a unit's index here is the row index that
        // changesFor receives.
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
    // Always true, because compose needs every unit's current values to find what differs.
    bool needsRead(const UnitTask &) const override { return true; }

    Failure compose(UnitTask &task, UnitFindings &findings) const override
    {
        const Composed composed = composeChanges(task, findings);
        // On failure the reason is kept in the findings for the report, and the task is left as it
        // was.
        if (composed.failure.failed()) {
            findings.why = composed.why;
            return composed.failure;
        }
        // From here on the task writes only what differs from the unit's read; findings keep the
        // same write and the list of changes for report and summarize.
        task.changes = composed.write;
        findings.composed = composed.write;
        findings.changes = composed.changes;
        return Failure{};
    }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &,
                  const std::shared_ptr<UnitFindings> &findings) const override
    {
        return changesWork(family, task, findings);
    }

    // A problem found once the units' values are known names the plan's cell.
    Message whereGiven(AddressingField field, const QString &unit, const CliOptions &options,
                       const RunInputs &inputs) const override
    {
        // The last row whose unit is written the same way as `unit` gives the line; with no such
        // row the line stays 0.
        int line = 0;
        for (const PlanRow &row : inputs.plan.rows) {
            if (row.unit.text == unit)
                line = row.line;
        }
        return Message::same(options.planPath + QLatin1Char(' ')) + planCell(inputs.plan.columns, line, field);
    }

    void printHeader(Runner &runner) const override
    {
        runner.console().data(output::appliedHeader(runner.options().format, runner.unitWidth()));
    }

    bool report(Runner &runner, int index, const Message &error) const override
    {
        const CliOptions &options = runner.options();
        const Runner::Entry &entry = runner.entry(index);
        output::AppliedResult applied;
        applied.result.unit = entry.unit;
        applied.result.ok = error.isEmpty();
        applied.result.error = error;
        applied.result.errorCode = entry.errorCode;
        applied.result.planned = options.dryRun;
        const QList<PlanRow> &rows = runner.inputs().plan.rows;
        // The row is matched by the unit's text as written in the plan, to fall back on its MAC
        // when the device itself was never found.
        const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                      [&](const PlanRow &planned) { return planned.unit.text == entry.unit; });
        // The found device's MAC comes first, then the MAC from the plan row, then nothing, for
        // instance for a unit that was named by address and never answered.
        applied.mac = !entry.device.mac.isEmpty() ? macText(entry.device.mac)
            : row != rows.cend()                  ? macText(row->unit.mac)
                                                  : QString();
        applied.address = entry.device.address.isNull() ? QString() : entry.device.addressText();
        if (entry.findings) {
            applied.changes = entry.findings->changes;
            // "Unchanged" needs a composed write that is empty: the unit already held every value
            // in the row.
            applied.unchanged = entry.findings->composed && entry.findings->composed->isEmpty();
        }
        // Order of precedence: a failure, then no change, then dry-run "planned", otherwise
        // "done". The string is stored for summarize.
        const QString result = !applied.result.ok ? QStringLiteral("failed")
            : applied.unchanged                   ? QStringLiteral("unchanged")
            : options.dryRun                      ? QStringLiteral("planned")
                                                  : QStringLiteral("done");
        if (entry.findings)
            entry.findings->result = result;
        runner.console().data(output::appliedLine(options.format, applied, runner.unitWidth()));
        // Returns true when the unit failed, as report() requires.
        return !applied.result.ok;
    }

    // "18 done, 2 unchanged, 1 failed"
    void summarize(Runner &runner) const override
    {
        // An entry without findings, or with any result other than done, planned or unchanged, is
        // counted as failed.
        int changed = 0, unchanged = 0, failed = 0;
        for (int i = 0; i < runner.entryCount(); ++i) {
            const Runner::Entry &entry = runner.entry(i);
            const QString result = entry.findings ? entry.findings->result : QString();
            if (result == QLatin1String("unchanged"))
                ++unchanged;
            else if (result == QLatin1String("done") || result == QLatin1String("planned"))
                ++changed;
            else
                ++failed;
        }
        // Under --dry-run the changed units are reported as planned rather than done.
        const QString summary = runner.options().dryRun ? tr("%1 planned, %2 unchanged, %3 failed")
                                                        : tr("%1 done, %2 unchanged, %3 failed");
        runner.console().note(summary.arg(changed).arg(unchanged).arg(failed));
    }

private:
    // Every problem of the plan, as data; nothing is sent.
    static void checkPlan(Runner &runner)
    {
        const CliOptions &options = runner.options();
        const Plan &plan = runner.inputs().plan;
        const QString source = options.planPath == QLatin1String("-") ? tr("standard input") : options.planPath;
        // A record with no fields comes before the problems, so the output format can open with
        // its heading for the kProblemKeys columns.
        runner.console().data(output::recordLine(options.format, {}, kProblemKeys));
        for (const PlanProblem &problem : plan.problems) {
            // The table format prints each problem's translated text on its own line; JSON and CSV
            // give structured fields with the English message.
            if (options.format == OutputFormat::Table) {
                runner.console().data(safetext::printable(problem.text().local) + QLatin1Char('\n'));
                continue;
            }
            output::Fields fields;
            // Line, column and field are included only when known (positive, or non-empty), so
            // each record carries just what the problem supplies.
            if (problem.line > 0)
                fields.append({QStringLiteral("line"), problem.line});
            if (problem.column > 0)
                fields.append({QStringLiteral("column"), problem.column});
            if (!problem.field.isEmpty())
                fields.append({QStringLiteral("field"), problem.field});
            fields.append({QStringLiteral("error"), problem.message.english});
            runner.console().data(output::recordLine(options.format, fields, kProblemKeys));
        }
        // A plan with no problems ends with exit status 0; any problem gives status 2, the same as
        // a usage error.
        if (plan.problems.isEmpty()) {
            runner.console().note(tr("%1: %2 units, no errors").arg(source).arg(plan.rows.size()));
            runner.finish(kExitSuccess);
        } else {
            runner.console().note(tr("%1: %2 errors").arg(source).arg(plan.problems.size()));
            runner.finish(kExitUsage);
        }
    }
};
}

// Builds the apply command; the caller takes ownership through the unique_ptr.
std::unique_ptr<CliCommand> makeApplyCommand()
{
    return std::make_unique<ApplyCommand>();
}
