// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// The hex device client over a transport the input drives: operations
// queued at any time, datagrams of any length from any sender, failed binds
// and sends, timer expiries in any order, aborts. Whatever happens, the
// client binds only the unit's local address on 1888, sends only well-formed
// frames for the unit to 1901, commits only right after a settings frame,
// reads at most five times per operation, takes only a whole record or
// refusal from the unit, and ends each operation exactly once, never inside
// the call that queued it.
//
// Late answers: every record or refusal from the unit answers one of the
// read frames sent so far, each at most once: the latest one or
// (LateAnswer) an earlier one, as long as that frame went out less than
// the client's quiet period plus one reply window ago. Whatever the order, an operation is only ever
// ended by an answer to a read frame that operation sent: a login is not
// accepted by the record of another pair's read, a read after a write does
// not take the answer of a read before it.
//
// Nothing waits on the clock: the harness starts queued operations with
// sendPostedEvents and ends the client's waits by sending its (named) timers
// their timer event, so every run is the same for the same input. A
// simulated clock moves to a timer's deadline when the harness ends it.
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include <deque>
#include <map>
#include <memory>
#include <set>

#include "core/devices/hex_device_client.h"
#include "core/hex/hex_frames.h"
#include "core/net/ports.h"
#include "fuzz_check.h"
#include "hex_client_script.h"

namespace {
const QHostAddress kUnit(QStringLiteral("10.77.0.30"));
const QHostAddress kLocal(QStringLiteral("10.77.0.1"));
const QByteArray kMac = QByteArray::fromHex("a1b2c3d4e5f6");

using namespace hexscript;

struct Run;

class ScriptedTransport : public DatagramTransport
{
public:
    explicit ScriptedTransport(Run &script)
        : run(script)
    {
    }

    using DatagramTransport::bind;
    bool bind(const QHostAddress &address, quint16 port, PortSharing sharing) override;
    bool joinGroup(const QHostAddress &) override
    {
        FUZZ_CHECK(false); // the client talks to one unit, never to a group
        return false;
    }
    bool send(const QByteArray &data, const QHostAddress &to, quint16 port) override;
    void close() override { bound = false; }
    bool isBound() const override { return bound; }
    TransportError error() const override { return lastError; }
    QString errorString() const override { return QStringLiteral("scripted failure"); }

    bool bound = false;

private:
    Run &run;
    TransportError lastError = TransportError::None;
};

class ScriptedNetwork : public DatagramNetwork
{
public:
    explicit ScriptedNetwork(Run &script)
        : run(script)
    {
    }
    std::unique_ptr<DatagramTransport> createTransport() override;
    QList<LocalAddress> localIpv4Addresses() const override
    {
        return {LocalAddress{kLocal, QStringLiteral("veth"), false}};
    }

private:
    Run &run;
};

// What the client did so far, checked as it happens.
struct Run
{
    QList<QPointer<ScriptedTransport>> transports;
    bool failBind = false;
    bool failSend = false;
    bool inCall = false;
    std::deque<HexOperation> pending; // queued, not yet ended
    int reads = 0;                    // read frames of the running operation
    QByteArray lastKind;              // the last frame of the running operation
    QByteArray answer;                // the unit's first record or refusal since the last read frame
    int answerOperation = -1;         // the operation whose read frame that answer answers
    int queueOnCompletion = -1;
    // The simulated clock, in ms, and when each running timer started.
    qint64 now = 0;
    std::map<QTimer *, qint64> startedAt;
    // Every read frame so far: when it went out and for which operation
    // (numbered from 0 in the order they run).
    struct ReadFrame
    {
        qint64 at;
        int operation;
        bool answered = false;
    };
    std::vector<ReadFrame> readFrames;
    int operationsOver = 0;
    std::unique_ptr<HexDeviceClient> client;

    ScriptedTransport *boundTransport() const
    {
        ScriptedTransport *found = nullptr;
        for (const auto &transport : transports) {
            if (transport && transport->bound) {
                FUZZ_CHECK(!found); // one port at a time
                found = transport;
            }
        }
        return found;
    }

    void operationEnded()
    {
        reads = 0;
        lastKind.clear();
        answer.clear();
        answerOperation = -1;
    }

    void onFinished(HexOperation operation, const Failure &failure);
    void queue(int kind, FuzzReader *input);
};

bool ScriptedTransport::bind(const QHostAddress &address, quint16 port, PortSharing sharing)
{
    FUZZ_CHECK(address == kLocal && port == ports::kHexLocal && sharing == PortSharing::Exclusive);
    FUZZ_CHECK(!bound);
    if (run.failBind) {
        run.failBind = false;
        lastError = TransportError::AddressInUse;
        return false;
    }
    FUZZ_CHECK(!run.boundTransport());
    bound = true;
    return true;
}

quint8 checksumOf(const QByteArray &frame)
{
    unsigned sum = 0;
    for (int i = 1; i + 1 < frame.size(); ++i)
        sum += quint8(frame.at(i));
    return quint8(sum);
}

int frameLength(const QByteArray &kind)
{
    if (kind == "ff1303" || kind == "ff1304" || kind == "ff1302" || kind == "ff130b")
        return 22;
    if (kind == "ff5206")
        return 85;
    if (kind == "ff5605")
        return 89;
    return -1;
}

bool ScriptedTransport::send(const QByteArray &data, const QHostAddress &to, quint16 port)
{
    FUZZ_CHECK(bound);
    FUZZ_CHECK(to == QHostAddress(QHostAddress::Broadcast) && port == ports::kHexDevice);
    const QByteArray kind = data.left(3).toHex();
    FUZZ_CHECK(data.size() == frameLength(kind));
    FUZZ_CHECK(quint8(data.back()) == checksumOf(data));
    FUZZ_CHECK(data.mid(3, 6) == kMac);
    if (kind == "ff5605")
        FUZZ_CHECK(data.mid(74, 6) == kMac);
    if (kind == "ff1304")
        FUZZ_CHECK(run.lastKind == "ff5605");
    if (kind == "ff1303") {
        FUZZ_CHECK(++run.reads <= HexDeviceClient::kMaxReadAttempts);
        run.answer.clear();
        run.answerOperation = -1;
        run.readFrames.push_back(Run::ReadFrame{run.now, run.operationsOver});
    }
    run.lastKind = kind;
    if (run.failSend) {
        run.failSend = false;
        return false;
    }
    return true;
}

std::unique_ptr<DatagramTransport> ScriptedNetwork::createTransport()
{
    auto transport = std::make_unique<ScriptedTransport>(run);
    run.transports.append(transport.get());
    return transport;
}

// The frame a successful operation ends with.
QByteArray finalFrame(HexOperation operation)
{
    switch (operation) {
    case HexOperation::Restart: return "ff1302";
    case HexOperation::FactoryReset: return "ff130b";
    case HexOperation::SaveSerial: return "ff5206";
    case HexOperation::ApplyNetwork:
    case HexOperation::WriteName:
    case HexOperation::WriteCredentials: return "ff1304";
    case HexOperation::Read:
    case HexOperation::TryCredentials: break;
    }
    return "ff1303";
}

void Run::onFinished(HexOperation operation, const Failure &failure)
{
    FUZZ_CHECK(!inCall);
    FUZZ_CHECK(!pending.empty() && pending.front() == operation);
    pending.pop_front();
    const int ended = operationsOver++;
    FUZZ_CHECK(!boundTransport()); // the port is held only while an operation runs
    switch (failure.code) {
    case FailureCode::None:
        FUZZ_CHECK(lastKind == finalFrame(operation));
        if (operation == HexOperation::Read || operation == HexOperation::TryCredentials) {
            FUZZ_CHECK(answer.size() == 260 && client->settingsHex().toLatin1() == answer.toHex());
            FUZZ_CHECK(answerOperation == ended); // never another read's answer
        }
        break;
    case FailureCode::Refused:
        FUZZ_CHECK(lastKind == "ff1303" && answer.size() == 4 && !client->holdsSettings());
        FUZZ_CHECK(answerOperation == ended);
        break;
    case FailureCode::NoAnswer: FUZZ_CHECK(reads == HexDeviceClient::kMaxReadAttempts && answer.isEmpty()); break;
    default: break;
    }
    operationEnded();
    if (queueOnCompletion >= 0) {
        const int kind = queueOnCompletion;
        queueOnCompletion = -1;
        queue(kind, nullptr);
    }
}

QString text(FuzzReader *input)
{
    return input ? QString::fromUtf8(input->piece()) : QStringLiteral("zudor");
}

void Run::queue(int kind, FuzzReader *input)
{
    static const HexOperation operations[OperationCount]
        = {HexOperation::Read,         HexOperation::TryCredentials,  HexOperation::Restart,
           HexOperation::FactoryReset, HexOperation::SaveSerial,      HexOperation::ApplyNetwork,
           HexOperation::WriteName,    HexOperation::WriteCredentials};
    const HexOperation operation = operations[kind % OperationCount];
    inCall = true;
    pending.push_back(operation);
    switch (operation) {
    case HexOperation::Read: client->readSettings(); break;
    case HexOperation::Restart: client->restart(); break;
    case HexOperation::FactoryReset: client->factoryReset(); break;
    case HexOperation::TryCredentials:
    case HexOperation::WriteCredentials: {
        const QString user = text(input);
        const Credentials pair{user, text(input)};
        if (operation == HexOperation::TryCredentials)
            client->tryCredentials(pair);
        else
            client->writeCredentials(pair);
        break;
    }
    case HexOperation::SaveSerial: {
        SerialSettings serial;
        serial.baudRate = BaudRate(input ? input->number() : 0);
        serial.workMode = WorkMode(input ? input->number() : 0);
        serial.flowControl = FlowControl(input ? input->number() : 1);
        client->saveSerial(serial);
        break;
    }
    case HexOperation::ApplyNetwork: {
        const unsigned mode = input ? input->byte() % 3 : 1;
        hexproto::NetworkSettings network;
        network.ipModeFlag = mode == 0 ? QStringLiteral("00") : mode == 1 ? QStringLiteral("80") : text(input);
        network.address = input ? text(input) : QStringLiteral("10.77.0.44");
        network.gateway = input ? text(input) : QStringLiteral("10.77.0.254");
        network.subnetMask = input ? text(input) : QStringLiteral("255.255.255.0");
        client->applyNetwork(network);
        break;
    }
    case HexOperation::WriteName: client->writeName(input ? text(input) : QStringLiteral("Rack 1")); break;
    }
    inCall = false;
}

QHostAddress senderOf(unsigned choice)
{
    switch (choice % 4) {
    case 0: return kUnit;
    case 1: return QHostAddress(QStringLiteral("::ffff:10.77.0.30"));
    case 2: return QHostAddress(QStringLiteral("10.77.0.31"));
    default: return kLocal;
    }
}

bool replyWindowOpen(const Run &run)
{
    const QTimer *reply = run.client->findChild<QTimer *>(QStringLiteral("replyWindow"));
    return reply && reply->isActive();
}

// `answers`: the read frame a record or refusal from the unit answers.
void deliver(Run &run, const QHostAddress &sender, const QByteArray &data, int answers)
{
    ScriptedTransport *transport = run.boundTransport();
    if (!transport)
        return; // a closed socket hears nothing
    const int size = int(data.size());
    // A unit answers each request once.
    const bool fromUnit = sender.isEqual(kUnit, QHostAddress::ConvertV4MappedToIPv4);
    if (fromUnit && answers >= 0 && (size == 260 || size == 4)) {
        if (run.readFrames[size_t(answers)].answered)
            return;
        run.readFrames[size_t(answers)].answered = true;
    }
    // The client judges only what its open reply window hears, and takes
    // the first answer.
    if (sender.isEqual(kUnit, QHostAddress::ConvertV4MappedToIPv4) && run.answer.isEmpty() && (size == 260 || size == 4)
        && replyWindowOpen(run)) {
        run.answer = data;
        run.answerOperation = answers >= 0 ? run.readFrames[size_t(answers)].operation : -1;
    }
    emit transport->received(Datagram{data, sender, ports::kHexDevice, kLocal});
}

// An answer to an earlier read frame, arriving now: only while it can still
// be on its way (the quiet period covers this much lateness).
void deliverLate(Run &run, unsigned back, unsigned kind)
{
    if (run.readFrames.empty())
        return;
    const size_t index = run.readFrames.size() - 1 - std::min<size_t>(back, run.readFrames.size() - 1);
    if (run.now - run.readFrames[index].at >= HexDeviceClient::kQuietMs + HexDeviceClient::kReplyWaitMs)
        return;
    QByteArray data = kind % 2 ? QByteArray::fromHex("ff130300") : QByteArray(260, '\0');
    if (data.size() == 260) {
        data[0] = char(index);
        data[1] = char(run.readFrames[index].operation);
    }
    deliver(run, kUnit, data, int(index));
}

QList<QTimer *> timersOf(HexDeviceClient &client)
{
    QTimer *reply = client.findChild<QTimer *>(QStringLiteral("replyWindow"));
    QTimer *commit = client.findChild<QTimer *>(QStringLiteral("commitGap"));
    FUZZ_CHECK(reply && commit);
    QList<QTimer *> timers{reply, commit};
    timers += client.findChildren<QTimer *>(QStringLiteral("quietPeriod"));
    return timers;
}

// After every step: a timer that runs and was not seen running started now.
void noteTimers(Run &run)
{
    if (!run.client)
        return;
    for (QTimer *timer : timersOf(*run.client)) {
        if (!timer->isActive())
            run.startedAt.erase(timer);
        else if (!run.startedAt.count(timer))
            run.startedAt[timer] = run.now;
    }
}

// Ends the first running wait of the client, the one `choice` names first;
// the clock moves on to its deadline.
bool expireTimer(Run &run, unsigned choice)
{
    const QList<QTimer *> timers = timersOf(*run.client);
    for (int i = 0; i < timers.size(); ++i) {
        QTimer *timer = timers[int((choice + unsigned(i)) % unsigned(timers.size()))];
        if (timer->isActive()) {
            const auto started = run.startedAt.find(timer);
            FUZZ_CHECK(started != run.startedAt.end());
            run.now = std::max(run.now, started->second + timer->interval());
            run.startedAt.erase(started);
            QTimerEvent expiry(timer->timerId());
            QCoreApplication::sendEvent(timer, &expiry);
            return true;
        }
    }
    return false;
}

void ensureApplication()
{
    // Timers need the thread's event dispatcher, which the application makes.
    static int argc = 1;
    static char name[] = "fuzz_hex_client";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    ensureApplication();
    FuzzReader input(data, size);
    Run run;
    ScriptedNetwork network(run);
    DeviceRecord unit;
    unit.address = kUnit;
    unit.localAddress = kLocal;
    unit.mac = kMac;
    unit.nameField = QByteArray("Dev1").leftJustified(16, '\0');
    run.client = std::make_unique<HexDeviceClient>(network, unit,
                                                   Credentials{QStringLiteral("zudor"), QStringLiteral("zudor")});
    QObject::connect(run.client.get(), &HexDeviceClient::finished,
                     [&run](HexOperation operation, const Failure &failure) { run.onFinished(operation, failure); });

    for (int step = 0; step < 256 && !input.atEnd() && run.client; ++step) {
        switch (input.byte() % ActionCount) {
        case Queue: run.queue(int(input.byte()), &input); break;
        case Deliver: {
            // From the unit, a record or refusal answers the latest read frame.
            const QHostAddress sender = senderOf(input.byte());
            deliver(run, sender, input.longPiece(), int(run.readFrames.size()) - 1);
            break;
        }
        case LateAnswer: {
            const unsigned back = input.byte();
            deliverLate(run, back, input.byte());
            break;
        }
        case StartQueued: QCoreApplication::sendPostedEvents(run.client.get(), QEvent::MetaCall); break;
        case ExpireTimer: expireTimer(run, input.byte()); break;
        case FailNextBind: run.failBind = true; break;
        case FailNextSend: run.failSend = true; break;
        case Abort:
            run.inCall = true;
            run.client->abort();
            run.inCall = false;
            run.operationsOver += int(run.pending.size());
            run.pending.clear();
            run.operationEnded();
            FUZZ_CHECK(!run.boundTransport() && !run.client->isBusy());
            break;
        case QueueOnCompletion: run.queueOnCompletion = int(input.byte()); break;
        case Destroy:
            // Going away in the middle of anything reports nothing.
            run.inCall = true;
            run.client.reset();
            run.inCall = false;
            FUZZ_CHECK(!run.boundTransport());
            break;
        }
        noteTimers(run);
    }

    // Left to itself, every queued operation ends, one by one: each takes a
    // start, a quiet period, five reply windows at most and a commit gap
    // (one more may be queued when the last but one ends).
    const int budget = 10 * (int(run.pending.size()) + 2);
    for (int step = 0; run.client && run.client->isBusy() && step < budget; ++step) {
        QCoreApplication::sendPostedEvents(run.client.get(), QEvent::MetaCall);
        noteTimers(run);
        expireTimer(run, 0);
        noteTimers(run);
    }
    if (run.client) {
        FUZZ_CHECK(!run.client->isBusy() && run.pending.empty());
        FUZZ_CHECK(!run.boundTransport());
    }
    return 0;
}
