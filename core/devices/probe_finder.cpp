// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/probe_finder.h"

#include "core/devices/transport_failures.h"
#include "core/net/ports.h"
#include "core/text/board_reply.h"
#include "core/text/reply_parsing.h"
#include "core/text/requests.h"

ProbeFinder::ProbeFinder(DatagramNetwork &net, QObject *parent)
    : QObject(parent)
    , network(net)
{
}

ProbeFinder::~ProbeFinder() = default;

bool ProbeFinder::isOpen() const
{
    return socket && socket->isBound();
}

Failure ProbeFinder::open()
{
    if (isOpen())
        return Failure{};
    socket = network.createTransport();
    socket->setMaxDatagramSize(textproto::kMaxTextReplySize);
    connect(socket.get(), &DatagramTransport::received, this, &ProbeFinder::onDatagram);
    if (!socket->bind(QHostAddress::AnyIPv4, ports::kProbeReply)) {
        const Failure failure = bindFailure(*socket, ports::kProbeReply);
        socket.reset();
        return failure;
    }
    socket->setLargeReceiveBuffer();
    return Failure{};
}

Failure ProbeFinder::search()
{
    known.clear();
    const Failure failure = open();
    if (failure.failed())
        return failure;
    if (!hasUsableAddress(network.localIpv4Addresses()))
        return Failure::of(FailureCode::NoInterface);
    return sendResult(socket->send(textproto::probe_message().toUtf8(), QHostAddress::Broadcast, ports::kProbeDevice));
}

Failure ProbeFinder::sendTo(const QHostAddress &device, const QByteArray &request)
{
    if (!isOpen())
        return Failure::of(FailureCode::SendFailed);
    return sendResult(socket->send(request, device, ports::kProbeDevice));
}

void ProbeFinder::onDatagram(const Datagram &datagram)
{
    if (!textproto::isQuendrixReply(QString::fromUtf8(datagram.data)))
        return;
    if (known.contains(datagram.sender))
        return;
    known.insert(datagram.sender);
    DeviceRecord device;
    device.address = datagram.sender;
    emit deviceFound(device);
}
