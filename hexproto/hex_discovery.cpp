/*
 * Finds hex-protocol devices by UDP broadcast and keeps the results in file-level lists that later
 * calls read. Each pass clears the address and reply lists, then, for each up local IPv4 address
 * in turn, binds the socket, broadcasts the probe, waits, listens until the window ends and closes
 * the socket. Each reply is stored as hex text at the same index as its sender, and the local
 * address that heard it goes into a map that grows across passes. While some reply has the wrong
 * length the pass is repeated; after the last allowed pass only complete replies are kept. A
 * discovery that keeps any device copies that map into the one sessions bind by.
 */
#include "hexproto/hex_discovery.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QThread>
#include <QUdpSocket>

#include "hexproto/hex_codec.h"
#include "hexproto/hex_frames.h"
#include "hexproto/settings_record.h"
#include "hexproto/stopwatch.h"

namespace {
// g_addresses and g_replies are parallel: entry i of each comes from the same datagram.
QList<QHostAddress> g_addresses;
QList<QString> g_replies;
QHash<QHostAddress, QHostAddress> g_senderInterfaces;
QHash<QHostAddress, QHostAddress> g_replyInterfaceMap;

void record(const QNetworkDatagram &datagram, const QHostAddress &local)
{
    const QHostAddress sender = datagram.senderAddress();
    g_addresses.append(sender);
    // A later reply from the same sender replaces the local address recorded for it.
    g_senderInterfaces.insert(sender, local);
    g_replies.append(QString::fromLatin1(datagram.data().toHex()));
}

// Listens for the rest of the window, sleeping on the socket between
// datagrams. Every datagram is read at its own size.
void listen(QUdpSocket &socket, const QHostAddress &local)
{
    Stopwatch watch;
    watch.begin();
    for (;;) {
        while (socket.hasPendingDatagrams())
            record(socket.receiveDatagram(), local);
        // With a 1.0 s window and 0.3 s gone, 700 ms remain. waitForReadyRead can return early on
        // a datagram, so the loop drains the socket and recomputes.
        const int remainingMs = int((hexdiscovery::kListenSeconds - watch.elapsedSeconds()) * 1000.0);
        if (remainingMs <= 0)
            break;
        socket.waitForReadyRead(remainingMs);
    }
    watch.stop();
}

// One pass over every local address; false when a bind failed, which ends
// the pass where it stands.
bool runPass(QUdpSocket &socket)
{
    g_addresses.clear();
    g_replies.clear();
    const QByteArray probe = hexproto::hexToBytes(QString::fromLatin1(hexproto::kDiscoveryProbeHex));
    // A QSet gives no fixed order, so the order of local addresses, and with it the order of
    // replies, can differ between runs.
    const QSet<QHostAddress> locals = hexdiscovery::localIpv4Addresses();
    for (const QHostAddress &local : locals) {
        if (!socket.bind(local, hexdiscovery::kLocalPort, QAbstractSocket::DefaultForPlatform)) {
            qDebug().noquote() << "Error binding to port:" << socket.errorString();
            // The lists keep whatever the addresses already probed in this pass gathered.
            return false;
        }
        socket.writeDatagram(probe, QHostAddress::Broadcast, hexdiscovery::kDevicePort);
        // Replies queue during the settle wait; the listen window is timed from after it.
        QThread::msleep(hexdiscovery::kSettleMs);
        listen(socket, local);
        // Closing unbinds the socket, so the next local address can bind the same port.
        socket.close();
    }
    return true;
}

bool allRepliesComplete()
{
    for (const QString &reply : qAsConst(g_replies)) {
        if (reply.size() != hexproto::kDiscoveryReplyHexLength)
            return false;
    }
    return true;
}

// Both lists are filtered by the same index, so each address stays paired with its reply.
void keepCompleteReplies()
{
    QList<QHostAddress> addresses;
    QList<QString> replies;
    for (int i = 0; i < g_replies.size(); ++i) {
        if (g_replies.at(i).size() == hexproto::kDiscoveryReplyHexLength) {
            addresses.append(g_addresses.at(i));
            replies.append(g_replies.at(i));
        }
    }
    g_addresses = addresses;
    g_replies = replies;
}
}

namespace hexdiscovery {
QSet<QHostAddress> localIpv4Addresses()
{
    QSet<QHostAddress> locals;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                locals.insert(entry.ip());
        }
    }
    return locals;
}

const QHash<QHostAddress, QHostAddress> &senderInterfaces()
{
    return g_senderInterfaces;
}
}

int discoverHexDevices(QUdpSocket &socket)
{
    // With kMaxPasses 3: if pass 2 has only complete replies, the loop stops there; if pass 3
    // still has a short one, the short replies are dropped.
    for (int pass = 1;; ++pass) {
        if (!runPass(socket))
            return -1;
        if (allRepliesComplete())
            break;
        if (pass == hexdiscovery::kMaxPasses) {
            keepCompleteReplies();
            break;
        }
    }
    // -1 when nothing complete remains; the reply-interface map then keeps what it held from the
    // last success.
    if (g_addresses.isEmpty())
        return -1;
    g_replyInterfaceMap = g_senderInterfaces;
    return 1;
}

QList<QHostAddress> discoveredAddresses()
{
    return g_addresses;
}

QList<QString> discoveredReplies()
{
    return g_replies;
}

// Returned by reference; a session reads it to pick the local address it binds.
QHash<QHostAddress, QHostAddress> &replyInterfaceMap()
{
    return g_replyInterfaceMap;
}
