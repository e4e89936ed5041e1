// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QUdpSocket>

#include "core/net/datagram_transport.h"

// DatagramTransport over a QUdpSocket.
class UdpTransport : public DatagramTransport
{
    Q_OBJECT

public:
    // Datagrams read per socket notification before the event loop gets
    // its turn again; the socket notifies again while more are pending.
    static constexpr int kBatch = 64;

    UdpTransport();
    using DatagramTransport::bind;
    bool bind(const QHostAddress &address, quint16 port, PortSharing sharing) override;
    bool joinGroup(const QHostAddress &group) override;
    bool send(const QByteArray &data, const QHostAddress &to, quint16 port) override;
    void close() override;
    bool isBound() const override;
    TransportError error() const override;
    QString errorString() const override;
    void setLargeReceiveBuffer() override;

private:
    void readBatch();

    QUdpSocket socket;
    TransportError lastError = TransportError::None;
};

class UdpNetwork : public DatagramNetwork
{
public:
    std::unique_ptr<DatagramTransport> createTransport() override;
    QList<LocalAddress> localIpv4Addresses() const override;
};
