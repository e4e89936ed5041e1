// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/hex_port.h"

#include <QTimer>

#include "core/devices/transport_failures.h"
#include "core/hex/settings_record.h"
#include "core/logging.h"
#include "core/net/ports.h"

HexPort::HexPort(DatagramNetwork &network, QObject *parent)
    : QObject(parent)
    , net(network)
{
}

HexPort::~HexPort() = default;

HexPort::Socket *HexPort::find(const QHostAddress &local) const
{
    for (const auto &socket : sockets) {
        if (socket->local == local)
            return socket.get();
    }
    return nullptr;
}

Failure HexPort::acquire(const QHostAddress &local)
{
    if (Socket *held = find(local)) {
        ++held->users;
        return Failure{};
    }
    auto socket = std::make_unique<Socket>();
    socket->local = local;
    socket->transport = net.createTransport();
    // The largest answer a unit gives is its settings record.
    socket->transport->setMaxDatagramSize(hexproto::kSettingsRecordSize);
    if (!socket->transport->bind(local, ports::kHexLocal)) {
        qCDebug(lcHex).noquote() << "cannot bind" << local.toString() << ports::kHexLocal << "-"
                                 << socket->transport->errorString();
        return bindFailure(*socket->transport, ports::kHexLocal);
    }
    // A segment that floods the port must not crowd the units' replies out.
    socket->transport->setLargeReceiveBuffer();
    connect(socket->transport.get(), &DatagramTransport::received, this, [this, local](const Datagram &datagram) {
        const int size = int(datagram.data.size());
        if ((size == hexproto::kSettingsRecordSize || size == hexproto::kRefusalSize) && isQuiet(datagram.sender)) {
            qCDebug(lcHex).noquote() << "dropped" << size << "bytes from" << datagram.sender.toString()
                                     << "- a late answer to an exchange that is over";
            return;
        }
        emit received(datagram, local);
    });
    socket->users = 1;
    sockets.push_back(std::move(socket));
    return Failure{};
}

void HexPort::release(const QHostAddress &local)
{
    for (auto it = sockets.begin(); it != sockets.end(); ++it) {
        Socket &socket = **it;
        if (socket.local != local)
            continue;
        if (--socket.users > 0)
            return;
        // Not deleted at once: a release may come from inside this socket's
        // own delivery of a datagram.
        socket.transport->close();
        socket.transport.release()->deleteLater();
        sockets.erase(it);
        return;
    }
}

bool HexPort::broadcast(const QHostAddress &local, const QByteArray &frame)
{
    const Socket *held = find(local);
    return held && held->transport->send(frame, QHostAddress::Broadcast, ports::kHexDevice);
}

QString HexPort::quietKey(const QHostAddress &unit)
{
    bool isV4 = false;
    const quint32 v4 = unit.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : unit.toString();
}

void HexPort::keepQuiet(const QHostAddress &unit, int ms)
{
    const QString key = quietKey(unit);
    QTimer *&timer = quiet[key];
    if (!timer) {
        timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("quietPeriod"));
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        const QHostAddress address(key);
        connect(timer, &QTimer::timeout, this, [this, address] { emit quietEnded(address); });
    }
    if (!timer->isActive() || timer->remainingTime() < ms)
        timer->start(ms);
}

bool HexPort::isQuiet(const QHostAddress &unit) const
{
    const auto found = quiet.find(quietKey(unit));
    return found != quiet.end() && found->second->isActive();
}
