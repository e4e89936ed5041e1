// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSet>

#include "core/devices/device_record.h"
#include "core/hex/discovery_reply.h"

// What one discovery heard: a unit per reply of the reply's length, each
// pair of sender address and MAC once. Units that share an address (a
// factory default) are all listed, up to a bound; a sender that names more
// units than that is a stranger flooding the port, and its further replies
// are dropped. The whole search lists at most kMaxUnits, far above what
// one segment holds: past it, a flood from many addresses is dropped too.
// Size and work grow with the units listed, never with the number of
// datagrams.
class DiscoveryCollector
{
public:
    static constexpr int kMaxUnitsPerSender = 16;
    static constexpr int kMaxUnits = 4096;

    enum class Verdict {
        Listed,
        Duplicate, // that sender and MAC are listed already
        Rejected,  // not a discovery reply
        Dropped,   // the sender named as many units as it may
        Full,      // the search listed as many units as it may
    };

    // `local` is our address that heard the datagram; `shape` gets what
    // the datagram looked like.
    Verdict offer(const QByteArray &datagram, const QHostAddress &sender, const QHostAddress &local,
                  hexproto::ReplyShape *shape = nullptr);

    const QList<DeviceRecord> &devices() const { return units; }
    // Senders whose replies were dropped, in the order it happened.
    const QList<QHostAddress> &crowdedSenders() const { return crowded; }
    // A new unit came after kMaxUnits were listed.
    bool overflowed() const { return full; }
    // The unit that sent a listed reply, or null.
    const DeviceRecord *find(const QHostAddress &sender, const QByteArray &mac) const;
    void clear();

private:
    struct Sender
    {
        QSet<QByteArray> macs;
        bool crowded = false;
    };

    QList<DeviceRecord> units;
    QHash<QHostAddress, Sender> senders;
    QList<QHostAddress> crowded;
    bool full = false;
};
