// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/corvanta_family.h"

#include "core/devices/hex_device_client.h"
#include "core/hex/discovery_reply.h"
#include "core/hex/hex_codec.h"
#include "core/logging.h"

// One queued command for a unit. start runs it on the unit's client, and accepted runs on success
// before the operation finishes. The QPointers let an operation deleted meanwhile be skipped
// instead of finished.
struct CorvantaFamily::Job
{
    DeviceRecord unit;
    QPointer<Operation> operation;
    // The same operation when the command reads the unit's settings.
    QPointer<SettingsRead> read;
    std::function<void(HexDeviceClient &)> start;
    // Runs when the unit accepted the command.
    std::function<void()> accepted;
};

// The queue for one address: at most one job runs, and the rest wait in order.
struct CorvantaFamily::Lane
{
    std::deque<std::unique_ptr<Job>> waiting;
    std::unique_ptr<Job> running;
};

namespace {
// Units at a factory default share an address: a unit is its sender
// address and its MAC.
QByteArray unitIdentity(const DeviceRecord &unit)
{
    return unit.address.toString().toLatin1() + '/' + unit.mac.toHex();
}

QString unitCell(const DeviceRecord &unit, int column)
{
    // The columns follow traits.columns in order: 0 address, 1 decoded name, 2 formatted MAC. Any
    // other column is empty.
    switch (column) {
    case 0: return unit.addressText();
    case 1: return hexproto::decodeNameField(unit.nameField);
    case 2: return hexproto::formatMacText(QString::fromLatin1(unit.mac.toHex()));
    default: return QString();
    }
}

UnitSettingsCapability *unitSettingsOf(DeviceFamily &family)
{
    // The cast takes the family to be a CorvantaFamily, since only this family's kTraits installs
    // this accessor.
    return static_cast<CorvantaFamily *>(&family);
}

// Units that share an address are told apart only by the MAC inside a
// record; a refusal names no MAC. So one address, one command at a time.
QString laneKey(const DeviceRecord &unit)
{
    // Only the address, unlike unitIdentity. Units sharing an address therefore share one lane,
    // and their commands run one after another.
    return unit.address.toString();
}
}

// The traits are built once, when the program's statics are set up, by an immediately invoked
// lambda.
const FamilyTraits CorvantaFamily::kTraits = [] {
    FamilyTraits traits;
    traits.key = QStringLiteral("corvanta");
    traits.displayName = QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Corvanta Devices"));
    traits.shortName = QStringLiteral("Corvanta");
    traits.commands = {Command::Restart, Command::FactoryReset, Command::ApplyAddressing, Command::WebPage};
    traits.unitSettings = &unitSettingsOf;
    traits.columns = {QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Device IP")),
                      QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Device Name")),
                      QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "MAC"))};
    traits.cell = &unitCell;
    traits.nameColumn = 1;
    traits.identity = &unitIdentity;
    // A unit takes a new address this long after the settings frame; a
    // search sooner would not find it there yet.
    traits.researchAfterDhcpMs = 5500;
    // A static address is searched for after 3 s, sooner than the 5.5 s allowed for DHCP.
    traits.researchAfterStaticMs = 3000;
    // The discovery and the commands share port 1888.
    traits.searchWaitsForCommands = true;
    return traits;
}();

CorvantaFamily::CorvantaFamily(DatagramNetwork &net, CredentialStore &store, QObject *parent)
    : DeviceFamily(kTraits, parent)
    , network(net)
    , credentials(store)
    , port(net)
    , finder(port)
{
    connect(&finder, &HexFinder::unitFound, this, &CorvantaFamily::onUnitFound);
    connect(&finder, &HexFinder::finished, this, &CorvantaFamily::onSearchFinished);
}

CorvantaFamily::~CorvantaFamily()
{
    // Nothing may report into a half-gone family.
    for (const auto &[key, client] : clients)
        client->disconnect(this);
}

void CorvantaFamily::search()
{
    finder.start();
}

void CorvantaFamily::cancelSearch()
{
    finder.cancel();
}

void CorvantaFamily::onUnitFound(const DeviceRecord &unit)
{
    // What the unit answered now is what its next command goes by: its
    // name and the local address that heard it.
    const auto found = clients.find(unitIdentity(unit));
    if (found != clients.end())
        found->second->updateFromDiscovery(unit);
    emit deviceFound(unit);
}

void CorvantaFamily::onSearchFinished(const HexSearchResult &result)
{
    SearchSummary summary;
    summary.devices = int(result.devices.size());
    summary.interfaces = result.interfaces;
    summary.failure = result.failure;
    summary.skipped = result.skipped;
    summary.crowdedSenders = result.crowdedSenders;
    summary.tooManyDevices = result.tooManyUnits;
    summary.listLimit = DiscoveryCollector::kMaxUnits;
    emit searchFinished(summary);
}

void CorvantaFamily::cancelOperations()
{
    // Jobs are gathered first, then the lanes are cleared and the clients aborted, all before any
    // operation finishes. Code reacting to Cancelled then finds no queue left. A client that
    // reports finished later finds no lane in onClientFinished and is ignored.
    std::vector<std::unique_ptr<Job>> dropped;
    for (auto &[address, lane] : lanes) {
        if (lane.running)
            dropped.push_back(std::move(lane.running));
        for (auto &job : lane.waiting)
            dropped.push_back(std::move(job));
    }
    lanes.clear();
    for (const auto &[key, client] : clients)
        client->abort();
    for (const auto &job : dropped) {
        if (job->operation)
            job->operation->finish(Failure::of(FailureCode::Cancelled));
    }
}

HexDeviceClient &CorvantaFamily::clientFor(const DeviceRecord &unit)
{
    const QByteArray key = unitIdentity(unit);
    // Clients are kept by identity and created on first use with the pair stored for the MAC and
    // the factory pair. The finished connection captures the lane key, not the identity.
    std::unique_ptr<HexDeviceClient> &client = clients[key];
    if (!client) {
        client = std::make_unique<HexDeviceClient>(port, unit, credentials.pairFor(unit.mac));
        client->setFactoryPair(credentials.factory());
        const QString address = laneKey(unit);
        connect(client.get(), &HexDeviceClient::finished, this,
                [this, address](HexOperation, const Failure &failure) { onClientFinished(address, failure); });
    }
    return *client;
}

Operation *CorvantaFamily::enqueue(const DeviceRecord &unit, std::function<void(HexDeviceClient &)> start,
                                   std::function<void()> accepted)
{
    auto job = std::make_unique<Job>();
    job->unit = unit;
    // The operation is parented to the family, which keeps it alive until the family goes.
    job->operation = new Operation(this);
    job->start = std::move(start);
    job->accepted = std::move(accepted);
    Operation *operation = job->operation;
    enqueueJob(std::move(job));
    return operation;
}

SettingsRead *CorvantaFamily::enqueueRead(const DeviceRecord &unit, std::function<void(HexDeviceClient &)> start,
                                          std::function<void()> accepted)
{
    auto job = std::make_unique<Job>();
    job->unit = unit;
    // read and operation point at one object, so onClientFinished can finish it with the settings.
    job->read = new SettingsRead(this);
    job->operation = job->read.data();
    job->start = std::move(start);
    job->accepted = std::move(accepted);
    SettingsRead *read = job->read;
    enqueueJob(std::move(job));
    return read;
}

void CorvantaFamily::enqueueJob(std::unique_ptr<Job> job)
{
    const QString address = laneKey(job->unit);
    // The lane is created here if the address has none.
    lanes[address].waiting.push_back(std::move(job));
    // From the event loop: an operation never ends inside the call that gave it.
    QMetaObject::invokeMethod(
        this, [this, address] { runNext(address); }, Qt::QueuedConnection);
}

void CorvantaFamily::runNext(const QString &address)
{
    const auto found = lanes.find(address);
    // A queued runNext may arrive after cancelOperations removed the lane; it then does nothing.
    if (found == lanes.end())
        return;
    Lane &lane = found->second;
    // A job is still running; its end calls runNext again.
    if (lane.running)
        return;
    if (lane.waiting.empty()) {
        // Empty lanes are removed, so the map holds only addresses with work.
        lanes.erase(found);
        return;
    }
    lane.running = std::move(lane.waiting.front());
    lane.waiting.pop_front();
    // The client is looked up by the job's identity, so jobs in one lane may drive different
    // clients.
    HexDeviceClient &client = clientFor(lane.running->unit);
    // The pair the unit last accepted, whichever client learnt it.
    client.setWorkingPair(credentials.pairFor(lane.running->unit.mac));
    lane.running->start(client);
}

void CorvantaFamily::onClientFinished(const QString &address, const Failure &failure)
{
    const auto found = lanes.find(address);
    // A finish for a lane with no running job, for instance after a cancel, is dropped.
    if (found == lanes.end() || !found->second.running)
        return;
    // The job is taken out before its callbacks run, so the lane is free when runNext follows.
    const std::unique_ptr<Job> job = std::move(found->second.running);
    // accepted runs before the operation finishes, so a remembered pair is stored before callers
    // see the result.
    if (!failure.failed() && job->accepted)
        job->accepted();
    // A successful read finishes with the settings held by the client. A failed read is finished
    // like any other operation, with its failure and no settings.
    if (job->read && !failure.failed())
        job->read->finish(hexproto::recordUnitSettings(clientFor(job->unit).settingsRecord()));
    else if (job->operation)
        job->operation->finish(failure);
    // Starts the lane's next job, or removes the lane when none waits.
    runNext(address);
}

SettingsRead *CorvantaFamily::readSettings(const DeviceRecord &unit)
{
    return enqueueRead(unit, [](HexDeviceClient &client) { client.readSettings(); });
}

SettingsRead *CorvantaFamily::logIn(const DeviceRecord &unit, const Credentials &pair)
{
    // The tried pair is remembered for the MAC only if the unit accepted it.
    return enqueueRead(
        unit, [pair](HexDeviceClient &client) { client.tryCredentials(pair); },
        [this, unit, pair] { credentials.remember(unit.mac, pair); });
}

Operation *CorvantaFamily::restart(const DeviceRecord &unit)
{
    return enqueue(unit, [](HexDeviceClient &client) { client.restart(); });
}

Operation *CorvantaFamily::factoryReset(const DeviceRecord &unit)
{
    // A reset unit answers to the factory pair again.
    return enqueue(
        unit, [](HexDeviceClient &client) { client.factoryReset(); },
        [this, unit] { credentials.remember(unit.mac, credentials.factory()); });
}

Operation *CorvantaFamily::applyAddressing(const DeviceRecord &unit, const Addressing &addressing)
{
    // The flag text is 00 for DHCP and 80 for static. With Mode::None it keeps the default from
    // NetworkSettings. The address, mask and gateway are copied in every mode.
    hexproto::NetworkSettings settings;
    if (addressing.mode == Addressing::Mode::Dhcp)
        settings.ipModeFlag = QStringLiteral("00");
    else if (addressing.mode == Addressing::Mode::Static)
        settings.ipModeFlag = QStringLiteral("80");
    settings.address = addressing.address;
    settings.subnetMask = addressing.mask;
    settings.gateway = addressing.gateway;
    return enqueue(unit, [settings](HexDeviceClient &client) { client.applyNetwork(settings); });
}

QUrl CorvantaFamily::webPage(const DeviceRecord &unit) const
{
    // Tolerant parsing accepts the address text as it is, with no escaping step.
    return QUrl(QStringLiteral("http://") + unit.addressText(), QUrl::TolerantMode);
}

Operation *CorvantaFamily::writeName(const DeviceRecord &unit, const QString &name)
{
    return enqueue(unit, [name](HexDeviceClient &client) { client.writeName(name); });
}

Operation *CorvantaFamily::saveSerial(const DeviceRecord &unit, const SerialSettings &settings)
{
    return enqueue(unit, [settings](HexDeviceClient &client) { client.saveSerial(settings); });
}

Operation *CorvantaFamily::writeCredentials(const DeviceRecord &unit, const Credentials &newPair)
{
    // The new pair is remembered only once the unit accepted the write, so a failed write keeps
    // the old working pair.
    return enqueue(
        unit, [newPair](HexDeviceClient &client) { client.writeCredentials(newPair); },
        [this, unit, newPair] { credentials.remember(unit.mac, newPair); });
}
