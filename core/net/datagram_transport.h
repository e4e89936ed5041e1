// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// One UDP datagram as it arrived. An IPv4 peer is always an IPv4 address,
// also where a socket of both families heard it as ::ffff:a.b.c.d, so that
// one peer has one address everywhere above.
struct Datagram
{
    QByteArray data;
    QHostAddress sender;
    quint16 senderPort = 0;
    QHostAddress destination;
};

// Whether a bound port may be shared with other sockets that ask for the
// same. A shared bind still fails against a socket that holds the port
// without sharing it.
enum class PortSharing {
    Exclusive, // the platform's default: a port held by another socket is refused
    Shared,    // address reuse, as every program on the SSDP port binds it
};

// `address` as an IPv4 address when it is a v4-mapped IPv6 one.
inline QHostAddress withoutV4Mapping(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 ipv4 = address.protocol() == QAbstractSocket::IPv6Protocol ? address.toIPv4Address(&mapped) : 0;
    return mapped ? QHostAddress(ipv4) : address;
}

enum class TransportError {
    None,
    AddressInUse, // another socket holds the address and port
    AccessDenied,
    AddressNotAvailable,
    Other,
};

// The seam between the device layer and the network: bind, join a group,
// send, and one signal per datagram received. The UDP implementation
// reads a bounded batch per socket notification and drops, unread by the
// layer above, every datagram longer than the largest reply expected.
class DatagramTransport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool bind(const QHostAddress &address, quint16 port) { return bind(address, port, PortSharing::Exclusive); }
    virtual bool bind(const QHostAddress &address, quint16 port, PortSharing sharing) = 0;
    virtual bool joinGroup(const QHostAddress &group) = 0;
    // True when the whole datagram was handed to the network.
    virtual bool send(const QByteArray &data, const QHostAddress &to, quint16 port) = 0;
    virtual void close() = 0;
    virtual bool isBound() const = 0;
    virtual TransportError error() const = 0;
    // The system's words for the last error; never holds payload bytes.
    virtual QString errorString() const = 0;
    // Room for a burst of replies (a fleet of boards answering at once).
    virtual void setLargeReceiveBuffer() {}

    void setMaxDatagramSize(int bytes) { maxSize = bytes; }
    int maxDatagramSize() const { return maxSize; }

signals:
    void received(const Datagram &datagram);

private:
    int maxSize = 65535;
};

// One IPv4 address of a local interface that is up.
struct LocalAddress
{
    QHostAddress ip;
    QString interfaceName;
    bool loopback = false;
};

// Where transports come from, and which local addresses there are.
class DatagramNetwork
{
public:
    virtual ~DatagramNetwork() = default;
    virtual std::unique_ptr<DatagramTransport> createTransport() = 0;
    // Every IPv4 address of every interface that is up, loopback included,
    // each once.
    virtual QList<LocalAddress> localIpv4Addresses() const = 0;
};

// True when some address is not a loopback one: the host is on a network.
bool hasUsableAddress(const QList<LocalAddress> &addresses);
