// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

#include "core/net/datagram_transport.h"
#include "sim_devices.h"
#include "sim_event.h"
#include "sim_host.h"

class FakeTransport;

// An in-memory network for behaviour tests: the app's transports on one
// side, the simulated devices (the same ones devsim plays) on the other.
// Every datagram is delivered from the event loop after a short latency.
// The app host has 127.0.0.1 on "lo" and 10.77.0.1 on "veth-app" unless
// told otherwise; datagrams from loopback never reach the devices.
class FakeNetwork : public QObject, public DatagramNetwork, public SimHost
{
    Q_OBJECT

public:
    struct Sent
    {
        QHostAddress from;
        quint16 fromPort = 0;
        QHostAddress to;
        quint16 toPort = 0;
        QByteArray data;
        // The same bytes as a request a device has answered, sent again
        // before the answer reached the app: a request sent again because
        // its answer came late, not a new one.
        bool resent = false;
    };

    explicit FakeNetwork(QObject *parent = nullptr);
    ~FakeNetwork() override;

    void setLocalAddresses(const QList<LocalAddress> &addresses) { locals = addresses; }
    // Devices as devsim takes them, one description each.
    void setDevices(const QStringList &descriptions);
    // Another program holds `port` on `address`; a shared hold lets sockets
    // that share too bind beside it.
    void occupy(const QHostAddress &address, quint16 port, PortSharing sharing = PortSharing::Exclusive);
    void release(const QHostAddress &address, quint16 port);
    void setJoinFails(bool fails) { joinFails = fails; }
    void setSendFails(bool fails) { sendFails = fails; }
    void setLatency(int ms) { latencyMs = ms; }
    // A stranger on the segment sends to the app host.
    void inject(const QHostAddress &from, quint16 fromPort, const QHostAddress &to, quint16 toPort,
                const QByteArray &data);

    // What the app sent, in order.
    const QList<Sent> &sent() const { return appSent; }
    QList<Sent> sentTo(quint16 port) const;
    // The same, without the datagrams sent again.
    QList<Sent> firstSentTo(quint16 port) const;
    void clearSent() { appSent.clear(); }
    // What the devices saw and did.
    const QList<SimEvent> &events() const { return log; }
    QList<SimEvent> matching(const SimPredicate &predicate) const;
    int count(const SimPredicate &predicate) const { return int(matching(predicate).size()); }
    bool waitFor(const SimPredicate &predicate, int timeoutMs = 5000);
    // Waits until every datagram sent to the devices has reached them and
    // their delayed work is done: what the app sent has been acted on.
    bool settle(int timeoutMs = 5000);
    void clearEvents() { log.clear(); }
    // Transports bound right now, and on which port.
    int boundOn(quint16 port) const;

    std::unique_ptr<DatagramTransport> createTransport() override;
    QList<LocalAddress> localIpv4Addresses() const override { return locals; }

    void send(const QHostAddress &from, quint16 fromPort, const QByteArray &data, const QHostAddress &to,
              quint16 toPort) override;
    void act(const QString &device, const QString &kind, const QString &details = QString()) override;
    void later(int ms, std::function<void()> work) override;

private:
    friend class FakeTransport;
    struct Holder
    {
        QHostAddress address;
        quint16 port = 0;
        PortSharing sharing = PortSharing::Exclusive;
    };
    bool bindTransport(FakeTransport *transport, const QHostAddress &address, quint16 port, PortSharing sharing);
    void unbindTransport(FakeTransport *transport);
    bool sendFromApp(FakeTransport *transport, const QByteArray &data, const QHostAddress &to, quint16 toPort);
    void deliverToApp(const Datagram &datagram, quint16 toPort);
    bool isLocal(const QHostAddress &address) const;
    static bool clashes(const QHostAddress &a, PortSharing aSharing, const QHostAddress &b, PortSharing bSharing);
    QHostAddress firstUsableAddress() const;

    QList<LocalAddress> locals;
    std::unique_ptr<SimDevices> devices;
    QList<QPointer<FakeTransport>> transports;
    QList<Holder> others;
    QList<Sent> appSent;
    QList<SimEvent> log;
    bool joinFails = false;
    bool sendFails = false;
    int latencyMs = 1;
    int toDevicesPending = 0;
    // Per conversation (the app's address, the peer's address and port):
    // what the app sent since it last heard back from there, and whether a
    // device has answered it (the answer still on its way).
    QHash<QString, QHash<QByteArray, bool>> unheard;
    // The app's datagram a device is handling right now.
    const Sent *handling = nullptr;
    quint16 nextEphemeral = 40000;
};

class FakeTransport : public DatagramTransport
{
    Q_OBJECT

public:
    explicit FakeTransport(FakeNetwork &network);
    ~FakeTransport() override;

    using DatagramTransport::bind;
    bool bind(const QHostAddress &address, quint16 port, PortSharing sharing) override;
    bool joinGroup(const QHostAddress &group) override;
    bool send(const QByteArray &data, const QHostAddress &to, quint16 port) override;
    void close() override;
    bool isBound() const override { return bound; }
    TransportError error() const override { return lastError; }
    QString errorString() const override;

    QHostAddress boundAddress() const { return address; }
    quint16 boundPort() const { return port; }
    bool joined(const QHostAddress &group) const { return groups.contains(group); }
    // Hands a datagram over as the UDP transport would: too long is dropped,
    // a v4-mapped address becomes IPv4.
    void deliver(const Datagram &datagram);

private:
    friend class FakeNetwork;
    FakeNetwork &network;
    QHostAddress address;
    quint16 port = 0;
    PortSharing sharing = PortSharing::Exclusive;
    bool bound = false;
    QSet<QHostAddress> groups;
    TransportError lastError = TransportError::None;
};
