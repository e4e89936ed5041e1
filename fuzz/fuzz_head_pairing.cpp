// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// The board list with head pairing, as the window shows it: boards answer in
// any order with any serial ids (as the simulator's replies or made up
// field by field), the list is sorted by any column. The sorted list is
// always a permutation of the boards in the order of its sort key; "Paired"
// pairs a main head (role digit 1) and a secondary head (role digit 2) both
// ways, the first listed with the first listed; the Unpair view offers
// exactly the paired main heads, each with the partner "Paired" names,
// whatever the sort order; the Pair view exactly the free main heads.
#include <QSet>
#include <QSortFilterProxyModel>

#include "core/devices/device_list_model.h"
#include "core/devices/device_rules.h"
#include "core/devices/head_pairing.h"
#include "core/devices/vortelan_family.h"
#include "core/net/ipv4.h"
#include "core/text/board_reply.h"
#include "core/text/serial_ids.h"
#include "fuzz_check.h"

using textproto::HeadRole;

namespace {
const int kColumns = 5;
const int kSerialColumn = 3;

QHostAddress addressOf(unsigned network, unsigned host)
{
    if (network % 8 == 7)
        return QHostAddress(QStringLiteral("fe80::%1").arg(host, 0, 16));
    return QHostAddress(quint32(0x0a000000 | (network % 2) << 8 | host));
}

// A serial id made of the parts the pairing reads, numbers that collide.
QString serialOf(unsigned parts)
{
    static const char *const numbers[] = {"0005", "0012", "0040", "5", "", "12345", "0005 ", "000"};
    return QStringLiteral("B") + QLatin1Char("RT"[parts & 1]) + QLatin1Char("DS"[(parts >> 1) & 1])
        + QLatin1Char("0123"[(parts >> 3) & 3]) + QLatin1String(numbers[(parts >> 5) & 7]);
}

DeviceRecord boardFrom(FuzzReader &input)
{
    const unsigned network = input.byte();
    const QHostAddress address = addressOf(network, input.byte());
    const unsigned form = input.byte();
    if (form & 0x80) // a board's reply as it arrives
        return textproto::boardRecordFromReply(address, input.piece());
    DeviceRecord board;
    board.address = address;
    board.serialId = (form & 0x04) ? QString::fromUtf8(input.piece()) : serialOf(form);
    board.type = (form & 0x40) ? QStringLiteral("TX") : QStringLiteral("RX");
    board.hostname = QString::fromUtf8(input.piece());
    return board;
}

bool sortsBefore(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::UInt)
        return a.toUInt() < b.toUInt();
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) < 0;
}

void checkSorted(const QSortFilterProxyModel &listed, const DeviceListModel &model)
{
    FUZZ_CHECK(listed.rowCount() == model.rowCount());
    const int column = listed.sortColumn();
    QSet<int> seen;
    for (int row = 0; row < listed.rowCount(); ++row) {
        const int source = listed.mapToSource(listed.index(row, 0)).row();
        FUZZ_CHECK(source >= 0 && source < model.rowCount() && !seen.contains(source));
        seen.insert(source);
        FUZZ_CHECK(listed.index(row, 0).data().toString() == model.at(source).addressText());
        if (row == 0 || column < 0)
            continue;
        const QVariant before = listed.index(row - 1, column).data(DeviceListModel::SortRole);
        const QVariant here = listed.index(row, column).data(DeviceListModel::SortRole);
        FUZZ_CHECK(listed.sortOrder() == Qt::AscendingOrder ? !sortsBefore(here, before) : !sortsBefore(before, here));
    }
}

int firstWith(const DeviceListModel &model, const QString &serial)
{
    for (int row = 0; row < model.size(); ++row) {
        if (model.at(row).serialId == serial)
            return row;
    }
    return -1;
}

void checkPaired(const DeviceListModel &model)
{
    for (int row = 0; row < model.size(); ++row) {
        const QString &serial = model.at(row).serialId;
        const QString partnerSerial = textproto::partnerSerial(serial);
        const int partner = partnerSerial.isEmpty() ? -1 : firstWith(model, partnerSerial);
        const bool pairs = partner >= 0 && firstWith(model, serial) == row;
        FUZZ_CHECK(model.pairedAddress(row) == (pairs ? model.at(partner).addressText() : QString()));
        if (pairs) {
            FUZZ_CHECK(model.pairedAddress(partner) == model.at(row).addressText());
            const HeadRole role = textproto::headRole(serial);
            const HeadRole partnerRole = textproto::headRole(model.at(partner).serialId);
            FUZZ_CHECK(role != HeadRole::None && partnerRole != HeadRole::None && role != partnerRole);
        }
    }
}

void checkHeadLists(const QSortFilterProxyModel &listed, const DeviceListModel &model)
{
    QList<headmode::Board> asListed;
    QList<headmode::Board> asAnswered;
    for (int row = 0; row < listed.rowCount(); ++row) {
        const int source = listed.mapToSource(listed.index(row, 0)).row();
        asListed << headmode::Board{model.at(source), model.pairedAddress(source)};
        asAnswered << headmode::Board{model.at(row), model.pairedAddress(row)};
    }
    for (const QString &type : {QStringLiteral("RX"), QStringLiteral("TX")}) {
        const QList<headmode::HeadItem> unpair = headmode::headItems(asListed, headmode::View::Unpair, type);
        const QList<headmode::HeadItem> pair = headmode::headItems(asListed, headmode::View::Pair, type);
        int unpairAt = 0;
        int pairAt = 0;
        for (const headmode::Board &board : asListed) {
            const DeviceRecord &head = board.record;
            if (head.type != type || textproto::headRole(head.serialId) != HeadRole::Main)
                continue;
            if (board.paired.isEmpty()) {
                FUZZ_CHECK(pairAt < pair.size() && pair.at(pairAt++).main == head.address);
                continue;
            }
            if (head.serialId.at(2) != QLatin1Char('D'))
                continue;
            FUZZ_CHECK(unpairAt < unpair.size());
            const headmode::HeadItem &item = unpair.at(unpairAt++);
            FUZZ_CHECK(item.main == head.address && item.partner.toString() == board.paired);
            FUZZ_CHECK(item.text == head.addressText() + QLatin1Char(' ') + board.paired);
            const int partner = model.rowOf(item.partner);
            FUZZ_CHECK(partner >= 0 && textproto::headRole(model.at(partner).serialId) == HeadRole::Secondary);

            const headmode::HeadRequests requests = headmode::unpairingRequests(head, model.at(partner), 'R');
            // Numbered heads, each going by a name of its own.
            const bool numbered = !lastIpOctet(head.addressText()).isEmpty()
                && !lastIpOctet(model.at(partner).addressText()).isEmpty()
                && !checkBoardHostname(head.hostname).failed()
                && !checkBoardHostname(model.at(partner).hostname).failed();
            FUZZ_CHECK(requests.failure.failed() != numbered && requests.requests.size() == (numbered ? 2 : 0));
            for (const QByteArray &request : requests.requests)
                FUZZ_CHECK(request.startsWith("REQUEST = NewSERIAL_ID:BRS1"));
        }
        FUZZ_CHECK(unpairAt == unpair.size() && pairAt == pair.size());
        // The sort order changes the order of the items, nothing else.
        FUZZ_CHECK(headmode::headItems(asAnswered, headmode::View::Unpair, type).size() == unpair.size());
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    FuzzReader input(data, size);
    DeviceListModel model;
    model.reset(VortelanFamily::kTraits);
    QSortFilterProxyModel listed;
    listed.setSourceModel(&model);
    listed.setSortRole(DeviceListModel::SortRole);
    const unsigned sorting = input.byte();
    listed.sort(int(sorting % kColumns), (sorting & 0x80) ? Qt::DescendingOrder : Qt::AscendingOrder);

    for (int boards = 0; boards < 48 && !input.atEnd(); ++boards) {
        model.add(boardFrom(input));
        checkSorted(listed, model);
    }
    checkPaired(model);
    checkHeadLists(listed, model);
    // Sorted again, by serial id, the same boards.
    listed.sort(kSerialColumn, listed.sortOrder());
    checkSorted(listed, model);
    checkHeadLists(listed, model);
    return 0;
}
