#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QSet>

#include "core/devices/device_record.h"
#include "core/hex/discovery_reply.h"

// What one discovery heard: a unit per reply that has the shape of one,
// each sender address and each MAC once. Its size grows with the number
// of units, never with the number of datagrams.
class DiscoveryCollector
{
public:
    enum class Verdict { Listed, Duplicate, Rejected };

    // `local` is our address that heard the datagram; `shape` gets the
    // reason of a rejection.
    Verdict offer(const QByteArray &datagram, const QHostAddress &sender, const QHostAddress &local,
                  hexproto::ReplyShape *shape = nullptr);

    const QList<DeviceRecord> &devices() const { return units; }
    // The unit that sent a listed reply, or null.
    const DeviceRecord *find(const QHostAddress &sender, const QByteArray &mac) const;
    void clear();

private:
    QList<DeviceRecord> units;
    QSet<QHostAddress> senders;
    QSet<QByteArray> macs;
};
