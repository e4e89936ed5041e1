// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QObject>
#include <QSet>

#include <memory>

#include "core/devices/device_record.h"
#include "core/devices/failure.h"
#include "core/net/datagram_transport.h"

// "TELVO/QDX": replies to the "sm01" probe arrive on port 1905 of any local
// address; each device is reported once per search.
class ProbeFinder : public QObject
{
    Q_OBJECT

public:
    explicit ProbeFinder(DatagramNetwork &net, QObject *parent = nullptr);
    ~ProbeFinder() override;

    // Binds port 1905 (again, after an earlier failure).
    Failure open();
    bool isOpen() const;
    // Forgets who answered and broadcasts the probe.
    Failure search();
    Failure sendTo(const QHostAddress &device, const QByteArray &request);

signals:
    void deviceFound(const DeviceRecord &device);

private:
    void onDatagram(const Datagram &datagram);

    DatagramNetwork &network;
    std::unique_ptr<DatagramTransport> socket;
    QSet<QHostAddress> known;
};
