// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/hex_finder.h"

#include <QSet>

#include "core/devices/transport_failures.h"
#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "core/logging.h"

HexFinder::HexFinder(DatagramNetwork &network, QObject *parent)
    : QObject(parent)
    , network(network)
{
    window.setSingleShot(true);
    connect(&window, &QTimer::timeout, this, &HexFinder::finish);
}

HexFinder::~HexFinder() = default;

void HexFinder::start()
{
    if (running)
        return;
    running = true;
    collector.clear();
    result = HexSearchResult{};

    const QList<LocalAddress> locals = network.localIpv4Addresses();
    if (!hasUsableAddress(locals)) {
        qCDebug(lcDiscovery) << "no network interface to search on";
        result.failure = Failure::of(FailureCode::NoInterface);
        finishSoon();
        return;
    }

    result.interfaces = bindEveryAddress(locals);
    if (result.interfaces == 0) {
        // Not one address that leads to a network: the search cannot run.
        result.failure = result.skipped;
        result.failure.addresses.clear();
        result.skipped = Failure{};
        sockets.clear();
        finishSoon();
        return;
    }

    const QByteArray probe = hexproto::hexToBytes(QString::fromLatin1(hexproto::kDiscoveryProbeHex));
    for (const auto &socket : sockets) {
        if (!socket->send(probe, QHostAddress::Broadcast, kDevicePort))
            qCDebug(lcDiscovery) << "probe not sent from one address";
    }
    qCDebug(lcDiscovery) << "probing from" << sockets.size() << "addresses";
    window.start(windowMs);
}

int HexFinder::bindEveryAddress(const QList<LocalAddress> &locals)
{
    QSet<QString> interfaces;
    for (const LocalAddress &local : locals) {
        auto socket = network.createTransport();
        socket->setMaxDatagramSize(hexproto::kDiscoveryReplySize);
        const QHostAddress address = local.ip;
        connect(socket.get(), &DatagramTransport::received, this,
                [this, address](const Datagram &datagram) { onDatagram(datagram, address); });
        if (!socket->bind(address, kLocalPort)) {
            // One address's clash does not stop the others.
            qCDebug(lcDiscovery).noquote() << "cannot bind" << address.toString() << kLocalPort << "-"
                                           << socket->errorString();
            const Failure failure = bindFailure(*socket, kLocalPort);
            if (!result.skipped.failed())
                result.skipped = failure;
            result.skipped.portInUse = result.skipped.portInUse || failure.portInUse;
            result.skipped.addresses << address.toString();
            continue;
        }
        // A segment that floods the port must not crowd the units' replies out.
        socket->setLargeReceiveBuffer();
        sockets.push_back(std::move(socket));
        if (!local.loopback)
            interfaces.insert(local.interfaceName);
    }
    return int(interfaces.size());
}

void HexFinder::cancel()
{
    window.stop();
    sockets.clear();
    running = false;
}

void HexFinder::onDatagram(const Datagram &datagram, const QHostAddress &local)
{
    hexproto::ReplyShape shape = hexproto::ReplyShape::Ok;
    const auto verdict = collector.offer(datagram.data, datagram.sender, local, &shape);
    switch (verdict) {
    case DiscoveryCollector::Verdict::Rejected:
        qCDebug(lcDiscovery).noquote() << "not a discovery reply from" << datagram.sender.toString()
                                       << QStringLiteral("(%1 bytes)").arg(datagram.data.size());
        break;
    case DiscoveryCollector::Verdict::Dropped:
        qCDebug(lcDiscovery).noquote() << "reply dropped: too many units from" << datagram.sender.toString();
        break;
    case DiscoveryCollector::Verdict::Listed:
        // Listed all the same: only the length makes a reply.
        if (shape != hexproto::ReplyShape::Ok)
            qCDebug(lcDiscovery).noquote() << "reply from" << datagram.sender.toString() << "listed with"
                                           << hexproto::replyShapeName(shape);
        break;
    case DiscoveryCollector::Verdict::Duplicate:
        break;
    }
}

void HexFinder::finishSoon()
{
    QTimer::singleShot(0, this, &HexFinder::finish);
}

void HexFinder::finish()
{
    if (!running)
        return;
    window.stop();
    sockets.clear(); // frees port 1888 for the unit we talk to next
    running = false;
    result.devices = collector.devices();
    result.crowdedSenders = collector.crowdedSenders();
    qCDebug(lcDiscovery) << "search ended:" << result.devices.size() << "units";
    emit finished(result);
}
