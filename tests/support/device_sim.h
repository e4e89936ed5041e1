// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

#include "sim_event.h"

// The device simulator (tools/devsim) running on the lab's device host,
// with its devices' addresses added there. Its log tells what really
// crossed the wire.
class DeviceSim
{
public:
    using Event = SimEvent;
    using Predicate = SimPredicate;

    explicit DeviceSim(const QStringList &devices);
    ~DeviceSim();
    DeviceSim(const DeviceSim &) = delete;
    DeviceSim &operator=(const DeviceSim &) = delete;

    // Starts it and waits for it to listen; false with `error` set otherwise.
    bool start(QString *error);
    void stop();

    QList<Event> events();
    QList<Event> matching(const Predicate &predicate);
    int count(const Predicate &predicate) { return int(matching(predicate).size()); }
    // Waits (running the event loop) until an event matches.
    bool waitFor(const Predicate &predicate, int timeoutMs = 5000);
    // Lets in-flight datagrams land before counting what did not happen.
    void settle(int ms = 300);
    void clear();

    // An address on the device host, added for a device.
    static bool addDeviceAddress(const QString &address, int prefix = 24);
    // Adds many consecutive addresses at once (fleets).
    static bool addDeviceAddresses(const QString &first, int count, int prefix);
    // A further address of the app host (the lab's own namespace), e.g. "10.77.0.3/24".
    static bool addAppAddress(const QString &addressWithPrefix);
    static bool removeAppAddress(const QString &addressWithPrefix);

    // "ff1303/22" for every datagram received on `port`: frame kind and length.
    QStringList frameKinds(quint16 port = 1901);

    static Predicate received(quint16 port, const QString &hexPrefix = QString())
    {
        return sim::received(port, hexPrefix);
    }
    static Predicate acted(const QString &device, const QString &kind) { return sim::acted(device, kind); }

private:
    void pump();

    QStringList devices;
    QProcess process;
    QByteArray pending;
    QList<Event> log;
};

// Starts the simulator or fails the test with its reason.
#define START_SIM(sim)                                                                                                 \
    do {                                                                                                               \
        QString simError_;                                                                                             \
        QVERIFY2((sim).start(&simError_), qPrintable(simError_));                                                      \
    } while (false)
