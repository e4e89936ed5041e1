#include "simulator.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QVariant>

#include "board_sim.h"
#include "hex_sim.h"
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

// "fleet count=1000 base=10.78.0.1 spread=50 type=RX": boards on consecutive
// addresses whose replies are spread evenly over `spread` milliseconds.
QList<BoardSim> expandFleet(const DeviceSpec &spec)
{
    QList<BoardSim> fleet;
    const int count = spec.value(QStringLiteral("count"), QStringLiteral("100")).toInt();
    const quint32 base = QHostAddress(spec.value(QStringLiteral("base"), QStringLiteral("10.78.0.1"))).toIPv4Address();
    const int spread = spec.value(QStringLiteral("spread"), QStringLiteral("0")).toInt();
    for (int i = 0; i < count; ++i) {
        BoardSim board;
        board.address = QHostAddress(base + quint32(i));
        board.hostname = QStringLiteral("fleet%1").arg(i + 1);
        board.type = spec.value(QStringLiteral("type"), i % 2 ? QStringLiteral("TX") : QStringLiteral("RX"));
        board.serial = QStringLiteral("BRS1%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        board.mask = QStringLiteral("255.255.0.0");
        board.gateway = QStringLiteral("10.78.255.254");
        board.replyDelayMs = count > 1 ? spread * i / (count - 1) : 0;
        fleet.append(board);
    }
    return fleet;
}
}

Simulator::Simulator(const QList<DeviceSpec> &specs, QObject *parent)
    : QObject(parent)
{
    for (const DeviceSpec &spec : specs) {
        if (spec.kind == QLatin1String("board")) {
            boards.append(new BoardSim(BoardSim::fromSpec(spec)));
        } else if (spec.kind == QLatin1String("fleet")) {
            for (const BoardSim &board : expandFleet(spec))
                boards.append(new BoardSim(board));
        } else if (spec.kind == QLatin1String("probe")) {
            probes.append(new ProbeSim(ProbeSim::fromSpec(spec)));
        } else if (spec.kind == QLatin1String("hex")) {
            hexDevices.append(new HexSim(HexSim::fromSpec(spec)));
        }
    }
    connect(&boardPort, &QUdpSocket::readyRead, this, &Simulator::readBoardPort);
    connect(&devicePort, &QUdpSocket::readyRead, this, &Simulator::readDevicePort);
}

Simulator::~Simulator()
{
    qDeleteAll(boards);
    qDeleteAll(probes);
    qDeleteAll(hexDevices);
}

bool Simulator::start(QString *error)
{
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
    simlog::line(QStringLiteral("ready"), QStringLiteral("boards=%1 probes=%2 hex=%3")
                                              .arg(boards.size())
                                              .arg(probes.size())
                                              .arg(hexDevices.size()));
    return true;
}

void Simulator::send(const QHostAddress &from, quint16 fromPort, const QByteArray &data,
                     const QHostAddress &to, quint16 toPort)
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
bool Simulator::sendFrom(QUdpSocket &socket, const QHostAddress &from, const QByteArray &data,
                         const QHostAddress &to, quint16 toPort)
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
    Q_UNUSED(socket); Q_UNUSED(from); Q_UNUSED(data); Q_UNUSED(to); Q_UNUSED(toPort);
    return false;
#endif
}

bool Simulator::isOwnAddress(const QHostAddress &address) const
{
    for (const BoardSim *board : boards) {
        if (board->address == address)
            return true;
    }
    return false;
}

void Simulator::readBoardPort()
{
    while (boardPort.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = boardPort.receiveDatagram();
        if (isOwnAddress(datagram.senderAddress()))
            continue;
        simlog::rx(1900, datagram.senderAddress(), quint16(datagram.senderPort()),
                   datagram.destinationAddress(), datagram.data());
        handleBoardRequest(datagram);
    }
}

void Simulator::handleBoardRequest(const QNetworkDatagram &datagram)
{
    const QString request = QString::fromUtf8(datagram.data());
    const QHostAddress to = datagram.destinationAddress();
    const bool unicast = to != kGroup && to.protocol() == QAbstractSocket::IPv4Protocol;
    for (BoardSim *board : qAsConst(boards)) {
        if (unicast && board->address != to)
            continue;
        board->handle(*this, request, unicast);
    }
}

void Simulator::readDevicePort()
{
    while (devicePort.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = devicePort.receiveDatagram();
        simlog::rx(1901, datagram.senderAddress(), quint16(datagram.senderPort()),
                   datagram.destinationAddress(), datagram.data());
        handleDevicePortDatagram(datagram);
    }
}

void Simulator::handleDevicePortDatagram(const QNetworkDatagram &datagram)
{
    const QByteArray data = datagram.data();
    const QHostAddress from = datagram.senderAddress();
    const quint16 fromPort = quint16(datagram.senderPort());
    if (data.startsWith(char(0xff))) {
        for (HexSim *device : qAsConst(hexDevices))
            device->handle(*this, data, from, fromPort);
        return;
    }
    if (data == "sm01") {
        for (const ProbeSim *probe : qAsConst(probes)) {
            for (int i = 0; i < probe->repeat; ++i)
                send(probe->address, 1901, probe->replyText, from, 1905);
        }
        return;
    }
    const QString request = QString::fromUtf8(data);
    if (!request.contains(QLatin1String("PRODUCT = Quendrix")))
        return;
    for (const ProbeSim *probe : qAsConst(probes)) {
        if (probe->address != datagram.destinationAddress())
            continue;
        const QString operation = request.section(QLatin1Char('\n'), 0, 0).section(QLatin1String(" = "), 1);
        const QString mask = request.section(QStringLiteral("MASK:"), 1).section(QLatin1Char('\n'), 0, 0);
        const QString gw = request.section(QStringLiteral("GW:"), 1).section(QLatin1Char('\n'), 0, 0);
        simlog::act(probe->address.toString(), QStringLiteral("newip"),
                    QStringLiteral("value=%1 mask=%2 gw=%3").arg(operation.mid(6), mask, gw));
    }
}
