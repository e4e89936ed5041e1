// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QTimer>

#include "core/devices/device_family.h"

// A family whose devices answer on a socket the family keeps open: a
// search asks them once, lists each that answers, and is over when its
// listening window has passed (devices that answer later are still
// listed). What is asked, and how, is the family's own.
class ListeningFamily : public DeviceFamily
{
    Q_OBJECT

public:
    ListeningFamily(const FamilyTraits &traits, int listeningWindowMs, QObject *parent);

    int listeningWindowMs() const override { return window.interval(); }
    void setListeningWindow(int ms) override { window.setInterval(ms); }
    void search() override;
    void cancelSearch() override;
    bool isSearching() const override { return window.isActive(); }

protected:
    // Forgets who answered and asks every device to answer.
    virtual Failure askEveryDevice() = 0;
    // For the family's finder, once per device and search.
    void list(const DeviceRecord &device);

private:
    void onWindowEnd();

    QTimer window;
    int listed = 0;
};
