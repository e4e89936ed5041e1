// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "fake_network.h"

#include <QTimer>
#include <QtTest>

namespace {
// Multicast group whose sends are handed back to group members on the sending port.
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

// Lowercase hex, as written into the log's hex field.
QString hexOf(const QByteArray &data)
{
    return QString::fromLatin1(data.toHex());
}

// One conversation: the app's address, and the peer's address and port.
QString peerKey(const QHostAddress &local, const QHostAddress &address, quint16 port)
{
    return withoutV4Mapping(local).toString() + QLatin1Char('>') + withoutV4Mapping(address).toString()
        + QLatin1Char(':') + QString::number(port);
}
}

// Starts with one loopback and one non-loopback address. The non-loopback one becomes the source
// of anything sent from a wildcard bind.
FakeNetwork::FakeNetwork(QObject *parent)
    : QObject(parent)
    , locals{LocalAddress{QHostAddress(QStringLiteral("127.0.0.1")), QStringLiteral("lo"), true},
             LocalAddress{QHostAddress(QStringLiteral("10.77.0.1")), QStringLiteral("veth-app"), false}}
{
}

FakeNetwork::~FakeNetwork()
{
    // Marks every transport that still exists as unbound; entries for destroyed transports test
    // false and are skipped.
    for (const auto &transport : transports) {
        if (transport)
            transport->bound = false;
    }
}

void FakeNetwork::setDevices(const QStringList &descriptions)
{
    QList<DeviceSpec> specs;
    for (const QString &description : descriptions) {
        DeviceSpec spec;
        QString error;
        // A malformed description aborts the run through qFatal instead of dropping that device.
        if (!parseDeviceLine(description, &spec, &error))
            qFatal("bad device description '%s': %s", qPrintable(description), qPrintable(error));
        specs << spec;
    }
    // Replaces any earlier set of simulated devices with one built from these specs.
    devices = std::make_unique<SimDevices>(specs, *this);
}

void FakeNetwork::occupy(const QHostAddress &address, quint16 port, PortSharing sharing)
{
    // Records a port held by another program. Duplicates are kept, so two occupy calls need two
    // release calls.
    others.append(Holder{address, port, sharing});
}

void FakeNetwork::release(const QHostAddress &address, quint16 port)
{
    // Removes only the first holder with that address and port; an unknown pair is ignored.
    for (int i = 0; i < others.size(); ++i) {
        if (others.at(i).address == address && others.at(i).port == port) {
            others.removeAt(i);
            return;
        }
    }
}

QList<FakeNetwork::Sent> FakeNetwork::sentTo(quint16 port) const
{
    QList<Sent> result;
    for (const Sent &datagram : appSent) {
        if (datagram.toPort == port)
            result << datagram;
    }
    return result;
}

QList<FakeNetwork::Sent> FakeNetwork::firstSentTo(quint16 port) const
{
    QList<Sent> result;
    for (const Sent &datagram : appSent) {
        // Leaves out datagrams marked resent, so a test counts each request once even if the app
        // repeated it.
        if (datagram.toPort == port && !datagram.resent)
            result << datagram;
    }
    return result;
}

QList<SimEvent> FakeNetwork::matching(const SimPredicate &predicate) const
{
    QList<SimEvent> result;
    for (const SimEvent &event : log) {
        if (predicate(event))
            result << event;
    }
    return result;
}

bool FakeNetwork::waitFor(const SimPredicate &predicate, int timeoutMs)
{
    // Checks the log with the event loop running, so delayed device handlers can add events while
    // waiting.
    return QTest::qWaitFor([&] { return count(predicate) > 0; }, timeoutMs);
}

int FakeNetwork::boundOn(quint16 port) const
{
    int n = 0;
    // Counts every live bound transport on the port whatever its address, so shared binds are each
    // counted.
    for (const auto &transport : transports) {
        if (transport && transport->bound && transport->port == port)
            ++n;
    }
    return n;
}

std::unique_ptr<DatagramTransport> FakeNetwork::createTransport()
{
    auto transport = std::make_unique<FakeTransport>(*this);
    // The network keeps only a non-owning pointer; the returned unique_ptr owns the transport.
    transports.append(transport.get());
    return transport;
}

bool FakeNetwork::isLocal(const QHostAddress &address) const
{
    for (const LocalAddress &local : locals) {
        if (local.ip == address)
            return true;
    }
    return false;
}

QHostAddress FakeNetwork::firstUsableAddress() const
{
    for (const LocalAddress &local : locals) {
        if (!local.loopback)
            return local.ip;
    }
    return QHostAddress(QStringLiteral("127.0.0.1"));
}

// As the kernel decides: two binds of one port clash when their addresses
// overlap, unless both asked to share it.
bool FakeNetwork::clashes(const QHostAddress &a, PortSharing aSharing, const QHostAddress &b, PortSharing bSharing)
{
    if (aSharing == PortSharing::Shared && bSharing == PortSharing::Shared)
        return false;
    return a == b || a == QHostAddress::AnyIPv4 || b == QHostAddress::AnyIPv4 || a == QHostAddress::Any
        || b == QHostAddress::Any;
}

bool FakeNetwork::bindTransport(FakeTransport *transport, const QHostAddress &address, quint16 port,
                                PortSharing sharing)
{
    // A transport that is already bound cannot be bound again; the attempt fails with Other.
    if (transport->bound) {
        transport->lastError = TransportError::Other;
        return false;
    }
    // Wildcards, local addresses and any multicast address are accepted as bind addresses.
    // Anything else fails with AddressNotAvailable.
    const bool bindable
        = address == QHostAddress::AnyIPv4 || address == QHostAddress::Any || isLocal(address) || address.isMulticast();
    if (!bindable) {
        transport->lastError = TransportError::AddressNotAvailable;
        return false;
    }
    // Ports held by other programs are checked first, then the app's own bound transports on the
    // same port. The first clash fails with AddressInUse.
    for (const Holder &holder : qAsConst(others)) {
        if (holder.port == port && clashes(holder.address, holder.sharing, address, sharing)) {
            transport->lastError = TransportError::AddressInUse;
            return false;
        }
    }
    for (const auto &other : qAsConst(transports)) {
        if (other && other != transport && other->bound && other->port == port
            && clashes(other->address, other->sharing, address, sharing)) {
            transport->lastError = TransportError::AddressInUse;
            return false;
        }
    }
    // Fields are set only on success, so a failed bind leaves the transport's earlier state
    // untouched.
    transport->address = address;
    transport->port = port;
    transport->sharing = sharing;
    transport->bound = true;
    transport->lastError = TransportError::None;
    return true;
}

void FakeNetwork::unbindTransport(FakeTransport *transport)
{
    transport->bound = false;
    // Unbinding also forgets joined groups, so after a new bind the transport must join again.
    transport->groups.clear();
}

bool FakeNetwork::sendFromApp(FakeTransport *transport, const QByteArray &data, const QHostAddress &to, quint16 toPort)
{
    if (sendFails)
        return false;
    // An unbound transport is first bound exclusively to the wildcard on the next ephemeral port,
    // and a clash there fails the send. The ephemeral counter advances even when that bind fails.
    if (!transport->bound && !bindTransport(transport, QHostAddress::AnyIPv4, nextEphemeral++, PortSharing::Exclusive))
        return false;
    QHostAddress from = transport->address;
    // A wildcard or group bind has no single source, so the first non-loopback local address is
    // used as the sender.
    if (from == QHostAddress::AnyIPv4 || from.isMulticast())
        from = firstUsableAddress();
    // Each conversation maps every payload sent in it to a flag. send sets the flag true once a
    // device answers, and the entry is dropped when an answer reaches a bound app transport. A
    // repeat therefore counts as resent only when it follows an answer the app has not yet heard.
    QHash<QByteArray, bool> &sentSince = unheard[peerKey(from, to, toPort)];
    const bool resent = sentSince.value(data, false);
    sentSince.insert(data, resent);
    const Sent datagram{from, transport->port, to, toPort, data, resent};
    appSent << datagram;

    // The group hands our own multicast back to us, as the kernel does.
    const Datagram echo{data, from, transport->port, to};
    // Group and broadcast sends are also delivered to the app's own listeners on that port.
    if (to == kGroup || to == QHostAddress::Broadcast)
        deliverToApp(echo, toPort);

    // Loopback traffic never reaches the simulated devices, and with no devices set nothing does.
    if (from.isLoopback() || !devices)
        return true;
    // toDevicesPending counts scheduled device work, so settle can wait until all of it has run.
    ++toDevicesPending;
    QTimer::singleShot(latencyMs, this, [this, datagram] {
        --toDevicesPending;
        if (!devices)
            return;
        // Logged as an rx event in the line format SimEvent parses, so the same predicates work on
        // it.
        log << SimEvent::fromLine(
            QStringLiteral("rx port=%1 from=%2 fromport=%3 to=%4 len=%5 hex=%6%7")
                .arg(datagram.toPort)
                .arg(datagram.from.toString())
                .arg(datagram.fromPort)
                .arg(datagram.to.toString())
                .arg(datagram.data.size())
                .arg(hexOf(datagram.data), datagram.resent ? QStringLiteral(" resent=1") : QString()));
        const SimDatagram incoming{datagram.data, datagram.from, datagram.fromPort, datagram.to};
        // handling points at the datagram being handled only during the handler call. A reply sent
        // from inside the handler can thus be tied to its request.
        handling = &datagram;
        // Port 1900 goes to the board handler and 1901 to the device handler. Datagrams to other
        // ports are logged but not answered.
        if (datagram.toPort == 1900)
            devices->handleBoardPort(incoming);
        else if (datagram.toPort == 1901)
            devices->handleDevicePort(incoming);
        handling = nullptr;
    });
    return true;
}

void FakeNetwork::deliverToApp(const Datagram &datagram, quint16 toPort)
{
    QList<QPointer<FakeTransport>> receivers;
    for (const auto &transport : qAsConst(transports)) {
        if (!transport || !transport->bound || transport->port != toPort)
            continue;
        const QHostAddress &bound = transport->address;
        bool hears = false;
        // Group traffic reaches transports that joined the group, and broadcast reaches only
        // wildcard binds. Unicast reaches an exact bind, or a wildcard bind when the destination
        // is a local address.
        if (datagram.destination == kGroup)
            hears = transport->joined(kGroup);
        else if (datagram.destination == QHostAddress::Broadcast)
            hears = bound == QHostAddress::AnyIPv4;
        else
            hears = bound == datagram.destination || (bound == QHostAddress::AnyIPv4 && isLocal(datagram.destination));
        if (hears)
            receivers << transport;
    }
    // Each receiver gets its own delayed delivery. The QPointer and bound checks drop transports
    // that were destroyed or closed in the meantime.
    for (const auto &receiver : receivers) {
        QTimer::singleShot(latencyMs, this, [this, receiver, datagram] {
            if (!receiver || !receiver->bound)
                return;
            // An answer to a broadcast or group request comes from the
            // device's own address.
            for (const QHostAddress &asked : {datagram.sender, QHostAddress(QHostAddress::Broadcast), kGroup})
                unheard.remove(peerKey(datagram.destination, asked, datagram.senderPort));
            // The conversations were cleared just above, so a later repeat of the request is
            // treated as a fresh send rather than resent.
            receiver->deliver(datagram);
        });
    }
}

void FakeNetwork::inject(const QHostAddress &from, quint16 fromPort, const QHostAddress &to, quint16 toPort,
                         const QByteArray &data)
{
    // Delivers straight to the app; nothing is logged and resend tracking is untouched unless a
    // receiver clears it.
    deliverToApp(Datagram{data, from, fromPort, to}, toPort);
}

void FakeNetwork::send(const QHostAddress &from, quint16 fromPort, const QByteArray &data, const QHostAddress &to,
                       quint16 toPort)
{
    // Every device transmission is logged as a tx event before it is delivered.
    log << SimEvent::fromLine(QStringLiteral("tx from=%1 to=%2 toport=%3 len=%4 hex=%5")
                                  .arg(from.toString())
                                  .arg(to.toString())
                                  .arg(toPort)
                                  .arg(data.size())
                                  .arg(hexOf(data)));
    // A reply sent from inside a handler back to the handled datagram's sender marks that payload
    // as answered in its conversation, but only if the conversation still holds it.
    if (handling && to == handling->from && toPort == handling->fromPort) {
        const auto conversation = unheard.find(peerKey(handling->from, handling->to, handling->toPort));
        if (conversation != unheard.end() && conversation->contains(handling->data))
            conversation->insert(handling->data, true);
    }
    deliverToApp(Datagram{data, from, fromPort, to}, toPort);
}

void FakeNetwork::act(const QString &device, const QString &kind, const QString &details)
{
    // For example, act("dev1", "restart", QString()) logs the line act dev=dev1 kind=restart.
    QString line = QStringLiteral("act dev=%1 kind=%2").arg(device, kind);
    if (!details.isEmpty())
        line += QLatin1Char(' ') + details;
    log << SimEvent::fromLine(line);
}

void FakeNetwork::later(int ms, std::function<void()> work)
{
    // Counted like in-flight datagrams, so settle also waits for deferred device work.
    ++toDevicesPending;
    QTimer::singleShot(ms, this, [this, work = std::move(work)] {
        --toDevicesPending;
        work();
    });
}

bool FakeNetwork::settle(int timeoutMs)
{
    // Becomes true once no datagram or deferred work remains for the devices. Deliveries to the
    // app are not counted.
    return QTest::qWaitFor([this] { return toDevicesPending == 0; }, timeoutMs);
}

FakeTransport::FakeTransport(FakeNetwork &net)
    : network(net)
{
}

FakeTransport::~FakeTransport()
{
    bound = false;
}

bool FakeTransport::bind(const QHostAddress &bindAddress, quint16 bindPort, PortSharing bindSharing)
{
    return network.bindTransport(this, bindAddress, bindPort, bindSharing);
}

bool FakeTransport::joinGroup(const QHostAddress &group)
{
    // joinFails lets a test make every join fail. An unbound transport cannot join a group either.
    if (!bound || network.joinFails) {
        lastError = TransportError::Other;
        return false;
    }
    groups.insert(group);
    return true;
}

bool FakeTransport::send(const QByteArray &data, const QHostAddress &to, quint16 toPort)
{
    return network.sendFromApp(this, data, to, toPort);
}

void FakeTransport::close()
{
    network.unbindTransport(this);
}

QString FakeTransport::errorString() const
{
    switch (lastError) {
    case TransportError::AddressInUse: return QStringLiteral("The bound address is already in use");
    case TransportError::AddressNotAvailable: return QStringLiteral("The address is not available");
    case TransportError::None: return QString();
    default: return QStringLiteral("Unknown error");
    }
}

void FakeTransport::deliver(const Datagram &datagram)
{
    // Datagrams larger than maxDatagramSize are dropped without emitting anything.
    if (datagram.data.size() > maxDatagramSize())
        return;
    Datagram heard = datagram;
    // Addresses are normalised so listeners never see IPv4-mapped IPv6 forms.
    heard.sender = withoutV4Mapping(datagram.sender);
    heard.destination = withoutV4Mapping(datagram.destination);
    emit received(heard);
}
