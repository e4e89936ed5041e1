// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/hex_finder.h"

#include <QSet>

#include "core/devices/transport_failures.h"
#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "core/logging.h"
#include "core/net/ports.h"

HexFinder::HexFinder(HexPort &hexPort, QObject *parent)
    : QObject(parent)
    , port(hexPort)
{
    window.setSingleShot(true);
    connect(&window, &QTimer::timeout, this, &HexFinder::finish);
    connect(&hexPort, &HexPort::received, this, &HexFinder::onDatagram);
}

HexFinder::HexFinder(DatagramNetwork &network, QObject *parent)
    : HexFinder(*new HexPort(network), parent)
{
    ownPort.reset(&port);
}

HexFinder::~HexFinder()
{
    releaseAll();
    if (ownPort)
        disconnect(ownPort.get(), nullptr, this, nullptr);
}

void HexFinder::releaseAll()
{
    for (const QHostAddress &local : std::as_const(held))
        port.release(local);
    held.clear();
}

void HexFinder::start()
{
    if (running)
        return;
    running = true;
    collector.clear();
    result = HexSearchResult{};

    const QList<LocalAddress> locals = port.network().localIpv4Addresses();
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
        releaseAll();
        finishSoon();
        return;
    }

    const QByteArray probe = hexproto::hexToBytes(QString::fromLatin1(hexproto::kDiscoveryProbeHex));
    for (const QHostAddress &local : std::as_const(held)) {
        if (!port.broadcast(local, probe))
            qCDebug(lcDiscovery).noquote() << "probe not sent from" << local.toString();
    }
    qCDebug(lcDiscovery) << "probing from" << held.size() << "addresses";
    window.start(windowMs);
}

int HexFinder::bindEveryAddress(const QList<LocalAddress> &locals)
{
    QSet<QString> interfaces;
    for (const LocalAddress &local : locals) {
        const Failure failure = port.acquire(local.ip);
        if (failure.failed()) {
            // One address's clash does not stop the others.
            qCDebug(lcDiscovery).noquote() << "cannot use" << local.ip.toString() << ports::kHexLocal;
            if (!result.skipped.failed())
                result.skipped = failure;
            result.skipped.portInUse = result.skipped.portInUse || failure.portInUse;
            result.skipped.addresses << local.ip.toString();
            continue;
        }
        held << local.ip;
        if (!local.loopback)
            interfaces.insert(local.interfaceName);
    }
    return int(interfaces.size());
}

void HexFinder::cancel()
{
    window.stop();
    releaseAll();
    running = false;
}

void HexFinder::onDatagram(const Datagram &datagram, const QHostAddress &local)
{
    if (!running || !held.contains(local))
        return;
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
    case DiscoveryCollector::Verdict::Full:
        qCDebug(lcDiscovery).noquote() << "reply dropped: the search listed" << DiscoveryCollector::kMaxUnits
                                       << "units already; from" << datagram.sender.toString();
        break;
    case DiscoveryCollector::Verdict::Listed:
        // Listed all the same: only the length makes a reply.
        if (shape != hexproto::ReplyShape::Ok)
            qCDebug(lcDiscovery).noquote()
                << "reply from" << datagram.sender.toString() << "listed with" << hexproto::replyShapeName(shape);
        emit unitFound(collector.devices().constLast());
        break;
    case DiscoveryCollector::Verdict::Duplicate: break;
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
    releaseAll();
    running = false;
    result.devices = collector.devices();
    result.crowdedSenders = collector.crowdedSenders();
    result.tooManyUnits = collector.overflowed();
    qCDebug(lcDiscovery) << "search ended:" << result.devices.size() << "units";
    emit finished(result);
}
