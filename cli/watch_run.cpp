// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/watch_run.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

#include <cmath>

#include "cli/addressing_check.h"
#include "cli/cli_command.h"
#include "cli/interrupt.h"
#include "cli/output.h"
#include "cli/runner.h"
#include "cli/unit_search.h"
#include "cli/unit_steps.h"
#include "frontend/failure_text.h"

namespace {
// Whether a unit that failed so may do better when it answers again: an
// answer that did not come, a refusal (a unit still starting), the
// network. What the plan and the unit's own values decide will not change.
bool worthAnotherTry(const Failure &failure)
{
    // Only these codes may clear up on a later answer. Any other ends the unit for good.
    switch (failure.code) {
    case FailureCode::Refused:
    case FailureCode::NoAnswer:
    case FailureCode::BindFailed:
    case FailureCode::SendFailed:
    case FailureCode::NoInterface:
    case FailureCode::Cancelled: return true;
    default: return false;
    }
}

QString secondsText(qint64 ms)
{
    // Milliseconds as seconds with one decimal: 1234 gives "1.2 s".
    return WatchRun::tr("%1 s").arg(QString::number(ms / 1000.0, 'f', 1));
}
}

WatchRun::WatchRun(Runner &run)
    : QObject(&run)
    , runner(run)
{
}

WatchRun::~WatchRun() = default;

void WatchRun::start()
{
    const CliOptions &options = runner.options();
    const CliCommand &command = *options.command;
    DeviceFamily &family = runner.family();
    // A command this family cannot carry out ends the run as a usage error before anything is
    // probed.
    const QString problem = command.familyProblem(family, options, runner.inputs());
    if (!problem.isEmpty()) {
        runner.console().note(problem);
        runner.finish(kExitUsage);
        return;
    }
    clock.start();
    // A unit is heard at most one probe after it was plugged in, and done
    // soon after; the family's window sets the pace of the probes.
    family.setListeningWindow(qMin(options.waitMs, kProbeEveryMs));
    wanted = command.units(options, runner.inputs());
    for (const UnitAddress &unit : wanted) {
        // `units`, `wanted` and the runner's entries share one index, which `onDeviceFound`,
        // `provision` and `report` rely on.
        units.append(Unit{});
        Runner::Entry entry;
        entry.unit = unit.text;
        // A placeholder entry per unit keeps the runner's indexes aligned with the plan before any
        // unit answers.
        runner.addEntry(entry, nullptr);
    }
    interrupt = new Interrupt(this);
    connect(interrupt, &Interrupt::interrupted, this, [this] { end(End::Interrupted); });
    if (options.watchTimeoutMs > 0) {
        timeout = new QTimer(this);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this] { end(End::Timeout); });
        timeout->start(options.watchTimeoutMs);
    }
    connect(&family, &DeviceFamily::deviceFound, this, &WatchRun::onDeviceFound);
    connect(&family, &DeviceFamily::searchFinished, this, &WatchRun::onSearchFinished);
    runner.console().note(tr("watching %1 for %2 units of the plan, probing every %3%4")
                              .arg(family.key())
                              .arg(units.size())
                              .arg(secondsText(family.listeningWindowMs()),
                                   options.watchTimeoutMs > 0
                                       ? tr(" for up to %1").arg(secondsText(options.watchTimeoutMs))
                                       : QString()));
    command.printHeader(runner);
    // An empty plan ends at once; since 0 of 0 are done, it counts as a success.
    if (units.isEmpty()) {
        end(End::AllDone);
        return;
    }
    probe();
}

void WatchRun::probe()
{
    if (stopping)
        return;
    DeviceFamily &family = runner.family();
    // A family whose search would hold up its commands probes once they
    // have ended.
    if (family.traits().searchWaitsForCommands && running > 0)
        return;
    // `probes` numbers the searches; a failed unit's retry is measured against it.
    ++probes;
    family.search();
}

void WatchRun::onSearchFinished(const SearchSummary &summary)
{
    if (stopping)
        return;
    if (summary.failure.failed()) {
        runner.console().note(describe(summary.failure));
        end(End::SearchFailed);
        return;
    }
    // Only what changes is worth a note on every probe.
    for (const QString &note : searchNotes(summary)) {
        // A note already shown in an earlier probe is not shown again.
        if (!reportedNotes.contains(note)) {
            reportedNotes << note;
            runner.console().note(note);
        }
    }
    // The next probe at once: the family's window is the pace.
    QTimer::singleShot(0, this, &WatchRun::probe);
}

void WatchRun::onDeviceFound(const DeviceRecord &device)
{
    if (stopping)
        return;
    for (int i = 0; i < units.size(); ++i) {
        // One device may match several units of the plan, and each of them is queued.
        if (!wanted.at(i).matches(device))
            continue;
        Unit &unit = units[i];
        // A failed unit is retried only when it answers in a later probe than the one it failed
        // in. A unit that failed in probe 3 is ignored for the rest of probe 3 and retried in
        // probe 4.
        const bool again = unit.state == State::Failed && unit.failedInProbe < probes;
        if (unit.state != State::Unseen && !again)
            continue;
        if (unit.state == State::Unseen) {
            // Only the first answer is noted; retries go by quietly.
            runner.console().note(tr("%1 answered from %2 after %3")
                                      .arg(unitText(i), device.addressText(), secondsText(clock.elapsed())));
        }
        unit.device = device;
        unit.state = State::Busy;
        waiting << i;
    }
    launchMore();
}

void WatchRun::launchMore()
{
    // At most `kAtOnce` units are written at a time; the rest wait in order of answer.
    while (!stopping && running < kAtOnce && !waiting.isEmpty())
        provision(waiting.takeFirst());
}

void WatchRun::provision(int index)
{
    const CliOptions &options = runner.options();
    const RunInputs &inputs = runner.inputs();
    const CliCommand &command = *options.command;
    DeviceFamily &family = runner.family();
    Unit &unit = units[index];
    // Each provisioning counts as a try, including one the family refuses.
    ++unit.tries;
    // Counted before the early refusal, because `onUnitEnded` always decrements `running`.
    ++running;

    UnitTask task;
    task.unit = unit.device;
    task.changes = command.changesFor(index, options, inputs);
    // Fresh findings on each try, so nothing read on an earlier try is reused.
    unit.findings = std::make_shared<UnitFindings>();
    const std::shared_ptr<UnitFindings> findings = unit.findings;

    const std::optional<Command> judged = command.judgedAs(task.changes);
    const Failure refused = judged ? runner.refusalFor(unit.device, *judged) : Failure{};
    if (refused.failed()) {
        // Deferred so that `onUnitEnded` does not run inside `launchMore`'s loop. It gives up,
        // since a refusal by the family will not change on a retry.
        QTimer::singleShot(0, this, [this, index, refused] { onUnitEnded(index, refused, true); });
        return;
    }

    UnitJob *preparation = unitPreparation(family, task, inputs, findings, command.needsRead(task));
    preparation->setParent(this);
    connect(preparation, &Operation::finished, this, [this, index, task, findings](const Failure &prepared) {
        // After `conclude`, anything that still finishes is ignored.
        if (over)
            return;
        if (prepared.failed()) {
            onUnitEnded(index, prepared, false);
            return;
        }
        const CliCommand &planned = *runner.options().command;
        // Only what differs from what the unit holds is written, as in a
        // run of the whole plan.
        UnitTask composed = task;
        // A row that cannot be composed for this unit will not fit on a retry either, so it gives
        // up.
        const Failure composing = planned.compose(composed, *findings);
        if (composing.failed()) {
            onUnitEnded(index, composing, true);
            return;
        }
        // Judged with what the unit holds, as a run of the whole plan does.
        const Message problem = addressingcheck::problem(
            addressingToWrite(composed, *findings), composed.changes.addressing, [this, index](AddressingField field) {
                return runner.options().command->whereGiven(field, unitText(index), runner.options(), runner.inputs());
            });
        if (!problem.isEmpty()) {
            Failure failure = Failure::of(FailureCode::InvalidAddress);
            failure.detail = problem.english;
            // Kept so that `onUnitEnded` reports the addressing problem's own words.
            units[index].error = problem;
            onUnitEnded(index, failure, true);
            return;
        }
        UnitJob *work = planned.work(runner.family(), composed, runner.inputs(), findings);
        work->setParent(this);
        connect(work, &Operation::finished, this, [this, index](const Failure &worked) {
            if (!over)
                onUnitEnded(index, worked, false);
        });
        work->start();
    });
    preparation->start();
}

void WatchRun::onUnitEnded(int index, const Failure &failure, bool givesUp)
{
    --running;
    Unit &unit = units[index];
    const bool worded = unit.findings && !unit.findings->why.isEmpty();
    // The order of preference is a stored message, then the job's own words, then the failure's
    // generic text. A success carries no error.
    const Message error = !failure.failed() ? Message()
        : !unit.error.isEmpty()             ? unit.error
        : worded                            ? unit.findings->why
                                            : Message::of(failure);
    // Cleared so that a message from this try cannot reach the next. The failing branches below
    // set it again.
    unit.error = Message();

    Runner::Entry entry;
    entry.unit = runner.entry(index).unit;
    entry.device = unit.device;
    entry.findings = unit.findings;
    entry.task.unit = unit.device;
    // The plan's changes for the unit, not the composed ones.
    entry.task.changes = runner.options().command->changesFor(index, runner.options(), runner.inputs());
    runner.updateEntry(index, entry);
    runner.options().command->report(runner, index, error);

    if (!failure.failed()) {
        unit.state = State::Done;
        ++doneCount;
        runner.console().note(tr("%1 done after %2 (%3 of %4)")
                                  .arg(unitText(index), secondsText(clock.elapsed()))
                                  .arg(doneCount)
                                  .arg(units.size()));
    } else if (!givesUp && !stopping && worthAnotherTry(failure) && unit.tries < kTries) {
        unit.state = State::Failed;
        unit.failedInProbe = probes;
        unit.error = error;
        runner.console().note(tr("%1 failed: %2; tried again when it answers again").arg(unitText(index), error.local));
    } else {
        unit.state = State::GivenUp;
        unit.error = error;
        runner.console().note(tr("%1 failed: %2; given up").arg(unitText(index), error.local));
    }
    // While stopping, the watch concludes when the last running unit ends.
    if (stopping) {
        if (running == 0)
            conclude();
        return;
    }
    checkAllEnded();
    launchMore();
    // A family whose probes wait for its commands probes again now.
    if (running == 0 && runner.family().traits().searchWaitsForCommands && !runner.family().isSearching())
        QTimer::singleShot(0, this, &WatchRun::probe);
}

void WatchRun::checkAllEnded()
{
    // A unit waiting for a retry keeps the watch going.
    for (const Unit &unit : std::as_const(units)) {
        if (unit.state != State::Done && unit.state != State::GivenUp)
            return;
    }
    end(End::AllDone);
}

void WatchRun::end(End how)
{
    if (over)
        return;
    DeviceFamily &family = runner.family();
    if (stopping) {
        // Ctrl+C again: the units under way are left as far as they got.
        if (how == End::Interrupted) {
            family.cancelOperations();
            conclude();
        }
        return;
    }
    stopping = true;
    endedBy = how;
    // No more finds or probes: `onSearchFinished` would otherwise schedule the next probe.
    disconnect(&family, nullptr, this, nullptr);
    if (family.isSearching())
        family.cancelSearch();
    if (timeout)
        timeout->stop();
    // Units that answered but were not started yet stay untouched.
    waiting.clear();
    // With nothing under way the watch concludes now. Otherwise `onUnitEnded` does it when the
    // last running unit ends.
    if (running == 0) {
        conclude();
        return;
    }
    // A unit half written is worse than one untouched: those under way
    // finish first.
    runner.console().note(tr("finishing the %1 units under way (Ctrl+C again to leave them as they are)").arg(running));
}

void WatchRun::conclude()
{
    if (over)
        return;
    // `over` is set first, so jobs that finish later are ignored.
    over = true;
    const End how = endedBy;

    QStringList unseen, failed, unfinished;
    for (int i = 0; i < units.size(); ++i) {
        const Unit &unit = units.at(i);
        switch (unit.state) {
        case State::Unseen: unseen << unitText(i); break;
        // A unit still waiting for a retry is counted as failed with its last error.
        case State::Failed:
        case State::GivenUp: failed << tr("%1 (%2)").arg(unitText(i), unit.error.local); break;
        // A unit can still be busy here only after a second interrupt left it under way.
        case State::Busy: unfinished << unitText(i); break;
        case State::Done: break;
        }
    }
    Console &console = runner.console();
    QString why;
    switch (how) {
    case End::AllDone: why = tr("every unit of the plan answered"); break;
    case End::Timeout: why = tr("the timeout came"); break;
    case End::Interrupted: why = tr("interrupted"); break;
    case End::SearchFailed: why = tr("the search could not run"); break;
    }
    QString counts = tr("%1 done, %2 failed, %3 never seen").arg(doneCount).arg(failed.size()).arg(unseen.size());
    if (!unfinished.isEmpty())
        counts += tr(", %1 unfinished").arg(unfinished.size());
    console.note(tr("watch ended after %1 (%2): %3").arg(secondsText(clock.elapsed()), why, counts));
    if (!unseen.isEmpty())
        console.note(tr("never seen: %1").arg(unseen.join(QStringLiteral(", "))));
    if (!unfinished.isEmpty())
        console.note(tr("unfinished: %1").arg(unfinished.join(QStringLiteral(", "))));
    if (!failed.isEmpty())
        console.note(tr("failed: %1").arg(failed.join(QStringLiteral(", "))));
    // Success only when every unit is done; a single failed or unseen unit fails the run.
    const bool allDone = doneCount == units.size();
    // Out of the family's report that may have ended it.
    QTimer::singleShot(0, &runner, [this, allDone] { runner.finish(allDone ? kExitSuccess : kExitFailed); });
}

QString WatchRun::unitText(int index) const
{
    // The unit's text as the user gave it, made printable.
    return output::printable(runner.entry(index).unit);
}

QCommandLineOption watchOption()
{
    return QCommandLineOption(QStringLiteral("watch"), WatchRun::tr("apply: provision each unit as it answers."));
}

QCommandLineOption watchTimeoutOption()
{
    return QCommandLineOption(QStringLiteral("timeout"), WatchRun::tr("apply --watch: stop after SECONDS."),
                              QStringLiteral("SECONDS"));
}

QString checkWatchOptions(const QCommandLineParser &parser, CliOptions &options)
{
    options.watch = parser.isSet(QStringLiteral("watch"));
    const bool timed = parser.isSet(QStringLiteral("timeout"));
    // `--timeout` is checked for its pairing before its value, so a stray `--timeout` is reported
    // even with a bad number.
    if (timed && !options.watch)
        return WatchRun::tr("--timeout goes with --watch");
    if (options.watch && options.dryRun)
        return WatchRun::tr("--watch writes as units answer; it does not go with --dry-run");
    if (timed) {
        bool ok = false;
        const double seconds = QLocale::c().toDouble(parser.value(QStringLiteral("timeout")), &ok);
        // Written as `!(seconds > 0)` so that NaN is refused along with 0 and negatives; 86400 is
        // one day.
        if (!ok || !(seconds > 0) || seconds > 86400)
            return WatchRun::tr("--timeout takes seconds, more than 0 and at most 86400");
        // Rounded to milliseconds with at least 1, so 0.0004 gives 1 ms and 1.5 gives 1500.
        options.watchTimeoutMs = qMax(1, int(std::lround(seconds * 1000)));
    }
    return QString();
}
