// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QTimer>

#include <memory>

#include "core/devices/family_table.h"
#include "core/net/datagram_transport.h"

// A family that exists only in the tests, to show that a front end takes
// a new family from its table alone. Its two devices always answer (they
// are listed from the event loop once a search starts); a restart or new
// addressing is one text datagram to the device's port 4999, so a test
// can see what went out. It has no capabilities, no factory reset and no
// web page.
class EchoFamily : public DeviceFamily
{
    Q_OBJECT

public:
    static const FamilyTraits kTraits;
    // The row a test adds to its FamilyTable.
    static const FamilyRow kRow;
    static constexpr quint16 kDevicePort = 4999;
    static constexpr quint16 kOwnPort = 4998;

    explicit EchoFamily(DatagramNetwork &network, QObject *parent = nullptr);
    ~EchoFamily() override;

    int listeningWindowMs() const override { return window.interval(); }
    void setListeningWindow(int ms) override { window.setInterval(ms); }
    void search() override;
    void cancelSearch() override;
    bool isSearching() const override { return window.isActive(); }

    Operation *restart(const DeviceRecord &device) override;
    Operation *applyAddressing(const DeviceRecord &device, const Addressing &addressing) override;

private:
    Operation *send(const QByteArray &text, const DeviceRecord &device);

    DatagramNetwork &network;
    std::unique_ptr<DatagramTransport> socket;
    QTimer window;
    int listed = 0;
};
