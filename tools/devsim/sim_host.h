// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>

// One datagram as a simulated device receives it.
struct SimDatagram
{
    QByteArray data;
    QHostAddress from;
    quint16 fromPort = 0;
    QHostAddress to; // the address it was sent to: a device's own, the group, or broadcast
};

// Where simulated devices live: a host that carries their datagrams (real
// sockets in devsim, an in-memory network in tests) and records what they
// did about each request.
class SimHost
{
public:
    virtual ~SimHost() = default;
    virtual void send(const QHostAddress &from, quint16 fromPort, const QByteArray &data, const QHostAddress &to,
                      quint16 toPort)
        = 0;
    // What a device did: "act dev=<device> kind=<kind> <details>".
    virtual void act(const QString &device, const QString &kind, const QString &details = QString()) = 0;
    // Runs `work` after `ms` milliseconds.
    virtual void later(int ms, std::function<void()> work) = 0;
};
