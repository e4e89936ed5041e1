#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include "sim_config.h"

struct BoardSim;
struct ProbeSim;
struct HexSim;
class QNetworkDatagram;

// Plays every configured device on this host, each from its own address.
// Two wildcard sockets carry all of them: port 1900 (joined to the board
// group) and port 1901 (broadcast probes, hex frames, probe-family
// requests). The address a datagram was sent to tells which device a
// unicast is for; replies leave from the device's own address.
class Simulator : public QObject
{
    Q_OBJECT

public:
    explicit Simulator(const QList<DeviceSpec> &specs, QObject *parent = nullptr);
    ~Simulator() override;
    bool start(QString *error);

    void send(const QHostAddress &from, quint16 fromPort, const QByteArray &data,
              const QHostAddress &to, quint16 toPort);

private:
    bool sendFrom(QUdpSocket &socket, const QHostAddress &from, const QByteArray &data,
                  const QHostAddress &to, quint16 toPort);
    void readBoardPort();
    void readDevicePort();
    void handleBoardRequest(const QNetworkDatagram &datagram);
    void handleDevicePortDatagram(const QNetworkDatagram &datagram);
    bool isOwnAddress(const QHostAddress &address) const;

    QUdpSocket boardPort;
    QUdpSocket devicePort;
    QList<BoardSim *> boards;
    QList<ProbeSim *> probes;
    QList<HexSim *> hexDevices;
};
