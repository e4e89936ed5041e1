// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/runner.h"

#include <QStringList>
#include <QTimer>

#include "cli/discover_run.h"
#include "cli/job_pool.h"
#include "cli/output.h"
#include "cli/unit_search.h"
#include "core/devices/families.h"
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
        if (row.changes.changesSerialPort())
            all.workMode = 0;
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
    QStringList addresses;
    for (const DeviceRecord &device : found)
        addresses << device.addressText();
    *error = QStringLiteral("%1 names %2 devices: %3").arg(output::printable(unit.text)).arg(found.size()).arg(addresses.join(QStringLiteral(", ")));
    return std::nullopt;
}

void Runner::planEntries()
{
    DeviceFamily &family = *families.front();
    const QList<UnitAddress> wanted = wantedUnits();
    for (int i = 0; i < wanted.size(); ++i) {
        Entry entry;
        entry.unit = wanted.at(i).text;
        UnitJob *job = nullptr;
        if (const auto device = resolve(wanted.at(i), &entry.error)) {
            entry.device = *device;
            entry.findings = std::make_shared<UnitFindings>();
            UnitTask task;
            task.command = options.command;
            task.unit = *device;
            task.changes = options.command == CliCommand::Apply ? inputs.plan.rows.at(i).changes : options.changes;
            task.dryRun = options.dryRun;
            job = unitJob(family, task, inputs, entry.findings);
        }
        entries << entry;
        jobs << job;
    }
}

void Runner::planHeadsEntry()
{
    DeviceFamily *family = families.front().get();
    Entry entry;
    entry.unit = options.units.first();
    entries << entry;
    jobs << nullptr;
    Entry &head = entries.last();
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
    if (options.command != CliCommand::Show)
        console.data(output::resultHeader(options.format, options.dryRun, unitWidth()));
    auto *pool = new JobPool(JobPool::kDefaultLimit, this);
    for (int i = 0; i < entries.size(); ++i) {
        if (jobs.at(i))
            pool->add(jobs.at(i));
        else
            pool->addEnded(Failure::of(FailureCode::NotFound));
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
