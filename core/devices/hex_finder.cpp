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

    QSet<QString> interfaces;
    for (const LocalAddress &local : locals) {
        auto socket = network.createTransport();
        socket->setMaxDatagramSize(hexproto::kDiscoveryReplySize);
        const QHostAddress address = local.ip;
        connect(socket.get(), &DatagramTransport::received, this,
                [this, address](const Datagram &datagram) { onDatagram(datagram, address); });
        if (!socket->bind(address, kLocalPort)) {
            result.failure = bindFailure(*socket, kLocalPort);
            qCDebug(lcDiscovery).noquote() << "cannot bind" << address.toString() << kLocalPort << "-"
                                           << socket->errorString();
            sockets.clear();
            finishSoon();
            return;
        }
        // A segment that floods the port must not crowd the units' replies out.
        socket->setLargeReceiveBuffer();
        sockets.push_back(std::move(socket));
        if (!local.loopback)
            interfaces.insert(local.interfaceName);
    }
    result.interfaces = int(interfaces.size());

    const QByteArray probe = hexproto::hexToBytes(QString::fromLatin1(hexproto::kDiscoveryProbeHex));
    for (const auto &socket : sockets) {
        if (!socket->send(probe, QHostAddress::Broadcast, kDevicePort))
            qCDebug(lcDiscovery) << "probe not sent from one address";
    }
    qCDebug(lcDiscovery) << "probing from" << sockets.size() << "addresses";
    window.start(windowMs);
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
    if (verdict == DiscoveryCollector::Verdict::Rejected)
        qCDebug(lcDiscovery).noquote() << "not a discovery reply from" << datagram.sender.toString() << "("
                                       << datagram.data.size() << "bytes," << hexproto::replyShapeName(shape)
                                       << ")";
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
    qCDebug(lcDiscovery) << "search ended:" << result.devices.size() << "units";
    emit finished(result);
}
