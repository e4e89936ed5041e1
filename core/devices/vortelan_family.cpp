// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/vortelan_family.h"

#include "core/devices/board_finder.h"
#include "core/devices/device_rules.h"
#include "core/devices/head_pairing.h"
#include "core/text/serial_ids.h"
#include "core/text/text_commands.h"

namespace {
// The web interface of the site's KVM gateway: the boards have none of
// their own; the gateway answers on its local host name.
const char *const kGatewayUrl = "https://vortelan-gateway.local";

QChar typeLetter(const DeviceRecord &head)
{
    // The first character of the board's type text, or a null QChar when the type is empty; the
    // head-pairing builders take it from the main board.
    return head.type.isEmpty() ? QChar() : head.type.at(0);
}

// The values are indexes into traits.columns below, so their order must match that list's order.
enum BoardColumn { IpColumn = 0, NameColumn, TypeColumn, SerialColumn, PairedColumn };

// The "Paired" column is the list's: it depends on the other boards.
QString boardCell(const DeviceRecord &board, int column)
{
    // PairedColumn and any index past it fall to default and get empty text here.
    switch (column) {
    case IpColumn: return board.addressText();
    case NameColumn: return board.hostname;
    case TypeColumn: return board.type;
    case SerialColumn: return board.serialId;
    default: return QString();
    }
}

// A board is listed once per address.
QByteArray boardIdentity(const DeviceRecord &board)
{
    // The address text, as Latin-1 bytes, is the key, so two replies from one address make one
    // row.
    return board.address.toString().toLatin1();
}

HeadPairingCapability *headPairingOf(DeviceFamily &family)
{
    // The static_cast assumes the family passed in is a VortelanFamily; this function is installed
    // as headPairing in VortelanFamily::kTraits below.
    return static_cast<VortelanFamily *>(&family);
}
}

const FamilyTraits VortelanFamily::kTraits = [] {
    FamilyTraits traits;
    traits.key = QStringLiteral("vortelan");
    traits.displayName = QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "VORTELAN Devices"));
    traits.shortName = QStringLiteral("VORTELAN");
    // Hwid and HeadPairing are not listed here, though refusal() below handles them.
    traits.commands = {Command::Restart, Command::FactoryReset, Command::ApplyAddressing, Command::WebPage};
    traits.headPairing = &headPairingOf;
    traits.columns = {QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Device IP")),
                      QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Name")),
                      QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Type")),
                      QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Serial ID")),
                      QStringLiteral(QT_TRANSLATE_NOOP("DeviceFamily", "Paired"))};
    traits.cell = &boardCell;
    // These indexes are BoardColumn values, so the Name and Paired columns stay in step with
    // boardCell and the column titles.
    traits.nameColumn = NameColumn;
    traits.identity = &boardIdentity;
    traits.pairedColumn = PairedColumn;
    traits.partnerSerial = &textproto::partnerSerial;
    return traits;
}();

VortelanFamily::VortelanFamily(DatagramNetwork &network, QObject *parent)
    : ListeningFamily(kTraits, kListeningWindowMs, parent)
    , boards(std::make_unique<BoardFinder>(network))
{
    // Each board BoardFinder reports goes straight to ListeningFamily::list.
    connect(boards.get(), &BoardFinder::boardFound, this, &VortelanFamily::list);
}

VortelanFamily::~VortelanFamily() = default;

Failure VortelanFamily::open()
{
    return boards->open();
}

Failure VortelanFamily::askEveryDevice()
{
    return boards->search();
}

Operation *VortelanFamily::sendToGroup(const QList<QByteArray> &requests)
{
    // Requests go out in order, and the first failed send ends the operation. For example, with
    // three requests and a failure on the second, the first has already gone out and the third is
    // never sent.
    for (const QByteArray &request : requests) {
        const Failure failure = boards->sendToGroup(request);
        if (failure.failed())
            return endedWith(failure);
    }
    // Every request was handed over; since boards send no acknowledgement, this already counts as
    // success.
    return endedWith(Failure{});
}

Failure VortelanFamily::refusal(Command command, const DeviceRecord &board) const
{
    switch (command) {
    // Restart and FactoryReset build their real request and return its failure, so a refusal
    // matches exactly what the command itself would fail with.
    case Command::Restart: return textproto::rebootRequest(&board).failure;
    case Command::FactoryReset: return textproto::factoryResetRequest(&board).failure;
    case Command::ApplyAddressing:
    case Command::Hwid:
    case Command::HeadPairing:
        // Each names the board by host name.
        return checkBoardHostname(board.hostname);
    // Any other command gets the checks of ListeningFamily.
    default: return ListeningFamily::refusal(command, board);
    }
}

Operation *VortelanFamily::restart(const DeviceRecord &board)
{
    const textproto::TextRequest request = textproto::rebootRequest(&board);
    // A request that cannot be built ends the operation at once; otherwise the single request goes
    // to the group.
    return request.failure.failed() ? endedWith(request.failure) : sendToGroup({request.payload});
}

Operation *VortelanFamily::factoryReset(const DeviceRecord &board)
{
    const textproto::TextRequest request = textproto::factoryResetRequest(&board);
    return request.failure.failed() ? endedWith(request.failure) : sendToGroup({request.payload});
}

Operation *VortelanFamily::applyAddressing(const DeviceRecord &board, const Addressing &addressing)
{
    const textproto::TextRequest request = textproto::boardIpRequest(&board, addressing);
    if (request.failure.failed())
        return endedWith(request.failure);
    // Unlike the other commands, addressing goes to the board's own address, not to the group.
    return endedWith(boards->sendTo(board.address, request.payload));
}

QUrl VortelanFamily::webPage(const DeviceRecord &) const
{
    // Every board gets the same gateway page, so the record is not read.
    return QUrl(QString::fromLatin1(kGatewayUrl));
}

Operation *VortelanFamily::applyHwid(const DeviceRecord &board, const QString &hwid)
{
    const textproto::TextRequest request = textproto::hwidRequest(&board, hwid);
    // The same path as restart: a build failure ends the operation, and otherwise one request goes
    // to the group.
    return request.failure.failed() ? endedWith(request.failure) : sendToGroup({request.payload});
}

Operation *VortelanFamily::sendHeadRequests(const headmode::HeadRequests &head)
{
    // A failure from the headmode builders ends the operation before anything is sent; otherwise
    // all requests go to the group in order.
    return head.failure.failed() ? endedWith(head.failure) : sendToGroup(head.requests);
}

Operation *VortelanFamily::pairHeads(const DeviceRecord &main, const DeviceRecord &secondary)
{
    // Both pairing and unpairing take the type letter from the main board, never from its partner.
    return sendHeadRequests(headmode::pairingRequests(main, secondary, typeLetter(main)));
}

Operation *VortelanFamily::unpairHeads(const DeviceRecord &main, const DeviceRecord &partner)
{
    return sendHeadRequests(headmode::unpairingRequests(main, partner, typeLetter(main)));
}
