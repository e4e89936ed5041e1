// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/runner.h"

#include <QStringList>

#include <algorithm>
#include <QTimer>

#include "cli/addressing_check.h"
#include "cli/discover_run.h"
#include "cli/job_pool.h"
#include "cli/output.h"
#include "cli/unit_search.h"
#include "core/devices/families.h"
#include "core/devices/device_rules.h"
#include "core/devices/head_pairing.h"
#include "frontend/failure_text.h"

namespace {
QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'g', 4) + QStringLiteral(" s");
}

QString named(const DeviceRecord &device)
{
    return device.hostname.isEmpty() ? device.addressText()
                                     : QStringLiteral("%1 (%2)").arg(output::printable(device.hostname), device.addressText());
}

// A job of one command.
UnitJob *singleCommand(std::function<Operation *()> give)
{
    auto *job = new UnitJob;
    job->add([give](Failure *) { return give(); });
    return job;
}

// The changes a whole plan asks of its units, for the support check.
UnitChanges plannedChanges(const Plan &plan)
{
    UnitChanges all;
    for (const PlanRow &row : plan.rows) {
        if (row.changes.addressing.mode != Addressing::Mode::None)
            all.addressing.mode = row.changes.addressing.mode;
        if (row.changes.name)
            all.name = row.changes.name;
        if (row.changes.changesSerialPort()) {
            all.baudRate = row.changes.baudRate;
            all.flowControl = row.changes.flowControl;
            all.workMode = row.changes.workMode;
        }
    }
    return all;
}
}

Runner::Runner(const CliOptions &options, const RunInputs &inputs, DatagramNetwork &network, QIODevice &out,
               QIODevice &err, QObject *parent)
    : QObject(parent)
    , options(options)
    , inputs(inputs)
    , console(out, err)
    , credentials(inputs.factory)
{
    for (Family family : options.families) {
        families.push_back(createFamily(family, network, credentials));
        families.back()->setListeningWindow(options.waitMs);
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
    QTimer::singleShot(0, this, &Runner::begin);
}

void Runner::finish(int exitCode)
{
    if (over)
        return;
    over = true;
    emit finished(exitCode);
}

void Runner::begin()
{
    if (options.command == CliCommand::Discover) {
        QList<DeviceFamily *> searched;
        QStringList names;
        for (const auto &family : families) {
            searched << family.get();
            names << family->key();
        }
        console.note(QStringLiteral("searching %1 for %2").arg(names.join(QStringLiteral(", ")), seconds(options.waitMs)));
        auto *run = new DiscoverRun(searched, options.format, console, this);
        connect(run, &DiscoverRun::finished, this, &Runner::finish);
        run->start();
        return;
    }

    const QString problem = usageProblem();
    if (!problem.isEmpty()) {
        console.note(problem);
        finish(kExitUsage);
        return;
    }
    DeviceFamily &family = *families.front();
    const QList<UnitAddress> wanted = wantedUnits();
    search = new UnitSearch(family, this);
    connect(search, &UnitSearch::finished, this, &Runner::onSearched);
    console.note(QStringLiteral("searching %1 for up to %2").arg(family.key(), seconds(options.waitMs)));
    search->start([this, wanted] { return allFound(wanted); });
}

QString Runner::usageProblem() const
{
    const DeviceFamily &family = *families.front();
    QStringList unsupported;
    auto need = [&](Command command, const char *what) {
        if (!family.supports(command))
            unsupported << QString::fromLatin1(what);
    };
    const bool plan = options.command == CliCommand::Apply;
    const UnitChanges changes = plan ? plannedChanges(inputs.plan) : options.changes;
    switch (options.command) {
    case CliCommand::Show: need(Command::ReadSettings, "show"); break;
    case CliCommand::Restart: need(Command::Restart, "restart"); break;
    case CliCommand::FactoryReset: need(Command::FactoryReset, "factory-reset"); break;
    case CliCommand::Credentials: need(Command::WriteCredentials, "credentials"); break;
    case CliCommand::Pair: need(Command::HeadPairing, "pair"); break;
    case CliCommand::Unpair: need(Command::HeadPairing, "unpair"); break;
    case CliCommand::Set:
    case CliCommand::Apply:
        if (changes.addressing.mode != Addressing::Mode::None)
            need(Command::ApplyAddressing, plan ? "dhcp, ip, mask, gateway" : "--dhcp, --ip, --mask, --gateway");
        if (changes.name)
            need(Command::WriteName, plan ? "name" : "--name");
        if (changes.changesSerialPort())
            need(Command::SerialPort, plan ? "baud, flow, work_mode" : "--baud, --flow, --work-mode");
        if (changes.hwid)
            need(Command::Hwid, "--hwid");
        break;
    case CliCommand::Discover: break;
    }
    if (options.hasUser)
        need(Command::ReadSettings, "--user");
    if (!unsupported.isEmpty())
        return QStringLiteral("%1: not supported by %2").arg(unsupported.join(QStringLiteral(", ")), family.displayName());

    // A static address whose fields left out nothing can fill: a unit with
    // settings of its own keeps any of them, a board the mask and gateway
    // it reported, other devices none.
    const Addressing &given = options.changes.addressing;
    if (options.command == CliCommand::Set && given.mode == Addressing::Mode::Static
        && !family.supports(Command::ReadSettings)) {
        if (namesBoardsByHostname()) {
            if (given.address.isEmpty())
                return QStringLiteral("set on %1 needs --ip (a board keeps the mask and gateway it reported)")
                    .arg(family.displayName());
        } else if (given.address.isEmpty() || given.mask.isEmpty() || given.gateway.isEmpty()) {
            return QStringLiteral("set on %1 needs --ip, --mask and --gateway (the device reports none of them)")
                .arg(family.displayName());
        }
    }
    return QString();
}

QList<UnitAddress> Runner::wantedUnits() const
{
    QList<UnitAddress> wanted;
    if (options.command == CliCommand::Apply) {
        for (const PlanRow &row : inputs.plan.rows)
            wanted << row.unit;
        return wanted;
    }
    for (const QString &text : options.units) {
        if (const auto unit = parseUnitAddress(text))
            wanted << *unit;
    }
    return wanted;
}

bool Runner::allFound(const QList<UnitAddress> &wanted) const
{
    for (const UnitAddress &unit : wanted) {
        const QList<DeviceRecord> found = search->matching(unit);
        if (found.isEmpty())
            return false;
        // Only a MAC names one unit for sure. An address or a host name may
        // fit a device that has not answered yet: listen out the window to
        // know that it fits only one.
        if (!unit.address.isNull() || unit.mac.isEmpty())
            return false;
        for (const DeviceRecord &device : found) {
            if (device.mac != unit.mac)
                return false;
        }
        // Unpairing needs the partner too.
        if (options.command == CliCommand::Unpair && !search->partnerOf(found.first()))
            return false;
    }
    return true;
}

void Runner::onSearched(const SearchSummary &summary)
{
    if (summary.failure.failed()) {
        console.note(describe(summary.failure));
        finish(kExitFailed);
        return;
    }
    for (const QString &note : searchNotes(summary))
        console.note(note);
    emit unitsResolved();
    if (options.command == CliCommand::Pair || options.command == CliCommand::Unpair)
        planHeadsEntry();
    else
        planEntries();
    runEntries();
}

std::optional<DeviceRecord> Runner::resolve(const UnitAddress &unit, QString *error)
{
    const QList<DeviceRecord> found = search->matching(unit);
    if (found.size() == 1)
        return found.first();
    if (found.isEmpty()) {
        *error = describe(Failure::of(FailureCode::NotFound));
        console.note(QStringLiteral("no such unit: %1 (no %2 device answered as it)")
                         .arg(output::printable(unit.text), families.front()->key()));
        return std::nullopt;
    }
    // Each named so that the user can choose: a unit by its MAC, a board by
    // its host name and address.
    QStringList names;
    for (const DeviceRecord &device : found) {
        if (!device.mac.isEmpty())
            names << QStringLiteral("%1 (%2)").arg(macText(device.mac), device.addressText());
        else if (!device.hostname.isEmpty())
            names << named(device);
        else
            names << device.addressText();
    }
    *error = QStringLiteral("%1 names %2 devices: %3; name one")
                 .arg(output::printable(unit.text))
                 .arg(found.size())
                 .arg(names.join(QStringLiteral(", ")));
    console.note(*error);
    return std::nullopt;
}

bool Runner::namesBoardsByHostname() const
{
    return families.front()->supports(Command::HeadPairing);
}

Failure Runner::refusalFor(const DeviceRecord &device, Command command) const
{
    const DeviceFamily &family = *families.front();
    if (namesBoardsByHostname()) {
        // Only TimeoutReset goes to every board; anything else names one.
        const Failure hostname = checkBoardHostname(device.hostname);
        if (hostname.failed())
            return hostname;
    }
    return family.refusal(command, device);
}

void Runner::planEntries()
{
    DeviceFamily &family = *families.front();
    const QList<UnitAddress> wanted = wantedUnits();
    QList<DeviceRecord> resolved;
    QStringList resolvedAs;
    for (int i = 0; i < wanted.size(); ++i) {
        Entry entry;
        entry.unit = wanted.at(i).text;
        UnitJob *job = nullptr;
        UnitJob *preparation = nullptr;
        if (const auto device = resolve(wanted.at(i), &entry.error)) {
            // A unit named twice is given its commands once.
            const auto same = std::find_if(resolved.cbegin(), resolved.cend(), [&](const DeviceRecord &other) {
                return other.address == device->address && other.mac == device->mac && other.hostname == device->hostname;
            });
            if (same != resolved.cend()) {
                console.note(QStringLiteral("%1 is the unit %2 names already: acting on it once")
                                 .arg(output::printable(entry.unit), output::printable(resolvedAs.at(same - resolved.cbegin()))));
                continue;
            }
            resolved << *device;
            resolvedAs << entry.unit;
            entry.device = *device;
            entry.findings = std::make_shared<UnitFindings>();
            UnitTask &task = entry.task;
            task.command = options.command;
            task.unit = *device;
            task.changes = options.command == CliCommand::Apply ? inputs.plan.rows.at(i).changes : options.changes;
            task.dryRun = options.dryRun;
            std::optional<Command> command;
            switch (options.command) {
            case CliCommand::Restart: command = Command::Restart; break;
            case CliCommand::FactoryReset: command = Command::FactoryReset; break;
            default:
                if (task.changes.addressing.mode != Addressing::Mode::None)
                    command = Command::ApplyAddressing;
                else if (task.changes.hwid)
                    command = Command::Hwid;
                break;
            }
            const Failure refused = command ? refusalFor(*device, *command) : Failure{};
            if (refused.failed()) {
                entry.error = describe(refused);
                console.note(QStringLiteral("%1: %2").arg(output::printable(entry.unit), entry.error));
            } else {
                preparation = unitPreparation(family, task, inputs, entry.findings);
                job = unitWork(family, task, inputs, entry.findings);
            }
        }
        entries << entry;
        preparations << preparation;
        jobs << job;
    }
}

void Runner::planHeadsEntry()
{
    DeviceFamily *family = families.front().get();
    Entry entry;
    entry.unit = options.units.first();
    entries << entry;
    preparations << nullptr;
    jobs << nullptr;
    Entry &head = entries.last();
    auto refused = [this, &head](const DeviceRecord &board) {
        const Failure failure = refusalFor(board, Command::HeadPairing);
        if (failure.failed())
            head.error = QStringLiteral("%1: %2").arg(named(board), describe(failure));
        return failure.failed();
    };
    const QList<UnitAddress> wanted = wantedUnits();
    const auto main = resolve(wanted.first(), &head.error);
    if (!main)
        return;
    head.device = *main;

    if (options.command == CliCommand::Unpair) {
        const std::optional<DeviceRecord> partner = search->partnerOf(*main);
        if (!partner) {
            head.error = QStringLiteral("%1 is not paired").arg(named(*main));
            return;
        }
        if (refused(*main) || refused(*partner))
            return;
        console.note(QStringLiteral("unpairing %1 and %2").arg(named(*main), named(*partner)));
        jobs.last() = singleCommand([family, mainHead = *main, partnerHead = *partner] {
            return family->unpairHeads(mainHead, partnerHead);
        });
        return;
    }

    const auto secondary = resolve(wanted.at(1), &head.error);
    if (!secondary) {
        head.error = QStringLiteral("%1: %2").arg(output::printable(wanted.at(1).text), head.error);
        return;
    }
    if (secondary->address == main->address) {
        head.error = QStringLiteral("a board cannot be paired with itself");
        return;
    }
    // The heads the window's Pair view would offer: free main heads of the
    // main head's type.
    QList<headmode::Board> boards;
    const DeviceListModel &listed = search->devices();
    for (int row = 0; row < listed.size(); ++row)
        boards << headmode::Board{listed.at(row), listed.pairedAddress(row)};
    QList<QHostAddress> free;
    for (const headmode::HeadItem &item : headmode::headItems(boards, headmode::View::Pair, main->type))
        free << item.main;
    for (const DeviceRecord &board : {*main, *secondary}) {
        if (!free.contains(board.address)) {
            head.error = QStringLiteral("%1 is not a free main head of type %2")
                             .arg(named(board), output::printable(main->type));
            return;
        }
    }
    if (refused(*main) || refused(*secondary))
        return;
    console.note(QStringLiteral("pairing %1 with %2").arg(named(*main), named(*secondary)));
    jobs.last() = singleCommand([family, mainHead = *main, secondaryHead = *secondary] {
        return family->pairHeads(mainHead, secondaryHead);
    });
}

int Runner::unitWidth() const
{
    int width = 0;
    for (const Entry &entry : entries)
        width = qMax(width, int(output::printable(entry.unit).size()));
    return width;
}

void Runner::runEntries()
{
    // First every login and read, writing nothing; then, once what the
    // units hold has been judged, the commands.
    auto *reads = new JobPool(JobPool::kDefaultLimit, this);
    for (int i = 0; i < entries.size(); ++i) {
        if (preparations.at(i))
            reads->add(preparations.at(i));
        else
            reads->addEnded(Failure{});
    }
    connect(reads, &JobPool::ended, this, [this](int index, const Failure &failure) {
        entries[index].prepared = failure;
    });
    connect(reads, &JobPool::allEnded, this, [this] {
        const QStringList problems = addressingProblems();
        if (problems.isEmpty()) {
            runWork();
            return;
        }
        for (const QString &problem : problems)
            console.note(problem);
        console.note(QStringLiteral("nothing was written"));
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
        if (!entry.findings || !entry.error.isEmpty() || entry.prepared.failed())
            continue;
        const Addressing &given = entry.task.changes.addressing;
        const Addressing written = addressingToWrite(entry.task, *entry.findings);
        QString problem;
        if (options.command == CliCommand::Apply) {
            int line = 0;
            for (const PlanRow &row : inputs.plan.rows) {
                if (row.unit.text == entry.unit)
                    line = row.line;
            }
            problem = addressingcheck::problem(written, given, [this, line](AddressingField field) {
                return options.planPath + QLatin1Char(' ') + planCell(inputs.plan.columns, line, field);
            });
        } else {
            problem = addressingcheck::problem(written, given, [](AddressingField field) { return addressingOption(field); });
        }
        if (!problem.isEmpty())
            problems << QStringLiteral("%1: %2").arg(output::printable(entry.unit), problem);
    }
    return problems;
}

void Runner::runWork()
{
    if (options.command != CliCommand::Show)
        console.data(output::resultHeader(options.format, options.dryRun, unitWidth()));
    auto *pool = new JobPool(JobPool::kDefaultLimit, this);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).prepared.failed()) {
            delete jobs.at(i);
            pool->addEnded(entries.at(i).prepared);
        } else if (jobs.at(i)) {
            pool->add(jobs.at(i));
        } else {
            pool->addEnded(Failure::of(FailureCode::NotFound));
        }
    }
    connect(pool, &JobPool::ended, this, &Runner::onEntryEnded);
    connect(pool, &JobPool::allEnded, this, [this] { finish(anyFailed ? kExitFailed : kExitSuccess); });
    pool->start();
}

void Runner::onEntryEnded(int index, const Failure &failure)
{
    const Entry &entry = entries.at(index);
    QString error = !entry.error.isEmpty() ? entry.error : failure.failed() ? describe(failure) : QString();
    const bool read = entry.findings && entry.findings->settings;
    if (options.command == CliCommand::Show && error.isEmpty() && !read)
        error = describe(Failure::of(FailureCode::NoAnswer));
    if (!error.isEmpty())
        anyFailed = true;

    if (options.command == CliCommand::Show) {
        if (!error.isEmpty())
            console.note(QStringLiteral("%1: %2").arg(output::printable(entry.unit), error));
        else
            console.data(output::settingsText(options.format,
                                              output::settingsFields(entry.device, *entry.findings->settings)));
        return;
    }
    output::UnitResult result;
    result.unit = entry.unit;
    result.ok = error.isEmpty();
    result.error = error;
    result.planned = options.dryRun;
    if (options.dryRun && result.ok && entry.findings)
        result.writes = entry.findings->writes;
    console.data(output::resultLine(options.format, options.dryRun, result, unitWidth()));
}
