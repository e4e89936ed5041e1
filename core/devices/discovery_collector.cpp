// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/discovery_collector.h"

DiscoveryCollector::Verdict DiscoveryCollector::offer(const QByteArray &datagram, const QHostAddress &sender,
                                                      const QHostAddress &local, hexproto::ReplyShape *shape)
{
    // The shape is reported before the datagram is judged, so a caller also sees what a rejected
    // one looked like.
    const hexproto::ReplyShape check = hexproto::checkDiscoveryReply(datagram);
    if (shape)
        *shape = check;
    if (!hexproto::isDiscoveryReply(datagram))
        return Verdict::Rejected;
    const hexproto::DiscoveryReply reply = hexproto::readDiscoveryReply(datagram);
    // A repeat of a listed unit is checked before the limit, so it stays Duplicate even after the
    // search is full.
    const auto known = senders.constFind(sender);
    if (known != senders.constEnd() && known->macs.contains(reply.mac))
        return Verdict::Duplicate;
    // Once full, nothing more is kept: not even the sender.
    if (units.size() >= kMaxUnits) {
        full = true;
        return Verdict::Full;
    }
    // A new sender is first entered here, past the global limit, and its first MAC is then listed,
    // so every sender entry holds at least one unit and the hash stays within kMaxUnits.
    Sender &from = senders[sender];
    // The 17th distinct MAC from one sender is dropped; the sender is recorded as crowded once,
    // however many more follow.
    if (from.macs.size() >= kMaxUnitsPerSender) {
        if (!from.crowded)
            crowded.append(sender);
        from.crowded = true;
        return Verdict::Dropped;
    }
    DeviceRecord unit;
    unit.address = sender;
    unit.localAddress = local;
    unit.mac = reply.mac;
    unit.nameField = reply.nameField;
    units.append(unit);
    from.macs.insert(reply.mac);
    return Verdict::Listed;
}

const DeviceRecord *DiscoveryCollector::find(const QHostAddress &sender, const QByteArray &mac) const
{
    // A linear scan over the listed units, at most kMaxUnits of them.
    for (const DeviceRecord &unit : units) {
        if (unit.address == sender && unit.mac == mac)
            return &unit;
    }
    return nullptr;
}

void DiscoveryCollector::clear()
{
    units.clear();
    senders.clear();
    crowded.clear();
    full = false;
}
