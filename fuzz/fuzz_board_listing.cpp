// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Listing boards and pairing them over the device list: whatever boards
// answer with, each is listed once, the "Paired" column only names a listed
// partner, and the head lists and pairing requests stay well formed.
#include <QSet>

#include "core/devices/device_list_model.h"
#include "core/devices/head_pairing.h"
#include "core/devices/vortelan_family.h"
#include "core/text/board_reply.h"
#include "core/text/serial_ids.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    DeviceListModel model;
    model.reset(VortelanFamily::kTraits);
    for (const QByteArray &piece : fuzzPieces(data, size)) {
        const QHostAddress sender(quint32(0x0a000000 | (piece.isEmpty() ? 0 : quint8(piece.at(0)))));
        const QByteArray datagram = piece.mid(1);
        // Only datagrams classified as board replies reach the model.
        if (textproto::classifyBoardDatagram(datagram) == textproto::BoardDatagram::Board)
            model.add(textproto::boardRecordFromReply(sender, datagram));
    }
    QSet<QHostAddress> addresses;
    QList<headmode::Board> boards;
    for (int row = 0; row < model.size(); ++row) {
        const DeviceRecord &board = model.at(row);
        // Each listed address must appear once, however often a sender answered.
        FUZZ_CHECK(!addresses.contains(board.address));
        addresses.insert(board.address);
        const QString paired = model.pairedAddress(row);
        if (!paired.isEmpty()) {
            // The paired address must name another listed row whose serial id is the partner
            // serial of this board's.
            const int partner = model.rowOf(QHostAddress(paired));
            FUZZ_CHECK(partner >= 0 && partner != row);
            FUZZ_CHECK(model.at(partner).serialId == textproto::partnerSerial(board.serialId));
        }
        // Boards go in model order, each with its paired address, as input for the head lists.
        boards << headmode::Board{board, paired};
    }
    for (headmode::View view : {headmode::View::Pair, headmode::View::Unpair}) {
        for (const QString &type : {QStringLiteral("RX"), QStringLiteral("TX")}) {
            for (const headmode::HeadItem &item : headmode::headItems(boards, view, type)) {
                const int main = model.rowOf(item.main);
                FUZZ_CHECK(main >= 0 && model.at(main).type == type);
                if (view == headmode::View::Pair) {
                    // A Pair item must be an unpaired board with role digit 1 at index 3 of its
                    // serial id.
                    FUZZ_CHECK(model.at(main).serialId.at(3) == QLatin1Char('1')
                               && model.pairedAddress(main).isEmpty());
                    continue;
                }
                const int partner = model.rowOf(item.partner);
                FUZZ_CHECK(partner >= 0 && partner != main);
                // Every unpairing request that is built must have this fixed frame; a build that
                // yields no requests passes.
                for (const QByteArray &request :
                     headmode::unpairingRequests(model.at(main), model.at(partner), 'R').requests)
                    FUZZ_CHECK(request.startsWith("REQUEST = NewSERIAL_ID:BRS1")
                               && request.endsWith("Recipient = Board\n"));
            }
        }
    }
    return 0;
}
