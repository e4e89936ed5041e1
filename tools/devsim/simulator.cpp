// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "simulator.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QVariant>

#include "sim_log.h"

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace {
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

// Fleets answer in bursts; keep every request and let the kernel queue them.
void growBuffers(QUdpSocket &socket)
{
#ifdef Q_OS_LINUX
    const int bytes = 8 * 1024 * 1024;
    const int fd = int(socket.socketDescriptor());
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &bytes, sizeof bytes);
#else
    Q_UNUSED(socket);
#endif
}
}

Simulator::Simulator(const QList<DeviceSpec> &specs, QObject *parent)
    : QObject(parent)
    , devices(std::make_unique<SimDevices>(specs, *this))
{
    connect(&boardPort, &QUdpSocket::readyRead, this, &Simulator::readBoardPort);
    connect(&devicePort, &QUdpSocket::readyRead, this, &Simulator::readDevicePort);
}

Simulator::~Simulator() = default;

bool Simulator::start(QString *error)
{
    const QList<QHostAddress> assigned = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : devices->addresses()) {
        if (!assigned.contains(address)) {
            *error = QStringLiteral("address %1 is not assigned on this host; add it first (in the lab: "
                                    "ip -n $LAB_DEV_NS addr add %1/24 dev $LAB_DEV_IF)")
                         .arg(address.toString());
            return false;
        }
    }
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!boardPort.bind(QHostAddress::AnyIPv4, 1900, mode)) {
        *error = QStringLiteral("cannot bind port 1900: ") + boardPort.errorString();
        return false;
    }
    if (!devicePort.bind(QHostAddress::AnyIPv4, 1901, mode)) {
        *error = QStringLiteral("cannot bind port 1901: ") + devicePort.errorString();
        return false;
    }
    growBuffers(boardPort);
    growBuffers(devicePort);
    // Our own replies to the group must not come back to us.
    boardPort.setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(0));
    bool joined = false;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (interface.flags().testFlag(QNetworkInterface::CanMulticast)
            && interface.flags().testFlag(QNetworkInterface::IsUp)
            && !interface.flags().testFlag(QNetworkInterface::IsLoopBack)) {
            joined = boardPort.joinMulticastGroup(kGroup, interface) || joined;
        }
    }
    if (!joined && !boardPort.joinMulticastGroup(kGroup)) {
        *error = QStringLiteral("cannot join 239.255.255.250: ") + boardPort.errorString();
        return false;
    }
    simlog::line(QStringLiteral("ready"),
                 QStringLiteral("boards=%1 probes=%2 hex=%3")
                     .arg(devices->boardCount())
                     .arg(devices->probeCount())
                     .arg(devices->hexCount()));
    return true;
}

void Simulator::send(const QHostAddress &from, quint16 fromPort, const QByteArray &data, const QHostAddress &to,
                     quint16 toPort)
{
    Q_UNUSED(fromPort);
    QUdpSocket &socket = toPort == 1900 && to == kGroup ? boardPort : devicePort;
    if (!sendFrom(socket, from, data, to, toPort))
        socket.writeDatagram(data, to, toPort);
    simlog::tx(from, to, toPort, data);
}

// The toolkit has no portable way to pick an IPv4 source address per
// datagram, so the wildcard socket sends with IP_PKTINFO: each device then
// answers from its own address.
bool Simulator::sendFrom(QUdpSocket &socket, const QHostAddress &from, const QByteArray &data, const QHostAddress &to,
                         quint16 toPort)
{
#ifdef Q_OS_LINUX
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(toPort);
    destination.sin_addr.s_addr = htonl(to.toIPv4Address());
    iovec payload{const_cast<char *>(data.constData()), size_t(data.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &destination;
    message.msg_namelen = sizeof destination;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = IPPROTO_IP;
    header->cmsg_type = IP_PKTINFO;
    header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    auto *info = reinterpret_cast<in_pktinfo *>(CMSG_DATA(header));
    info->ipi_spec_dst.s_addr = htonl(from.toIPv4Address());
    return ::sendmsg(int(socket.socketDescriptor()), &message, 0) == data.size();
#else
    Q_UNUSED(socket);
    Q_UNUSED(from);
    Q_UNUSED(data);
    Q_UNUSED(to);
    Q_UNUSED(toPort);
    return false;
#endif
}

void Simulator::act(const QString &device, const QString &kind, const QString &details)
{
    simlog::act(device, kind, details);
}

void Simulator::later(int ms, std::function<void()> work)
{
    QTimer::singleShot(ms, this, std::move(work));
}

void Simulator::readBoardPort()
{
    while (boardPort.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = boardPort.receiveDatagram();
        if (devices->isBoardAddress(datagram.senderAddress()))
            continue;
        simlog::rx(1900, datagram.senderAddress(), quint16(datagram.senderPort()), datagram.destinationAddress(),
                   datagram.data());
        devices->handleBoardPort(SimDatagram{datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()),
                                             datagram.destinationAddress()});
    }
}

void Simulator::readDevicePort()
{
    while (devicePort.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = devicePort.receiveDatagram();
        simlog::rx(1901, datagram.senderAddress(), quint16(datagram.senderPort()), datagram.destinationAddress(),
                   datagram.data());
        devices->handleDevicePort(SimDatagram{datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()),
                                              datagram.destinationAddress()});
    }
}
