// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QObject>
#include <QPointer>

#include "core/devices/hex_device_client.h"

namespace Ui { class NIVO_Darura; }
class QWidget;

// The "Corvanta Devices" unit chosen in the list, and what the window's
// buttons do to it: reading its settings into the form (with the login
// dialog when it refuses the factory credentials), restart, factory reset,
// serial settings, addressing, name and credentials.
class HexUnitController : public QObject
{
    Q_OBJECT

public:
    // Ahead of a new search, the unit gets this long to take a new address.
    static constexpr int kResearchAfterDhcpMs = 5500;
    static constexpr int kResearchAfterStaticMs = 3000;

    HexUnitController(Ui::NIVO_Darura &ui, DatagramNetwork &network, const QString &factoryCredential,
                      QWidget *window);
    ~HexUnitController() override;

    // Drops the unit chosen before and reads this one.
    void select(const DeviceRecord &unit);
    void clear();
    const HexDeviceClient *client() const { return current; }

    void restart();
    void factoryReset();
    void saveCom();
    void applyIp();
    void applyName();
    void changeCredentials();

signals:
    void busyChanged(bool busy);
    // Apply IP was sent: list the units again after `delayMs`.
    void searchAgainIn(int delayMs);
    // The unit is taking a new address: the commands wait until it is
    // listed again (the next search drops it) or another is chosen.
    void commandsLocked(bool locked);
    // What a command did to the unit, for the status bar.
    void statusMessage(const QString &text);

private:
    bool requireUnit();
    void run(void (HexDeviceClient::*operation)());
    void onFinished(HexOperation operation, const Failure &failure);
    void askForLogin();
    void fillForm();
    void setBusy(bool busy);
    void setLocked(bool locked);
    // The unit's name as it holds it now, and with its address for the
    // status bar.
    QString name() const;
    QString label() const;
    void reportCommand(HexOperation operation, const Failure &failure);

    Ui::NIVO_Darura &ui;
    DatagramNetwork &network;
    const Credentials factory;
    QWidget *window;
    QPointer<HexDeviceClient> current;
    int researchDelayMs = 0;
    bool busy = false;
    bool locked = false;
};
