#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QString>

class QUdpSocket;

// Discovery of hex-protocol devices: the probe is broadcast from every local
// IPv4 address in turn and the replies are recorded with the local address
// that reached each device.
namespace hexdiscovery {
inline constexpr quint16 kLocalPort = 1888;
inline constexpr quint16 kDevicePort = 1901;
inline constexpr unsigned long kSettleMs = 500;
inline constexpr double kListenSeconds = 1.0;
// A pass is repeated while some reply has the wrong length, at most this
// many passes in all; then only the complete replies are kept.
inline constexpr int kMaxPasses = 3;

QSet<QHostAddress> localIpv4Addresses();
const QHash<QHostAddress, QHostAddress> &senderInterfaces();
}

// One discovery (with its repeats). 1 when a device answered, -1 when none
// did or a bind failed. The socket must be unbound; it is left closed.
int discoverHexDevices(QUdpSocket &socket);

QList<QHostAddress> discoveredAddresses();
QList<QString> discoveredReplies();

// Device address -> local address that reached it, as of the last pass
// that found a device.
QHash<QHostAddress, QHostAddress> &replyInterfaceMap();
