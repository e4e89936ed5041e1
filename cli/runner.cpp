// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/runner.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>

#include "cli/addressing_check.h"
#include "cli/cli_command.h"
#include "cli/output.h"
#include "cli/unit_search.h"
#include "core/devices/device_rules.h"
#include "frontend/display_width.h"
#include "frontend/failure_code.h"
#include "frontend/failure_text.h"
#include "frontend/operation_pool.h"

namespace {
// How often a run waiting for the port tries it again.
constexpr int kPortRetryMs = 500;

// Milliseconds to seconds with up to four significant digits: 2500 gives "2.5 s", 12000 gives "12
// s".
QString seconds(int ms)
{
    return Runner::tr("%1 s").arg(QString::number(ms / 1000.0, 'g', 4));
}

// A null job counts as started with a default StartedWork, so the pool can still give it a slot.
StartedWork startedOrNone(UnitJob *job)
{
    return job ? job->started() : StartedWork{};
}
}

Runner::Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out,
               QIODevice &err, QObject *parent)
    : Runner(options, inputs, network, out, err, FamilyTable(), parent)
{
}

Runner::Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out,
               QIODevice &err, const FamilyTable &table, QObject *parent)
    : QObject(parent)
    , cliOptions(options)
    , runInputs(inputs)
    , io(out, err)
    , credentials(inputs.factory)
{
    // One family per key, in the order given; each shares the runner's credential store, seeded
    // with the factory pair. family() is the first of them, so a command that calls it needs at
    // least one key.
    for (const QString &key : options.families) {
        familyList.push_back(table.create(key, network, credentials));
        familyList.back()->setListeningWindow(options.waitMs);
    }
}

Runner::~Runner()
{
    // What listens to the families goes first, so that nothing reports
    // into a run half gone; the families and their commands go after.
    const QList<QObject *> listeners = children();
    qDeleteAll(listeners);
}

void Runner::start()
{
    // Deferred to the event loop, so a finished emitted early in begin still reaches slots
    // connected after start returns.
    QTimer::singleShot(0, this, &Runner::begin);
}

QList<DeviceFamily *> Runner::families() const
{
    QList<DeviceFamily *> all;
    for (const auto &family : familyList)
        all << family.get();
    return all;
}

void Runner::finish(int exitCode)
{
    // finished is emitted once; later calls, such as a pool ending after an earlier finish, do
    // nothing.
    if (over)
        return;
    over = true;
    emit finished(exitCode);
}

void Runner::begin()
{
    cliOptions.command->begin(*this);
}

void Runner::findUnits()
{
    const QString problem = cliOptions.command->familyProblem(family(), cliOptions, runInputs);
    // A family the command cannot use ends the run with a usage error before any search.
    if (!problem.isEmpty()) {
        io.note(problem);
        finish(kExitUsage);
        return;
    }
    // Kept for allFound, which may end the search early, and for failEveryUnit.
    wantedUnits = cliOptions.command->units(cliOptions, runInputs);
    io.note(tr("searching %1 for up to %2").arg(family().key(), seconds(cliOptions.waitMs)));
    startSearch();
}

void Runner::startSearch()
{
    // Also run again by the port-wait timer, so the previous search is dropped first; deleting
    // null is a no-op on the first call.
    delete unitSearch;
    unitSearch = new UnitSearch(family(), this);
    connect(unitSearch, &UnitSearch::finished, this, &Runner::onSearched);
    unitSearch->start([this] { return allFound(wantedUnits); });
}

bool Runner::waitsForPort(const Failure &failure)
{
    // Only a bind failure on a port already in use is waited on; every other failure ends the run.
    if (failure.code != FailureCode::BindFailed || !failure.portInUse)
        return false;
    // The clock starts at the first busy port and is not restarted by retries.
    if (!portWait.isValid()) {
        portWait.start();
        notePortWait(failure);
    }
    // With --port-wait 2000 and 1800 ms gone, left is 200 and the retry comes in 200 ms; at 0 ms
    // gone it comes in 500. With --port-wait 0, left is never above 0, so it gives up at once.
    const qint64 left = cliOptions.portWaitMs - portWait.elapsed();
    if (left <= 0)
        return false;
    QTimer::singleShot(int(qMin<qint64>(left, kPortRetryMs)), this, &Runner::startSearch);
    return true;
}

void Runner::notePortWait(const Failure &failure)
{
    // No note when there is no waiting to do (--port-wait 0).
    if (portWaitNoted || cliOptions.portWaitMs <= 0)
        return;
    portWaitNoted = true;
    io.note(tr("port %1 is in use, by another run or program: waiting up to %2 for it")
                .arg(failure.port)
                .arg(seconds(cliOptions.portWaitMs)));
}

void Runner::waitsForPortIn(UnitJob *job)
{
    if (!job)
        return;
    // Jobs get the same limit, and their waitingForPort goes through the same once-only note.
    job->setPortWait(cliOptions.portWaitMs);
    connect(job, &UnitJob::waitingForPort, this, &Runner::notePortWait);
}

void Runner::failEveryUnit(const Failure &failure)
{
    // One entry per wanted unit, none with a device; with no units named only the header is
    // printed.
    entries.clear();
    for (const UnitAddress &unit : std::as_const(wantedUnits)) {
        Entry entry;
        entry.unit = unit.text;
        entry.error = Message::of(failure);
        entry.errorCode = errorcode::of(failure);
        entries << entry;
    }
    cliOptions.command->printHeader(*this);
    for (int i = 0; i < entries.size(); ++i)
        cliOptions.command->report(*this, i, entries.at(i).error);
}

// Returning true lets the search stop before its window ends.
bool Runner::allFound(const QList<UnitAddress> &wanted) const
{
    // Nothing named: every unit that answers within the window.
    if (wanted.isEmpty())
        return false;
    for (const UnitAddress &unit : wanted) {
        const QList<DeviceRecord> found = unitSearch->matching(unit);
        if (found.isEmpty())
            return false;
        // Only a MAC names one unit for sure. An address or a host name may
        // fit a device that has not answered yet: listen out the window to
        // know that it fits only one.
        if (!unit.address.isNull() || unit.mac.isEmpty())
            return false;
        // Each record that matched must carry the MAC asked for, or the search goes on.
        for (const DeviceRecord &device : found) {
            if (device.mac != unit.mac)
                return false;
        }
        // Commands that need a partner also wait until the first match's partner has answered.
        if (cliOptions.command->needsPartners() && !unitSearch->partnerOf(found.first()))
            return false;
    }
    return true;
}

void Runner::onSearched(const SearchSummary &summary)
{
    if (summary.failure.failed()) {
        if (waitsForPort(summary.failure))
            return;
        // Neither retried nor waited on: every named unit is reported with this failure and the
        // run exits as failed.
        io.note(describe(summary.failure));
        failEveryUnit(summary.failure);
        finish(kExitFailed);
        return;
    }
    for (const QString &note : searchNotes(summary))
        io.note(note);
    // The command's plan fills entries, preparations and jobs (planUnits or addEntry) before
    // runEntries starts them.
    emit unitsResolved();
    cliOptions.command->plan(*this);
    runEntries();
}

Runner::Resolved Runner::resolve(const UnitAddress &unit)
{
    const QList<DeviceRecord> found = unitSearch->matching(unit);
    // Exactly one match resolves; none is not_found, two or more is ambiguous with each candidate
    // listed.
    if (found.size() == 1)
        return Resolved{found.first(), Message(), QString()};
    if (found.isEmpty()) {
        io.note(tr("no such unit: %1 (no %2 device answered as it)").arg(output::printable(unit.text), family().key()));
        return Resolved{std::nullopt, Message::of(Failure::of(FailureCode::NotFound)),
                        QLatin1String(errorcode::kNotFound)};
    }
    // Each named so that the user can choose: a unit by its MAC, a board by
    // its host name and address.
    QStringList names;
    // A unit with a MAC is named by it and its address, a board by its host name, anything else by
    // its address alone.
    for (const DeviceRecord &device : found) {
        if (!device.mac.isEmpty())
            names << QStringLiteral("%1 (%2)").arg(macText(device.mac), device.addressText());
        else if (!device.hostname.isEmpty())
            names << output::named(device);
        else
            names << device.addressText();
    }
    const Message error
        = Message::translated("Runner", QT_TRANSLATE_NOOP("Runner", "%1 names %2 devices: %3; name one"))
              .arg(output::printable(unit.text))
              .arg(int(found.size()))
              .arg(names.join(QStringLiteral(", ")));
    // The local text is noted on err; the Message itself is kept in the entry and reported again
    // with the unit.
    io.note(error.local);
    return Resolved{std::nullopt, error, QLatin1String(errorcode::kAmbiguous)};
}

bool Runner::namesBoardsByHostname() const
{
    return family().supports(Command::HeadPairing);
}

Failure Runner::refusalFor(const DeviceRecord &device, Command command) const
{
    // A bad host name refuses the board before the family's own refusal is asked.
    if (namesBoardsByHostname()) {
        // Only TimeoutReset goes to every board; anything else names one.
        const Failure hostname = checkBoardHostname(device.hostname);
        if (hostname.failed())
            return hostname;
    }
    return family().refusal(command, device);
}

void Runner::addEntry(const Entry &entry, UnitJob *work)
{
    // Reparented so the runner's destructor deletes it; the preparation slot stays null, so
    // runEntries counts the entry as read without failure.
    if (work)
        work->setParent(this);
    waitsForPortIn(work);
    entries << entry;
    // entries, preparations and jobs stay the same length and share each index, which is also the
    // pools' index.
    preparations << nullptr;
    jobs << work;
}

void Runner::planUnits()
{
    planUnits(cliOptions.command->units(cliOptions, runInputs));
}

void Runner::planUnits(const QList<UnitAddress> &wanted)
{
    const CliCommand &command = *cliOptions.command;
    DeviceFamily &devices = family();
    QList<DeviceRecord> resolved;
    QStringList resolvedAs;
    // i is the index among the named units, passed to changesFor, so a plan row's changes stay
    // with its unit even after a duplicate has been skipped.
    for (int i = 0; i < wanted.size(); ++i) {
        Entry entry;
        entry.unit = wanted.at(i).text;
        UnitJob *job = nullptr;
        UnitJob *preparation = nullptr;
        const Resolved found = resolve(wanted.at(i));
        entry.error = found.error;
        entry.errorCode = found.errorCode;
        if (const std::optional<DeviceRecord> &device = found.device) {
            // A unit named twice is given its commands once.
            const auto same = std::find_if(resolved.cbegin(), resolved.cend(), [&](const DeviceRecord &other) {
                return other.address == device->address && other.mac == device->mac
                    && other.hostname == device->hostname;
            });
            if (same != resolved.cend()) {
                io.note(tr("%1 is the unit %2 names already: acting on it once")
                            .arg(output::printable(entry.unit),
                                 output::printable(resolvedAs.at(same - resolved.cbegin()))));
                continue;
            }
            resolved << *device;
            resolvedAs << entry.unit;
            entry.device = *device;
            entry.findings = std::make_shared<UnitFindings>();
            UnitTask &task = entry.task;
            task.unit = *device;
            task.changes = command.changesFor(i, cliOptions, runInputs);
            task.dryRun = cliOptions.dryRun;
            // A change set judged as no command is not checked for refusal.
            const std::optional<Command> judged = command.judgedAs(task.changes);
            const Failure refused = judged ? refusalFor(*device, *judged) : Failure{};
            // A refused unit keeps its error and gets neither preparation nor job.
            if (refused.failed()) {
                entry.error = Message::of(refused);
                entry.errorCode = errorcode::of(refused);
                io.note(tr("%1: %2").arg(output::printable(entry.unit), entry.error.local));
            } else {
                // The preparation logs in and, as needsRead decides, reads; it shares its findings
                // with the job, which composes from them later.
                preparation = unitPreparation(devices, task, runInputs, entry.findings, command.needsRead(task));
                job = command.work(devices, task, runInputs, entry.findings);
                preparation->setParent(this);
                job->setParent(this);
                waitsForPortIn(preparation);
                waitsForPortIn(job);
            }
        }
        // Unresolved and refused units are added too, with null jobs, so every named unit appears
        // in the output.
        entries << entry;
        preparations << preparation;
        jobs << job;
    }
}

int Runner::unitWidth() const
{
    // The widest printable name, by display width; 0 with no entries.
    int width = 0;
    for (const Entry &entry : entries)
        width = qMax(width, displaywidth::of(output::printable(entry.unit)));
    return width;
}

void Runner::runEntries()
{
    // First every login and read, writing nothing; then, once what the
    // units hold has been judged, the commands.
    auto *reads = new OperationPool(OperationPool::kDefaultLimit, this);
    for (int i = 0; i < entries.size(); ++i) {
        // Entries without a preparation enter the pool as already ended with no failure, keeping
        // its indices aligned with the entries.
        if (UnitJob *preparation = preparations.at(i))
            reads->add([preparation] { return preparation->started(); });
        else
            reads->addEnded(Failure{});
    }
    connect(reads, &OperationPool::ended, this,
            [this](int index, const Failure &failure) { entries[index].prepared = failure; });
    connect(reads, &OperationPool::allEnded, this, [this] {
        for (Entry &entry : entries) {
            // compose runs only for resolved, unrefused units whose read succeeded; its failure
            // becomes the entry's prepared result.
            if (entry.findings && entry.error.isEmpty() && !entry.prepared.failed())
                entry.prepared = cliOptions.command->compose(entry.task, *entry.findings);
        }
        const QStringList problems = addressingProblems();
        // One unit's addressing problem stops every unit: no job is run, nothing is written, and
        // the run ends as a usage error.
        if (problems.isEmpty()) {
            runWork();
            return;
        }
        for (const QString &problem : problems)
            io.note(problem);
        io.note(tr("nothing was written"));
        qDeleteAll(jobs);
        jobs.clear();
        finish(kExitUsage);
    });
    reads->start();
}

QStringList Runner::addressingProblems() const
{
    QStringList problems;
    for (const Entry &entry : entries) {
        // Units that failed earlier are skipped; their failure is reported elsewhere.
        if (!entry.findings || !entry.error.isEmpty() || entry.prepared.failed())
            continue;
        const Addressing &given = entry.task.changes.addressing;
        const Addressing written = addressingToWrite(entry.task, *entry.findings);
        // whereGiven names where the user gave the field, such as a plan cell, for the message.
        const Message problem = addressingcheck::problem(written, given, [this, &entry](AddressingField field) {
            return cliOptions.command->whereGiven(field, entry.unit, cliOptions, runInputs);
        });
        if (!problem.isEmpty())
            problems << tr("%1: %2").arg(output::printable(entry.unit), problem.local);
    }
    return problems;
}

void Runner::runWork()
{
    // The header is printed only now, after every read and the addressing check have passed.
    cliOptions.command->printHeader(*this);
    auto *pool = new OperationPool(OperationPool::kDefaultLimit, this);
    for (int i = 0; i < entries.size(); ++i) {
        // A failed login, read or compose ends the entry with that failure, and its job is deleted
        // unrun.
        if (entries.at(i).prepared.failed()) {
            delete jobs.at(i);
            pool->addEnded(entries.at(i).prepared);
        } else if (UnitJob *job = jobs.at(i)) {
            pool->add([job] { return startedOrNone(job); });
        } else {
            // Reached for units that were unresolved or refused; onEntryEnded then reports their
            // own error ahead of this NotFound.
            pool->addEnded(Failure::of(FailureCode::NotFound));
        }
    }
    connect(pool, &OperationPool::ended, this, &Runner::onEntryEnded);
    connect(pool, &OperationPool::allEnded, this, [this] {
        cliOptions.command->summarize(*this);
        // The exit code follows report's verdicts, not the pool's failures directly.
        finish(anyFailed ? kExitFailed : kExitSuccess);
    });
    pool->start();
}

void Runner::onEntryEnded(int index, const Failure &failure)
{
    Entry &ended = entries[index];
    // Message priority: the entry's earlier error, then nothing on success, then what the findings
    // say went wrong, then the failure's generic text.
    const bool worded = ended.findings && !ended.findings->why.isEmpty();
    const Message error = !ended.error.isEmpty() ? ended.error
        : !failure.failed()                      ? Message()
        : worded                                 ? ended.findings->why
                                                 : Message::of(failure);
    if (ended.error.isEmpty())
        ended.errorCode = errorcode::of(failure);
    else if (ended.errorCode.isEmpty())
        ended.errorCode = QLatin1String(errorcode::kInvalid); // a command's own refusal
    // report returns whether the entry counts as failed.
    if (cliOptions.command->report(*this, index, error))
        anyFailed = true;
}
