// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/board_finder.h"

#include "core/devices/transport_failures.h"
#include "core/net/ports.h"
#include "core/logging.h"
#include "core/net/http_message.h"
#include "core/text/board_reply.h"
#include "core/text/reply_parsing.h"
#include "core/text/requests.h"

namespace {
// The group address is parsed once and serves as the bind address, the group to join and the
// destination of every group send.
const QHostAddress kGroup(QString::fromLatin1(ports::kBoardGroup));
}

BoardFinder::BoardFinder(DatagramNetwork &net, QObject *parent)
    : QObject(parent)
    , network(net)
{
}

BoardFinder::~BoardFinder() = default;

bool BoardFinder::isOpen() const
{
    // Open needs all three: a socket, bound, and joined. A bound socket whose join failed counts
    // as closed, so the next ensureOpen keeps it and retries only the join.
    return socket && socket->isBound() && joined;
}

Failure BoardFinder::ensureOpen()
{
    if (isOpen())
        return Failure{};
    // A new transport is made only when there is none or it lost its binding; joined is reset
    // because the fresh socket has joined nothing yet.
    if (!socket || !socket->isBound()) {
        socket = network.createTransport();
        socket->setMaxDatagramSize(textproto::kMaxTextReplySize);
        connect(socket.get(), &DatagramTransport::received, this, &BoardFinder::onDatagram);
        joined = false;
        // Media servers and other SSDP programs hold this port on many
        // machines, with address reuse: we share it the same way.
        if (!socket->bind(kGroup, ports::kBoard, PortSharing::Shared)) {
            // The failure is built from the socket before the reset, since it reads the socket's
            // error.
            const Failure failure = bindFailure(*socket, ports::kBoard);
            socket.reset();
            return failure;
        }
        socket->setLargeReceiveBuffer();
    }
    // Checked after binding, so a machine without a usable IPv4 address keeps its bound socket and
    // a later call retries only the join.
    if (!hasUsableAddress(network.localIpv4Addresses()))
        return Failure::of(FailureCode::NoInterface);
    joined = socket->joinGroup(kGroup);
    if (!joined) {
        Failure failure = Failure::of(FailureCode::JoinFailed);
        failure.detail = socket->errorString();
        return failure;
    }
    return Failure{};
}

Failure BoardFinder::open()
{
    const Failure failure = ensureOpen();
    if (failure.failed())
        return failure;
    // Every successful open, and so every search, ends by asking all boards on the group to
    // answer.
    return sendToGroup(textproto::request_TimeoutReset());
}

Failure BoardFinder::search()
{
    // Clearing the list first lets boards that answered an earlier search be reported again.
    known.clear();
    return open();
}

Failure BoardFinder::sendToGroup(const QByteArray &request)
{
    return sendTo(kGroup, request);
}

Failure BoardFinder::sendTo(const QHostAddress &board, const QByteArray &request)
{
    // Sending never reopens; open or search must have succeeded first.
    if (!isOpen())
        return Failure::of(FailureCode::SendFailed);
    return sendResult(socket->send(request, board, ports::kBoard));
}

void BoardFinder::onDatagram(const Datagram &datagram)
{
    // The programs we share the port with announce and search in HTTP form.
    if (isHttpStyleMessage(datagram.data))
        return;
    // Only datagrams the board parser classifies as a board reply go further.
    if (textproto::classifyBoardDatagram(datagram.data) != textproto::BoardDatagram::Board)
        return;
    if (known.contains(datagram.sender))
        return; // a board is listed once per search; its later replies change nothing
    known.insert(datagram.sender);
    qCDebug(lcText).noquote() << "board" << datagram.sender.toString();
    emit boardFound(textproto::boardRecordFromReply(datagram.sender, datagram.data));
}
