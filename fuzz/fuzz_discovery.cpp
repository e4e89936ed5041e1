// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Discovery replies and the collection of units one search heard: the
// length alone makes a reply, each sender and MAC is listed once, and no
// sender names more units than the bound.
#include <QHash>
#include <QSet>

#include "core/devices/discovery_collector.h"
#include "core/hex/discovery_reply.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    using Verdict = DiscoveryCollector::Verdict;
    DiscoveryCollector collector;
    const QList<QByteArray> pieces = fuzzPieces(data, size);
    for (const QByteArray &piece : pieces) {
        // The first byte picks the sender: senders repeat, as on a real segment.
        const QHostAddress sender(quint32(0x0a4d0000 | (piece.isEmpty() ? 0 : quint8(piece.at(0)) % 8)));
        const QByteArray datagram = piece.mid(1);
        const auto verdict = collector.offer(datagram, sender, QHostAddress(QStringLiteral("10.77.0.1")));
        if (datagram.size() != hexproto::kDiscoveryReplySize) {
            FUZZ_CHECK(verdict == Verdict::Rejected);
            continue;
        }
        FUZZ_CHECK(verdict != Verdict::Rejected);
        const hexproto::DiscoveryReply fields = hexproto::readDiscoveryReply(datagram);
        // The name travels back byte for byte as the unit sent it.
        FUZZ_CHECK(fields.nameField == datagram.mid(19, 16));
        FUZZ_CHECK(fields.mac == datagram.mid(9, 6));
        const QString name = hexproto::decodeNameField(fields.nameField);
        FUZZ_CHECK(!name.contains(QChar(0)));
        const DeviceRecord *unit = collector.find(sender, fields.mac);
        if (verdict == Verdict::Dropped)
            FUZZ_CHECK(!unit && collector.crowdedSenders().contains(sender));
        else
            FUZZ_CHECK(unit && (verdict == Verdict::Duplicate || unit->nameField == fields.nameField));
    }
    QSet<QPair<QHostAddress, QByteArray>> listed;
    QHash<QHostAddress, int> perSender;
    for (const DeviceRecord &unit : collector.devices()) {
        const QPair<QHostAddress, QByteArray> key(unit.address, unit.mac);
        FUZZ_CHECK(!listed.contains(key));
        listed.insert(key);
        FUZZ_CHECK(++perSender[unit.address] <= DiscoveryCollector::kMaxUnitsPerSender);
    }
    const QList<QHostAddress> &crowded = collector.crowdedSenders();
    for (const QHostAddress &sender : crowded) {
        FUZZ_CHECK(perSender.value(sender) == DiscoveryCollector::kMaxUnitsPerSender);
        FUZZ_CHECK(crowded.count(sender) == 1);
    }
    return 0;
}
