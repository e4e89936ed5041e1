// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "sim_devices.h"

#include "board_sim.h"
#include "hex_sim.h"

namespace {
const QHostAddress kGroup(QStringLiteral("239.255.255.250"));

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

// "hexfleet count=150 base=10.79.0.1 spread=300": Corvanta units on
// consecutive addresses, each its own MAC, their discovery replies spread
// evenly over `spread` milliseconds; with "appear=500" the first is
// plugged in after 500 ms, the next 500 ms later, and so on.
QList<HexSim> expandHexFleet(const DeviceSpec &spec)
{
    QList<HexSim> fleet;
    const int count = spec.value(QStringLiteral("count"), QStringLiteral("100")).toInt();
    const quint32 base = QHostAddress(spec.value(QStringLiteral("base"), QStringLiteral("10.79.0.1"))).toIPv4Address();
    const int spread = spec.value(QStringLiteral("spread"), QStringLiteral("0")).toInt();
    const int appearEvery = spec.value(QStringLiteral("appear"), QStringLiteral("0")).toInt();
    for (int i = 0; i < count; ++i) {
        DeviceSpec unit;
        unit.kind = QStringLiteral("hex");
        const QHostAddress address(base + quint32(i));
        unit.settings.insert(QStringLiteral("ip"), address.toString());
        unit.settings.insert(QStringLiteral("mac"), QStringLiteral("02d0%1").arg(i + 1, 8, 16, QLatin1Char('0')));
        unit.settings.insert(QStringLiteral("name"), QStringLiteral("UNIT-%1").arg(i + 1));
        unit.settings.insert(QStringLiteral("delay"), QString::number(count > 1 ? spread * i / (count - 1) : 0));
        if (appearEvery > 0)
            unit.settings.insert(QStringLiteral("appear"), QString::number(appearEvery * (i + 1)));
        fleet.append(HexSim::fromSpec(unit));
    }
    return fleet;
}
}

SimDevices::SimDevices(const QList<DeviceSpec> &specs, SimHost &simHost)
    : host(simHost)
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
        } else if (spec.kind == QLatin1String("hexfleet")) {
            for (const HexSim &unit : expandHexFleet(spec))
                hexDevices.append(new HexSim(unit));
        }
    }
}

SimDevices::~SimDevices()
{
    qDeleteAll(boards);
    qDeleteAll(probes);
    qDeleteAll(hexDevices);
}

QList<QHostAddress> SimDevices::addresses() const
{
    QList<QHostAddress> all;
    for (const BoardSim *board : boards)
        all << board->address;
    for (const ProbeSim *probe : probes)
        all << probe->address;
    for (const HexSim *device : hexDevices) {
        all << device->address;
        if (device->secondAddress.protocol() == QAbstractSocket::IPv4Protocol)
            all << device->secondAddress;
    }
    return all;
}

bool SimDevices::isBoardAddress(const QHostAddress &address) const
{
    for (const BoardSim *board : boards) {
        if (board->address == address)
            return true;
    }
    return false;
}

void SimDevices::handleBoardPort(const SimDatagram &datagram)
{
    const QString request = QString::fromUtf8(datagram.data);
    const bool unicast = datagram.to != kGroup && datagram.to.protocol() == QAbstractSocket::IPv4Protocol;
    for (BoardSim *board : qAsConst(boards)) {
        if (unicast && board->address != datagram.to)
            continue;
        board->handle(host, request, unicast);
    }
}

void SimDevices::handleDevicePort(const SimDatagram &datagram)
{
    const QByteArray &data = datagram.data;
    if (data.startsWith(char(0xff))) {
        for (HexSim *device : qAsConst(hexDevices))
            device->handle(host, data, datagram.from, datagram.fromPort);
        return;
    }
    if (data == "sm01") {
        for (const ProbeSim *probe : qAsConst(probes)) {
            for (int i = 0; i < probe->repeat; ++i)
                host.send(probe->address, 1901, probe->replyText, datagram.from, 1905);
        }
        return;
    }
    const QString request = QString::fromUtf8(data);
    if (!request.contains(QLatin1String("PRODUCT = Quendrix")))
        return;
    for (const ProbeSim *probe : qAsConst(probes)) {
        if (probe->address != datagram.to)
            continue;
        const QString operation = request.section(QLatin1Char('\n'), 0, 0).section(QLatin1String(" = "), 1);
        const QString mask = request.section(QStringLiteral("MASK:"), 1).section(QLatin1Char('\n'), 0, 0);
        const QString gw = request.section(QStringLiteral("GW:"), 1).section(QLatin1Char('\n'), 0, 0);
        host.act(probe->address.toString(), QStringLiteral("newip"),
                 QStringLiteral("value=%1 mask=%2 gw=%3").arg(operation.mid(6), mask, gw));
    }
}
