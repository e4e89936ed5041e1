// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHostAddress>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

#include "core/devices/failure.h"
#include "core/net/datagram_transport.h"

class QTimer;

// Port 1888 of our local addresses, shared by everything that talks to
// "Corvanta Devices" units: the discovery and the commands of every unit.
// One socket per address, bound when a user first needs it and closed when
// the last one lets go, so that a search, a read and a batch never fight
// over the port. Every datagram goes to every listener; each keeps what is
// its own (the discovery its 36-byte replies, a unit's commands what that
// unit sends).
//
// It also keeps each unit address quiet after a read exchange (see
// keepQuiet): a unit's answer names no request, so an answer still on its
// way from one exchange must not land in the next one on that address,
// whichever unit of the address that next one is for.
class HexPort : public QObject
{
    Q_OBJECT

public:
    explicit HexPort(DatagramNetwork &network, QObject *parent = nullptr);
    ~HexPort() override;

    DatagramNetwork &network() const { return net; }
    // Holds port 1888 of `local` until `release`; each acquire needs one release.
    [[nodiscard]] Failure acquire(const QHostAddress &local);
    void release(const QHostAddress &local);
    bool isHeld(const QHostAddress &local) const { return find(local) != nullptr; }
    // Broadcasts one frame to port 1901 from port 1888 of `local`, which
    // must be held.
    [[nodiscard]] bool broadcast(const QHostAddress &local, const QByteArray &frame);

    // No read exchange may begin on the unit address `unit` for `ms` from
    // now (a quiet period already running that ends later is kept). Records
    // and refusals from there meanwhile are dropped: they can only be late
    // answers to an exchange that is over.
    void keepQuiet(const QHostAddress &unit, int ms);
    bool isQuiet(const QHostAddress &unit) const;

signals:
    void received(const Datagram &datagram, const QHostAddress &local);
    // The quiet period of `unit` is over: an exchange may begin there.
    void quietEnded(const QHostAddress &unit);

private:
    struct Socket
    {
        QHostAddress local;
        std::unique_ptr<DatagramTransport> transport;
        int users = 0;
    };
    Socket *find(const QHostAddress &local) const;

    static QString quietKey(const QHostAddress &unit);

    DatagramNetwork &net;
    // One timer per unit address that had an exchange, children of the
    // port named "quietPeriod", so that a harness can end a wait at once.
    std::map<QString, QTimer *> quiet;
    // A few local addresses at most.
    std::vector<std::unique_ptr<Socket>> sockets;
};
