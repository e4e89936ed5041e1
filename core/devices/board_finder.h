// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QObject>
#include <QSet>

#include <memory>

#include "core/devices/device_record.h"
#include "core/devices/failure.h"
#include "core/net/datagram_transport.h"

// "VORTELAN Devices": one socket bound to the board group 239.255.255.250,
// port 1900, joined to it. The port is bound shared, beside the SSDP
// programs that use it too; their messages are never taken for boards.
// Asking every board to answer (TimeoutReset) and the board commands go
// through it; each board that answers is reported once per search.
class BoardFinder : public QObject
{
    Q_OBJECT

public:
    explicit BoardFinder(DatagramNetwork &net, QObject *parent = nullptr);
    ~BoardFinder() override;

    // Binds and joins (again, after an earlier failure), then asks every
    // board to answer.
    Failure open();
    bool isOpen() const;
    // Forgets who answered and asks every board again.
    Failure search();
    Failure sendToGroup(const QByteArray &request);
    Failure sendTo(const QHostAddress &board, const QByteArray &request);

signals:
    void boardFound(const DeviceRecord &board);

private:
    Failure ensureOpen();
    void onDatagram(const Datagram &datagram);

    DatagramNetwork &network;
    std::unique_ptr<DatagramTransport> socket;
    bool joined = false;
    QSet<QHostAddress> known;
};
