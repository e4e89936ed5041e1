// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

#include "core/devices/device_record.h"
#include "core/devices/discovery_collector.h"
#include "core/devices/failure.h"
#include "core/devices/hex_port.h"
#include "core/net/datagram_transport.h"

struct HexSearchResult
{
    QList<DeviceRecord> devices;
    int interfaces = 0; // network interfaces probed (loopback not counted)
    // The search could not run: no network, or port 1888 could be bound on
    // no address but loopback.
    Failure failure;
    // The search ran without these local addresses: BindFailed naming them.
    Failure skipped;
    // Senders that named more units than one address may; their further
    // replies were dropped.
    QList<QHostAddress> crowdedSenders;
    // More units answered than one search lists; the rest were dropped.
    bool tooManyUnits = false;
};

// Finds "Corvanta Devices" units: holds port 1888 of every local IPv4
// address it can, broadcasts the discovery probe from each at once and
// listens on all of them for one window. An address whose port is taken is
// left out and named in the result. Each unit is reported the moment its
// reply is accepted (`unitFound`), and the whole search at the end of the
// window (`finished`), always after start() returned.
class HexFinder : public QObject
{
    Q_OBJECT

public:
    // The probe is answered within this window: 500 ms for the units to
    // answer, then a second of listening.
    static constexpr int kListeningWindowMs = 1500;

    // Shares the port with the units' commands.
    explicit HexFinder(HexPort &hexPort, QObject *parent = nullptr);
    // A port of its own.
    explicit HexFinder(DatagramNetwork &network, QObject *parent = nullptr);
    ~HexFinder() override;

    void start();
    // Stops a running search without reporting it.
    void cancel();
    bool isRunning() const { return running; }
    // Shorter windows for tests that are not about timing.
    void setListeningWindow(int ms) { windowMs = ms; }
    int listeningWindow() const { return windowMs; }

signals:
    void unitFound(const DeviceRecord &unit);
    void finished(const HexSearchResult &result);

private:
    // Binds port 1888 on each address that lets us and names the others
    // in `result.skipped`; the number of network interfaces bound.
    int bindEveryAddress(const QList<LocalAddress> &locals);
    void onDatagram(const Datagram &datagram, const QHostAddress &local);
    void finishSoon();
    void finish();
    void releaseAll();

    std::unique_ptr<HexPort> ownPort;
    HexPort &port;
    QList<QHostAddress> held;
    DiscoveryCollector collector;
    HexSearchResult result;
    QTimer window;
    int windowMs = kListeningWindowMs;
    bool running = false;
};
