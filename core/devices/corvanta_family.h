// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHash>
#include <QPointer>

#include <deque>
#include <functional>

#include "core/devices/credential_store.h"
#include "core/devices/device_family.h"
#include "core/devices/hex_finder.h"
#include "core/devices/hex_port.h"

class DatagramNetwork;
class HexDeviceClient;

// "Corvanta Devices": units found by a broadcast probe from every local
// address, each spoken to through the hex protocol by its MAC, from our
// address that heard it, with the pair it last accepted.
class CorvantaFamily : public DeviceFamily
{
    Q_OBJECT

public:
    CorvantaFamily(DatagramNetwork &network, CredentialStore &credentials, QObject *parent = nullptr);
    ~CorvantaFamily() override;

    Family id() const override { return Family::Corvanta; }
    QString displayName() const override;
    QString key() const override;
    bool supports(Command command) const override;
    int listeningWindowMs() const override { return windowMs; }
    void setListeningWindow(int ms) override;

    void search() override;
    void cancelSearch() override;
    bool isSearching() const override { return finder.isRunning(); }
    void cancelOperations() override;

    Operation *restart(const DeviceRecord &unit) override;
    Operation *factoryReset(const DeviceRecord &unit) override;
    Operation *applyAddressing(const DeviceRecord &unit, const Addressing &addressing) override;
    QUrl webPage(const DeviceRecord &unit) const override;
    Operation *readSettings(const DeviceRecord &unit) override;
    Operation *logIn(const DeviceRecord &unit, const Credentials &pair) override;
    Operation *writeName(const DeviceRecord &unit, const QString &name) override;
    Operation *saveSerial(const DeviceRecord &unit, const SerialSettings &settings) override;
    Operation *writeCredentials(const DeviceRecord &unit, const Credentials &newPair) override;

private:
    struct Job;

    Operation *enqueue(const DeviceRecord &unit, std::function<void(HexDeviceClient &)> start,
                       std::function<void()> accepted = {});
    void runNext();
    HexDeviceClient &clientFor(const DeviceRecord &unit);
    void onSearchFinished(const HexSearchResult &result);
    void onClientFinished(const Failure &failure);

    DatagramNetwork &network;
    CredentialStore &credentials;
    HexPort port;
    HexFinder finder;
    int windowMs;
    // A client per unit, by sender address and MAC: it holds what the
    // unit's record and our own writes say it holds now.
    QHash<QByteArray, HexDeviceClient *> clients;
    // Commands wait their turn: one at a time, and never during a search,
    // so that no two of them need port 1888 of one address at once.
    std::deque<std::unique_ptr<Job>> queue;
    std::unique_ptr<Job> running;
    bool searchWaiting = false;
};
