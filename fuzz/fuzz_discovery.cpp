// Discovery replies and the collection of units one search heard: only a
// reply's shape names a unit, and each sender and MAC is listed once.
#include <QSet>

#include "core/devices/discovery_collector.h"
#include "core/hex/discovery_reply.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    DiscoveryCollector collector;
    const QList<QByteArray> pieces = fuzzPieces(data, size);
    for (const QByteArray &piece : pieces) {
        // The first byte picks the sender: senders repeat, as on a real segment.
        const QHostAddress sender(quint32(0x0a4d0000 | (piece.isEmpty() ? 0 : quint8(piece.at(0)) % 8)));
        const QByteArray datagram = piece.mid(1);
        const hexproto::ReplyShape shape = hexproto::checkDiscoveryReply(datagram);
        const auto verdict = collector.offer(datagram, sender, QHostAddress(QStringLiteral("10.77.0.1")));
        if (shape != hexproto::ReplyShape::Ok) {
            FUZZ_CHECK(verdict == DiscoveryCollector::Verdict::Rejected);
            continue;
        }
        FUZZ_CHECK(datagram.size() == hexproto::kDiscoveryReplySize && quint8(datagram.at(0)) == 0xff);
        FUZZ_CHECK(quint8(datagram.back()) == hexproto::frameChecksumOf(datagram));
        const hexproto::DiscoveryReply fields = hexproto::readDiscoveryReply(datagram);
        // The name travels back byte for byte as the unit sent it.
        FUZZ_CHECK(fields.nameField == datagram.mid(19, 16));
        FUZZ_CHECK(fields.mac == datagram.mid(9, 6));
        const QString name = hexproto::decodeNameField(fields.nameField);
        FUZZ_CHECK(!name.contains(QChar(0)));
        if (verdict == DiscoveryCollector::Verdict::Listed) {
            const DeviceRecord *unit = collector.find(sender, fields.mac);
            FUZZ_CHECK(unit && unit->nameField == fields.nameField);
        }
    }
    QSet<QHostAddress> senders;
    QSet<QByteArray> macs;
    for (const DeviceRecord &unit : collector.devices()) {
        FUZZ_CHECK(!senders.contains(unit.address) && !macs.contains(unit.mac));
        senders.insert(unit.address);
        macs.insert(unit.mac);
    }
    return 0;
}
