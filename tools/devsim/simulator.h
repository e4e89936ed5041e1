// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <memory>

#include "sim_config.h"
#include "sim_devices.h"
#include "sim_host.h"

class QNetworkDatagram;

// Plays every configured device on this host over real sockets, each from
// its own address, and writes every datagram and act to stdout. Two
// wildcard sockets carry all devices: port 1900 (joined to the board group)
// and port 1901. Replies leave from the device's own address.
class Simulator : public QObject, public SimHost
{
    Q_OBJECT

public:
    explicit Simulator(const QList<DeviceSpec> &specs, QObject *parent = nullptr);
    ~Simulator() override;
    // Refuses when a device's address is not assigned on this host: the
    // device would answer from another address.
    bool start(QString *error);

    void send(const QHostAddress &from, quint16 fromPort, const QByteArray &data, const QHostAddress &to,
              quint16 toPort) override;
    void act(const QString &device, const QString &kind, const QString &details = QString()) override;
    void later(int ms, std::function<void()> work) override;

private:
    bool sendFrom(QUdpSocket &socket, const QHostAddress &from, const QByteArray &data, const QHostAddress &to,
                  quint16 toPort);
    void readBoardPort();
    void readDevicePort();

    QUdpSocket boardPort;
    QUdpSocket devicePort;
    std::unique_ptr<SimDevices> devices;
};
