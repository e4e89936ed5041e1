// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/net/udp_network.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QVariant>

#include <algorithm>

#include "core/logging.h"

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#endif

namespace {
// Maps the three socket errors that callers tell apart; every other error becomes Other.
TransportError toTransportError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::AddressInUseError: return TransportError::AddressInUse;
    case QAbstractSocket::SocketAccessError: return TransportError::AccessDenied;
    case QAbstractSocket::SocketAddressNotAvailableError: return TransportError::AddressNotAvailable;
    default: return TransportError::Other;
    }
}
}

UdpTransport::UdpTransport()
{
    // All receiving is driven by readyRead; nothing reads the socket anywhere else.
    connect(&socket, &QUdpSocket::readyRead, this, &UdpTransport::readBatch);
}

bool UdpTransport::bind(const QHostAddress &address, quint16 port, PortSharing sharing)
{
    // Cleared first, so error() describes only this bind attempt.
    lastError = TransportError::None;
    const QAbstractSocket::BindMode mode = sharing == PortSharing::Shared
        ? QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint
        : QAbstractSocket::DefaultForPlatform;
    if (socket.bind(address, port, mode))
        return true;
    lastError = toTransportError(socket.error());
    qCDebug(lcNet).noquote() << "Error binding to port:" << port << "on" << address.toString() << "-"
                             << socket.errorString();
    return false;
}

bool UdpTransport::joinGroup(const QHostAddress &group)
{
    if (socket.joinMulticastGroup(group))
        return true;
    // A failed join is always recorded as Other, whatever the socket reports.
    lastError = TransportError::Other;
    qCDebug(lcNet).noquote() << "Error joining multicast group:" << group.toString() << "-" << socket.errorString();
    return false;
}

bool UdpTransport::send(const QByteArray &data, const QHostAddress &to, quint16 port)
{
    const qint64 written = socket.writeDatagram(data, to, port);
    // Both a short write and -1 count as failure.
    if (written == data.size())
        return true;
    qCDebug(lcNet).noquote() << "send to" << to.toString() << port << "failed:" << socket.errorString();
    return false;
}

void UdpTransport::close()
{
    socket.close();
}

bool UdpTransport::isBound() const
{
    // After close() the socket is no longer in BoundState, so this returns false.
    return socket.state() == QAbstractSocket::BoundState;
}

TransportError UdpTransport::error() const
{
    return lastError;
}

QString UdpTransport::errorString() const
{
    return socket.errorString();
}

void UdpTransport::setLargeReceiveBuffer()
{
    const int bytes = 8 * 1024 * 1024;
#ifdef Q_OS_LINUX
    // Beyond the system limit when the process may (as root can).
    const int fd = int(socket.socketDescriptor());
    // SO_RCVBUFFORCE ignores the system cap but needs privilege; if it fails, or on other
    // platforms, the Qt option is used instead, and the system may clamp that.
    if (fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) == 0)
        return;
#endif
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(bytes));
}

void UdpTransport::readBatch()
{
    // A handler may close or delete us while we are in the loop.
    const QPointer<UdpTransport> self(this);
    // Reads at most kBatch datagrams per call; any that remain pending make the socket signal
    // readyRead again.
    for (int i = 0; i < kBatch && socket.hasPendingDatagrams(); ++i) {
        const qint64 size = socket.pendingDatagramSize();
        // Reading an oversized datagram into a one-byte buffer removes it from the queue and
        // discards the rest of it.
        if (size > maxDatagramSize()) {
            char discard;
            socket.readDatagram(&discard, 1);
            continue;
        }
        // pendingDatagramSize can return -1, and qMax keeps the requested size at 0 or above.
        const QNetworkDatagram datagram = socket.receiveDatagram(qMax<qint64>(size, 0));
        if (!datagram.isValid())
            continue;
        emit received(Datagram{datagram.data(), withoutV4Mapping(datagram.senderAddress()),
                               quint16(datagram.senderPort()), withoutV4Mapping(datagram.destinationAddress())});
        // A handler of received may have deleted or closed this transport, so the loop stops
        // before touching the socket again.
        if (!self || socket.state() != QAbstractSocket::BoundState)
            return;
    }
}

std::unique_ptr<DatagramTransport> UdpNetwork::createTransport()
{
    return std::make_unique<UdpTransport>();
}

QList<LocalAddress> UdpNetwork::localIpv4Addresses() const
{
    QList<LocalAddress> addresses;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        const bool loopback = interface.flags().testFlag(QNetworkInterface::IsLoopBack);
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // Duplicate check is a linear scan: an address seen on two interfaces is kept once,
            // with the name of the first interface.
            const bool seen
                = std::any_of(addresses.cbegin(), addresses.cend(), [&](const LocalAddress &a) { return a.ip == ip; });
            if (!seen)
                addresses.append(LocalAddress{ip, interface.name(), loopback || ip.isLoopback()});
        }
    }
    return addresses;
}

bool hasUsableAddress(const QList<LocalAddress> &addresses)
{
    // An empty list gives false.
    return std::any_of(addresses.cbegin(), addresses.cend(), [](const LocalAddress &a) { return !a.loopback; });
}
