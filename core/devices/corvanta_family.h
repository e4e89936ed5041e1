// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "core/devices/capabilities.h"
#include "core/devices/credential_store.h"
#include "core/devices/device_family.h"
#include "core/devices/hex_finder.h"
#include "core/devices/hex_port.h"

class DatagramNetwork;
class HexDeviceClient;

// "Corvanta Devices": units found by a broadcast probe from every local
// address, each spoken to through the hex protocol by its MAC, from our
// address that heard it, with the pair it last accepted.
//
// The discovery and every unit's commands share port 1888 (HexPort), so a
// search and commands run side by side. Commands to different addresses run
// at the same time; commands to one address (one unit, or units that share
// a factory address) run one after another, in the order given, and each
// read on an address waits until the answers to the one before can no
// longer come (HexDeviceClient, the quiet period), so answers are never
// taken for each other's. Each new discovery reply of a unit updates its
// client: the next command goes by the name and local address it gives.
class CorvantaFamily : public DeviceFamily, public UnitSettingsCapability
{
    Q_OBJECT

public:
    static const FamilyTraits kTraits;

    CorvantaFamily(DatagramNetwork &net, CredentialStore &store, QObject *parent = nullptr);
    ~CorvantaFamily() override;

    int listeningWindowMs() const override { return finder.listeningWindow(); }
    void setListeningWindow(int ms) override { finder.setListeningWindow(ms); }

    void search() override;
    void cancelSearch() override;
    bool isSearching() const override { return finder.isRunning(); }
    void cancelOperations() override;

    Operation *restart(const DeviceRecord &unit) override;
    Operation *factoryReset(const DeviceRecord &unit) override;
    Operation *applyAddressing(const DeviceRecord &unit, const Addressing &addressing) override;
    QUrl webPage(const DeviceRecord &unit) const override;
    SettingsRead *readSettings(const DeviceRecord &unit) override;
    SettingsRead *logIn(const DeviceRecord &unit, const Credentials &pair) override;
    Operation *writeName(const DeviceRecord &unit, const QString &name) override;
    Operation *saveSerial(const DeviceRecord &unit, const SerialSettings &settings) override;
    Operation *writeCredentials(const DeviceRecord &unit, const Credentials &newPair) override;

private:
    struct Job;

    struct Lane;

    Operation *enqueue(const DeviceRecord &unit, std::function<void(HexDeviceClient &)> start,
                       std::function<void()> accepted = {});
    SettingsRead *enqueueRead(const DeviceRecord &unit, std::function<void(HexDeviceClient &)> start,
                              std::function<void()> accepted = {});
    void enqueueJob(std::unique_ptr<Job> job);
    void runNext(const QString &address);
    HexDeviceClient &clientFor(const DeviceRecord &unit);
    void onUnitFound(const DeviceRecord &unit);
    void onSearchFinished(const HexSearchResult &result);
    void onClientFinished(const QString &address, const Failure &failure);

    DatagramNetwork &network;
    CredentialStore &credentials;
    HexPort port;
    HexFinder finder;
    // A client per unit, by sender address and MAC: it holds what the
    // unit's latest record and discovery reply say it holds now.
    // Declared after the port they hold, so they let go of it before it goes.
    std::map<QByteArray, std::unique_ptr<HexDeviceClient>> clients;
    // The commands of each unit address, waiting and running.
    std::map<QString, Lane> lanes;
};
