// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/devices/addressing.h"
#include "core/devices/device_record.h"
#include "core/devices/failure.h"
#include "core/devices/family_traits.h"
#include "core/devices/operation.h"

// How one search ended.
struct SearchSummary
{
    int devices = 0;    // listed by this search
    int interfaces = 0; // network interfaces searched on, when the family counts them
    // The search could not run at all (no network, a port held elsewhere).
    Failure failure;
    // It ran without these local addresses (BindFailed naming them).
    Failure skipped;
    // Senders that named more devices than one address may; their further
    // replies were dropped.
    QList<QHostAddress> crowdedSenders;
    // More devices answered than one search lists (`listLimit`); the
    // others were dropped.
    bool tooManyDevices = false;
    int listLimit = 0;
};

// One product family: how its devices are found and what can be done to
// them. The window and the command-line program drive every family through
// this interface alone, and ask it what it is (`traits()`).
//
// A search reports each device the moment its reply is accepted
// (`deviceFound`) and ends with `searchFinished` once its listening window
// has passed; devices that answer later may still be reported. Every
// command returns its own Operation; a command the family does not have
// ends with FailureCode::Unsupported. What only some families can do is a
// capability, reached through an accessor that is null when the family
// has none (`unitSettings`, `headPairing`).
class DeviceFamily : public QObject
{
    Q_OBJECT

public:
    explicit DeviceFamily(const FamilyTraits &traits, QObject *parent = nullptr);

    const FamilyTraits &traits() const { return description; }
    QString key() const { return description.key; }
    QString displayName() const { return description.shownName(); }
    bool supports(Command command) const { return description.supports(command); }
    UnitSettingsCapability *unitSettings();
    HeadPairingCapability *headPairing();

    // How long a search listens before it is over.
    virtual int listeningWindowMs() const = 0;
    // Shorter windows for tests and scripts.
    virtual void setListeningWindow(int ms) = 0;

    // Starts listening where the family always listens (the board group),
    // which for boards also asks them all to answer. Families that listen
    // only while searching have nothing to open.
    virtual Failure open() { return Failure{}; }
    virtual void search() = 0;
    // Stops a running search without reporting its end.
    virtual void cancelSearch() = 0;
    virtual bool isSearching() const = 0;
    // Ends every command still queued or running with FailureCode::Cancelled.
    virtual void cancelOperations() {}

    // Why `command` cannot go to `device` at all, known without asking it
    // (a board without a host name cannot be named in a request), so that
    // a front end need not ask the user about a command that cannot go
    // out; none when the command can be tried.
    virtual Failure refusal(Command command, const DeviceRecord &device) const;

    virtual Operation *restart(const DeviceRecord &device);
    virtual Operation *factoryReset(const DeviceRecord &device);
    virtual Operation *applyAddressing(const DeviceRecord &device, const Addressing &addressing);
    // The device's web interface; empty when it has none.
    virtual QUrl webPage(const DeviceRecord &device) const;

signals:
    void deviceFound(const DeviceRecord &device);
    void searchFinished(const SearchSummary &summary);

protected:
    // An operation that ends with `failure` from the event loop.
    Operation *endedWith(const Failure &failure);

private:
    const FamilyTraits &description;
};
