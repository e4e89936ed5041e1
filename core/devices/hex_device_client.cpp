// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/hex_device_client.h"

#include <QPointer>

#include "core/devices/device_rules.h"
#include "core/devices/transport_failures.h"
#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "core/logging.h"
#include "core/net/ipv4.h"

using namespace hexproto;

struct HexDeviceClient::Job
{
    HexOperation operation = HexOperation::Read;
    Credentials pair;        // TryCredentials, WriteCredentials
    SerialSettings serial;   // SaveSerial
    NetworkSettings network; // ApplyNetwork
    QString newName;         // WriteName
};

namespace {
bool readsOnly(HexOperation operation)
{
    return operation == HexOperation::Read || operation == HexOperation::TryCredentials;
}

// What to write: the fields given, and the unit's own where one is empty.
NetworkSettings mergedNetwork(const NetworkSettings &given, const NetworkSettings &held)
{
    NetworkSettings merged = given;
    if (merged.address.isEmpty())
        merged.address = held.address;
    if (merged.subnetMask.isEmpty())
        merged.subnetMask = held.subnetMask;
    if (merged.gateway.isEmpty())
        merged.gateway = held.gateway;
    return merged;
}

// A static addressing is judged as it will be written.
Failure judgedAddressing(const NetworkSettings &merged)
{
    if (merged.ipModeFlag != QLatin1String("80"))
        return Failure{};
    return checkStaticAddressing(merged.address, merged.subnetMask, merged.gateway);
}

// The settings frame takes effect only with the commit frame after it.
bool needsCommit(HexOperation operation)
{
    return operation == HexOperation::ApplyNetwork || operation == HexOperation::WriteName
        || operation == HexOperation::WriteCredentials;
}

QString macHexOf(const DeviceRecord &unit)
{
    return QString::fromLatin1(unit.mac.toHex());
}
}

HexDeviceClient::HexDeviceClient(HexPort &sharedPort, const DeviceRecord &unit, const Credentials &pair,
                                 QObject *parent)
    : QObject(parent)
    , port(sharedPort)
    , device(unit)
    , working(pair)
    , factory{builtInFactoryCredential(), builtInFactoryCredential()}
    , name(unit.nameField)
    , replyWindow(this)
    , commitGap(this)
{
    // Named children, so that a harness can find them and end a wait
    // without waiting.
    replyWindow.setObjectName(QStringLiteral("replyWindow"));
    commitGap.setObjectName(QStringLiteral("commitGap"));
    replyWindow.setSingleShot(true);
    replyWindow.setTimerType(Qt::PreciseTimer);
    connect(&replyWindow, &QTimer::timeout, this, &HexDeviceClient::onReplyWindowEnd);
    commitGap.setSingleShot(true);
    commitGap.setTimerType(Qt::PreciseTimer);
    connect(&commitGap, &QTimer::timeout, this, &HexDeviceClient::sendCommit);
    connect(&port, &HexPort::received, this, &HexDeviceClient::onDatagram);
    connect(&port, &HexPort::quietEnded, this, &HexDeviceClient::onQuietEnded);
}

HexDeviceClient::HexDeviceClient(DatagramNetwork &network, const DeviceRecord &unit, const Credentials &pair,
                                 QObject *parent)
    : HexDeviceClient(*new HexPort(network), unit, pair, parent)
{
    ownPort.reset(&port);
    // A child, so that a harness finds its timers with the client's.
    ownPort->setParent(this);
}

HexDeviceClient::~HexDeviceClient()
{
    releasePort();
    if (ownPort)
        disconnect(ownPort.get(), nullptr, this, nullptr);
}

NetworkSettings HexDeviceClient::currentNetwork() const
{
    return holdsSettings() ? recordNetworkSettings(settingsHex()) : NetworkSettings{};
}

void HexDeviceClient::updateFromDiscovery(const DeviceRecord &found)
{
    // The port held for a running operation is let go where it was taken.
    device.localAddress = found.localAddress;
    device.nameField = found.nameField;
    name = found.nameField;
    record.clear();
}

void HexDeviceClient::setWorkingPair(const Credentials &pair)
{
    if (pair == working)
        return;
    working = pair;
    record.clear();
}

void HexDeviceClient::readSettings()
{
    enqueue(Job{HexOperation::Read, {}, {}, {}, {}});
}

void HexDeviceClient::tryCredentials(const Credentials &pair)
{
    enqueue(Job{HexOperation::TryCredentials, pair, {}, {}, {}});
}

void HexDeviceClient::restart()
{
    enqueue(Job{HexOperation::Restart, {}, {}, {}, {}});
}

void HexDeviceClient::factoryReset()
{
    enqueue(Job{HexOperation::FactoryReset, {}, {}, {}, {}});
}

void HexDeviceClient::saveSerial(const SerialSettings &settings)
{
    enqueue(Job{HexOperation::SaveSerial, {}, settings, {}, {}});
}

void HexDeviceClient::applyNetwork(const NetworkSettings &settings)
{
    enqueue(Job{HexOperation::ApplyNetwork, {}, {}, settings, {}});
}

void HexDeviceClient::writeName(const QString &newName)
{
    enqueue(Job{HexOperation::WriteName, {}, {}, {}, newName});
}

void HexDeviceClient::writeCredentials(const Credentials &newPair)
{
    enqueue(Job{HexOperation::WriteCredentials, newPair, {}, {}, {}});
}

void HexDeviceClient::abort()
{
    queue.clear();
    current.reset();
    waitingForQuiet = false;
    // A read frame is out: its answer may still come.
    if (replyWindow.isActive())
        port.keepQuiet(device.address, kQuietMs + kReplyWaitMs);
    replyWindow.stop();
    commitGap.stop();
    releasePort();
    answer.clear();
    commitFrame.clear();
}

void HexDeviceClient::enqueue(Job job)
{
    queue.push_back(std::make_unique<Job>(std::move(job)));
    scheduleNext();
}

void HexDeviceClient::scheduleNext()
{
    if (nextScheduled || current || queue.empty())
        return;
    // From the event loop, so that `finished` never fires inside the call
    // that queued the operation.
    nextScheduled = true;
    QMetaObject::invokeMethod(this, &HexDeviceClient::startNext, Qt::QueuedConnection);
}

Failure HexDeviceClient::validate(const Job &job) const
{
    switch (job.operation) {
    case HexOperation::TryCredentials: return Failure::of(checkCredentials(job.pair));
    case HexOperation::WriteCredentials: return Failure::of(checkCredentialWidths(job.pair));
    case HexOperation::WriteName:
        if (job.newName.isEmpty())
            return Failure::of(FailureCode::EmptyName);
        if (job.newName.toUtf8().size() > kMaxNameBytes)
            return Failure::of(FailureCode::NameTooLong);
        return checkDeviceText(job.newName);
    case HexOperation::SaveSerial:
        if (!serialport::isKnown(job.serial.workMode))
            return Failure::of(FailureCode::NoWorkMode);
        if (!serialport::isKnown(job.serial.baudRate) || !serialport::isKnown(job.serial.flowControl))
            return Failure::of(FailureCode::NoSerialChoice);
        break;
    case HexOperation::ApplyNetwork:
        if (job.network.ipModeFlag != QLatin1String("00") && job.network.ipModeFlag != QLatin1String("80"))
            return Failure::of(FailureCode::NoIpMode);
        // An empty field keeps what the unit holds.
        for (const QString &text : {job.network.address, job.network.subnetMask, job.network.gateway}) {
            if (!text.isEmpty() && !canonicalIpv4(text))
                return Failure::of(FailureCode::InvalidAddress);
        }
        // All three given: judged before anything is sent, the read too.
        if (!job.network.address.isEmpty() && !job.network.subnetMask.isEmpty() && !job.network.gateway.isEmpty())
            return judgedAddressing(job.network);
        break;
    default: break;
    }
    return Failure{};
}

void HexDeviceClient::startNext()
{
    nextScheduled = false;
    if (current || queue.empty())
        return;
    current = std::move(queue.front());
    queue.pop_front();

    const Failure invalid = validate(*current);
    if (invalid.failed()) {
        complete(invalid);
        return;
    }
    if (current->operation == HexOperation::TryCredentials)
        startRead(current->pair);
    else if (current->operation == HexOperation::Read || !holdsSettings())
        startRead(working);
    else
        sendFrames();
}

Failure HexDeviceClient::holdPort()
{
    if (holdingPort)
        return Failure{};
    const Failure failure = port.acquire(device.localAddress);
    holdingPort = !failure.failed();
    if (holdingPort)
        heldLocal = device.localAddress;
    return failure;
}

void HexDeviceClient::releasePort()
{
    if (holdingPort)
        port.release(heldLocal);
    holdingPort = false;
}

void HexDeviceClient::startRead(const Credentials &pair)
{
    readPair = pair;
    attempt = 0;
    if (port.isQuiet(device.address)) {
        // Answers to the last exchange on this address may still come.
        qCDebug(lcHex).noquote() << "read" << device.addressText() << "waits for the address to be quiet";
        waitingForQuiet = true;
        return;
    }
    readAttempt();
}

void HexDeviceClient::onQuietEnded(const QHostAddress &unit)
{
    if (!waitingForQuiet || !unit.isEqual(device.address, QHostAddress::ConvertV4MappedToIPv4))
        return;
    waitingForQuiet = false;
    readAttempt();
}

void HexDeviceClient::readAttempt()
{
    ++attempt;
    answer.clear();
    const QByteArray frame
        = hexToBytes(controlFrame(ControlCommand::Read, macHexOf(device), readPair.username, readPair.password));
    if (frame.isEmpty()) {
        // Only a pair too wide for its fields keeps the frame from being built.
        const FailureCode width = checkCredentialWidths(readPair);
        complete(Failure::of(width != FailureCode::None ? width : FailureCode::NoAnswer));
        return;
    }
    if (const Failure failure = holdPort(); failure.failed()) {
        complete(failure);
        return;
    }
    qCDebug(lcHex).noquote() << "read" << device.addressText() << "attempt" << attempt;
    if (!port.broadcast(heldLocal, frame))
        qCDebug(lcHex) << "read frame not sent";
    replyWindow.start(kReplyWaitMs);
}

void HexDeviceClient::onDatagram(const Datagram &datagram, const QHostAddress &local)
{
    // The port is shared: only an answer to our own read, heard where we
    // asked, is ours to judge.
    if (!replyWindow.isActive() || local != heldLocal)
        return;
    // Only the unit answers for itself.
    if (!datagram.sender.isEqual(device.address, QHostAddress::ConvertV4MappedToIPv4)) {
        qCDebug(lcHex).noquote() << "ignored a datagram from" << datagram.sender.toString();
        return;
    }
    // Each datagram is a whole answer or none: pieces never add up to one,
    // and the first answer of an attempt is the one that counts.
    const int size = int(datagram.data.size());
    if (!answer.isEmpty() || (size != kSettingsRecordSize && size != kRefusalSize)) {
        qCDebug(lcHex).noquote() << "ignored" << size << "bytes from" << device.addressText();
        return;
    }
    answer = datagram.data;
}

void HexDeviceClient::onReplyWindowEnd()
{
    releasePort();
    const bool gotRecord = answer.size() == kSettingsRecordSize;
    const bool ends = gotRecord || answer.size() == kRefusalSize || attempt >= kMaxReadAttempts;
    // A record that answered the one request sent leaves nothing in
    // flight; any other end may still have answers on their way.
    if (ends && !(gotRecord && attempt == 1))
        port.keepQuiet(device.address, kQuietMs);
    if (answer.size() == kSettingsRecordSize) {
        record = answer;
        answer.clear();
        if (current->operation == HexOperation::TryCredentials)
            working = readPair;
        qCDebug(lcHex).noquote() << "read" << device.addressText() << ": settings record";
        if (readsOnly(current->operation))
            complete(Failure{});
        else
            sendFrames();
        return;
    }
    if (answer.size() == kRefusalSize) {
        record.clear();
        answer.clear();
        qCDebug(lcHex).noquote() << "read" << device.addressText() << ": refused";
        complete(Failure::of(FailureCode::Refused));
        return;
    }
    qCDebug(lcHex).noquote() << "read" << device.addressText() << ": no answer";
    if (attempt < kMaxReadAttempts) {
        readAttempt();
        return;
    }
    complete(Failure::of(FailureCode::NoAnswer));
}

void HexDeviceClient::sendFrames()
{
    const QString mac = macHexOf(device);
    QByteArray frame;
    commitFrame.clear();
    switch (current->operation) {
    case HexOperation::Restart:
        frame = hexToBytes(controlFrame(ControlCommand::Restart, mac, working.username, working.password));
        break;
    case HexOperation::FactoryReset:
        frame = hexToBytes(controlFrame(ControlCommand::FactoryReset, mac, working.username, working.password));
        break;
    case HexOperation::SaveSerial:
        frame = hexToBytes(serialSettingsFrame(mac, working.username, working.password, current->serial));
        break;
    case HexOperation::ApplyNetwork:
    case HexOperation::WriteName:
    case HexOperation::WriteCredentials: {
        NetworkSettings network = currentNetwork();
        if (current->operation == HexOperation::ApplyNetwork) {
            network = mergedNetwork(current->network, network);
            const Failure unusable = judgedAddressing(network);
            if (unusable.failed()) {
                complete(unusable);
                return;
            }
        }
        const Credentials written = current->operation == HexOperation::WriteCredentials ? current->pair : working;
        const QByteArray nameBytes = current->operation == HexOperation::WriteName
            ? current->newName.toUtf8().leftJustified(kMaxNameBytes, '\0')
            : name.leftJustified(kMaxNameBytes, '\0', true);
        SettingsFrameFields fields;
        fields.macHex = mac;
        fields.username = working.username;
        fields.password = working.password;
        fields.ipModeFlag = network.ipModeFlag;
        fields.ipAddress = canonicalIpv4(network.address).value_or(QString());
        fields.gateway = canonicalIpv4(network.gateway).value_or(QString());
        fields.subnetMask = canonicalIpv4(network.subnetMask).value_or(QString());
        fields.nameHex = QString::fromLatin1(nameBytes.toHex());
        fields.newUsername = written.username;
        fields.newPassword = written.password;
        frame = hexToBytes(settingsFrame(fields));
        commitFrame = hexToBytes(controlFrame(ControlCommand::Commit, mac, working.username, working.password));
        break;
    }
    default: complete(Failure{}); return;
    }
    if (frame.isEmpty() || (needsCommit(current->operation) && commitFrame.isEmpty())) {
        // A field that does not fit its width, or an address part above 255.
        complete(Failure::of(FailureCode::InvalidAddress));
        return;
    }

    if (const Failure failure = holdPort(); failure.failed()) {
        complete(failure);
        return;
    }
    if (!port.broadcast(heldLocal, frame)) {
        releasePort();
        complete(Failure::of(FailureCode::SendFailed));
        return;
    }
    if (!commitFrame.isEmpty()) {
        commitGap.start(kCommitGapMs);
        return;
    }
    releasePort();
    // A serial write leaves the record's addressing and name as they are,
    // and nothing is built from its serial part: a read always asks anew.
    if (current->operation == HexOperation::FactoryReset) {
        // The unit is back to its factory settings and pair.
        record.clear();
        working = factory;
    }
    complete(Failure{});
}

void HexDeviceClient::sendCommit()
{
    const bool sent = holdingPort && port.broadcast(heldLocal, commitFrame);
    releasePort();
    commitFrame.clear();
    if (!sent) {
        complete(Failure::of(FailureCode::SendFailed));
        return;
    }
    // The record no longer says what the unit holds: the next command reads.
    record.clear();
    switch (current->operation) {
    case HexOperation::WriteName: name = current->newName.toUtf8().leftJustified(kMaxNameBytes, '\0'); break;
    case HexOperation::WriteCredentials: working = current->pair; break;
    default: break;
    }
    complete(Failure{});
}

void HexDeviceClient::complete(const Failure &failure)
{
    const HexOperation operation = current->operation;
    current.reset();
    qCDebug(lcHex).noquote() << "operation" << int(operation) << "on" << device.addressText()
                             << "ended:" << failureName(failure.code);
    const QPointer<HexDeviceClient> self(this);
    emit finished(operation, failure);
    if (self)
        scheduleNext();
}
