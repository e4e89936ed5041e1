// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/corvanta_family.h"

#include "core/devices/hex_device_client.h"
#include "core/logging.h"

struct CorvantaFamily::Job
{
    DeviceRecord unit;
    QPointer<Operation> operation;
    std::function<void(HexDeviceClient &)> start;
    // Runs when the unit accepted the command.
    std::function<void()> accepted;
    bool reads = false;
};

namespace {
QByteArray unitKey(const DeviceRecord &unit)
{
    return unit.address.toString().toLatin1() + '/' + unit.mac.toHex();
}
}

CorvantaFamily::CorvantaFamily(DatagramNetwork &network, CredentialStore &credentials, QObject *parent)
    : DeviceFamily(parent)
    , network(network)
    , credentials(credentials)
    , port(network)
    , finder(port)
    , windowMs(HexFinder::kListeningWindowMs)
{
    connect(&finder, &HexFinder::unitFound, this, &CorvantaFamily::deviceFound);
    connect(&finder, &HexFinder::finished, this, &CorvantaFamily::onSearchFinished);
}

CorvantaFamily::~CorvantaFamily()
{
    // The clients are children; nothing may report into a half-gone family.
    for (HexDeviceClient *client : std::as_const(clients))
        client->disconnect(this);
}

QString CorvantaFamily::displayName() const
{
    return QStringLiteral("Corvanta Devices");
}

QString CorvantaFamily::key() const
{
    return QStringLiteral("corvanta");
}

bool CorvantaFamily::supports(Command command) const
{
    switch (command) {
    case Command::Hwid:
    case Command::HeadPairing:
        return false;
    default:
        return true;
    }
}

void CorvantaFamily::setListeningWindow(int ms)
{
    windowMs = ms;
    finder.setListeningWindow(ms);
}

void CorvantaFamily::search()
{
    // A command under way holds port 1888; the search starts after it.
    if (running) {
        searchWaiting = true;
        return;
    }
    finder.start();
}

void CorvantaFamily::cancelSearch()
{
    searchWaiting = false;
    finder.cancel();
}

void CorvantaFamily::onSearchFinished(const HexSearchResult &result)
{
    SearchSummary summary;
    summary.devices = int(result.devices.size());
    summary.interfaces = result.interfaces;
    summary.failure = result.failure;
    summary.skipped = result.skipped;
    summary.crowdedSenders = result.crowdedSenders;
    emit searchFinished(summary);
    runNext();
}

void CorvantaFamily::cancelOperations()
{
    std::deque<std::unique_ptr<Job>> dropped;
    dropped.swap(queue);
    if (running)
        dropped.push_front(std::move(running));
    for (HexDeviceClient *client : std::as_const(clients))
        client->abort();
    for (const auto &job : dropped) {
        if (job->operation)
            job->operation->finish(Failure::of(FailureCode::Cancelled));
    }
    if (searchWaiting) {
        searchWaiting = false;
        finder.start();
    }
}

HexDeviceClient &CorvantaFamily::clientFor(const DeviceRecord &unit)
{
    const QByteArray key = unitKey(unit);
    HexDeviceClient *client = clients.value(key);
    if (!client) {
        client = new HexDeviceClient(network, unit, credentials.pairFor(unit.mac), this);
        connect(client, &HexDeviceClient::finished, this,
                [this](HexOperation, const Failure &failure) { onClientFinished(failure); });
        clients.insert(key, client);
    }
    return *client;
}

Operation *CorvantaFamily::enqueue(const DeviceRecord &unit, std::function<void(HexDeviceClient &)> start,
                                   std::function<void()> accepted)
{
    auto job = std::make_unique<Job>();
    job->unit = unit;
    job->operation = new Operation(this);
    job->start = std::move(start);
    job->accepted = std::move(accepted);
    Operation *operation = job->operation;
    queue.push_back(std::move(job));
    // From the event loop: an operation never ends inside the call that gave it.
    QMetaObject::invokeMethod(this, &CorvantaFamily::runNext, Qt::QueuedConnection);
    return operation;
}

void CorvantaFamily::runNext()
{
    if (running || finder.isRunning())
        return;
    if (searchWaiting) {
        searchWaiting = false;
        finder.start();
        return;
    }
    if (queue.empty())
        return;
    running = std::move(queue.front());
    queue.pop_front();
    running->start(clientFor(running->unit));
}

void CorvantaFamily::onClientFinished(const Failure &failure)
{
    if (!running)
        return;
    const std::unique_ptr<Job> job = std::move(running);
    if (!failure.failed() && job->accepted)
        job->accepted();
    if (job->operation) {
        if (!failure.failed() && job->reads)
            job->operation->finish(hexproto::recordUnitSettings(clientFor(job->unit).settingsRecord()));
        else
            job->operation->finish(failure);
    }
    runNext();
}

Operation *CorvantaFamily::readSettings(const DeviceRecord &unit)
{
    Operation *operation = enqueue(unit, [](HexDeviceClient &client) { client.readSettings(); });
    queue.back()->reads = true;
    return operation;
}

Operation *CorvantaFamily::logIn(const DeviceRecord &unit, const Credentials &pair)
{
    Operation *operation = enqueue(
        unit, [pair](HexDeviceClient &client) { client.tryCredentials(pair); },
        [this, unit, pair] { credentials.remember(unit.mac, pair); });
    queue.back()->reads = true;
    return operation;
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
    return enqueue(
        unit, [newPair](HexDeviceClient &client) { client.writeCredentials(newPair); },
        [this, unit, newPair] { credentials.remember(unit.mac, newPair); });
}
