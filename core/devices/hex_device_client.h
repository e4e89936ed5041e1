// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>

#include "core/devices/device_record.h"
#include "core/devices/failure.h"
#include "core/devices/hex_port.h"
#include "core/devices/serial_settings.h"
#include "core/hex/credentials.h"
#include "core/hex/settings_record.h"
#include "core/net/datagram_transport.h"

enum class HexOperation {
    Read,           // read the settings record with the working pair
    TryCredentials, // read it with a new pair; the pair becomes the working one when accepted
    Restart,
    FactoryReset,
    SaveSerial,
    ApplyNetwork,
    WriteName,
    WriteCredentials,
};

// Talks to one "Corvanta Devices" unit: the one a row of the device list
// stands for, by its MAC, from our address that heard it. Every frame is
// broadcast to port 1901 from port 1888 of that address, which it shares
// with the discovery and the other units' clients (HexPort); the port is
// held only while an operation runs.
//
// Operations are queued and run one at a time, so they never interleave
// on the wire. Each ends with `finished`, never before its call returned.
// The read exchange waits 50 ms for the unit's answer and tries up to five
// times; a refusal ends it at once. The answer is one datagram from the
// unit: the first of 260 bytes (the record) or of 4 bytes (a refusal).
// Commands first read the settings record when none is held: it proves
// the working credentials.
//
// What a write carries is what the unit holds now: the addressing of the
// latest record, the name field of the latest discovery reply (or the name
// written since, for the record holds none we read), and the frames leave
// from the local address that heard the unit last. A settings write
// (addressing, name, credentials) or a factory reset drops the record, so
// the next command reads the unit again; so does a new discovery reply of
// the unit. A serial write keeps it: nothing is built from its serial part.
//
// Late answers. A unit's answer names no request: a record is known only
// by its length. An answer to the first attempt of an exchange is still
// taken when it comes as late as 250 ms (it lands in the fifth window), so
// that much lateness is part of the exchange, and an answer to the fifth
// attempt of such a unit is due up to 250 ms after that attempt, 200 ms
// after the exchange ended. After every exchange that may leave an answer
// on its way (any but a record answering the first attempt: one request,
// one answer) the unit's address is therefore kept quiet for
// kQuietMs = 250 ms (HexPort::keepQuiet): answers
// arriving meanwhile are dropped, and the next exchange on that address,
// for this unit or another one sharing it, begins only afterwards. This
// covers answers up to 300 ms after their request; a unit slower than that
// does not answer at all as far as the exchange is concerned. A login is
// thereby accepted only by a record that answers a read sent with its pair.
class HexDeviceClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplyWaitMs = 50;
    static constexpr int kMaxReadAttempts = 5;
    static constexpr int kCommitGapMs = 1;
    // The latest an answer to an exchange's first attempt is still taken.
    static constexpr int kLatestAnswerMs = kReplyWaitMs * kMaxReadAttempts;
    // How long a unit address stays quiet after an exchange (see above).
    static constexpr int kQuietMs = kLatestAnswerMs;

    HexDeviceClient(HexPort &port, const DeviceRecord &unit, const Credentials &working, QObject *parent = nullptr);
    // With a port of its own.
    HexDeviceClient(DatagramNetwork &network, const DeviceRecord &unit, const Credentials &working,
                    QObject *parent = nullptr);
    ~HexDeviceClient() override;

    const DeviceRecord &unit() const { return device; }
    bool isBusy() const { return current != nullptr || !queue.empty(); }

    bool holdsSettings() const { return !record.isEmpty(); }
    // The settings record held, as lowercase hex text.
    QString settingsHex() const { return QString::fromLatin1(record.toHex()); }
    const QByteArray &settingsRecord() const { return record; }
    // The unit's addressing as the record held says; empty without one.
    hexproto::NetworkSettings currentNetwork() const;
    // The unit's name field as it holds it now, byte for byte.
    QByteArray nameField() const { return name; }
    const Credentials &workingPair() const { return working; }

    // The unit answered a discovery again: its name field and the local
    // address that heard it are the ones to use from now on, and the
    // record held is dropped, so that the next command reads the unit.
    void updateFromDiscovery(const DeviceRecord &found);
    // The pair the unit is known to accept (the record held proved
    // another one, so it is dropped when the pair changes).
    void setWorkingPair(const Credentials &pair);
    // The pair a unit answers to after a factory reset.
    void setFactoryPair(const Credentials &pair) { factory = pair; }

    void readSettings();
    void tryCredentials(const Credentials &pair);
    void restart();
    void factoryReset();
    void saveSerial(const SerialSettings &settings);
    // Addressing to write, the IP-mode flag "00" or "80" and dotted text;
    // an empty address, mask or gateway keeps what the unit holds.
    void applyNetwork(const hexproto::NetworkSettings &settings);
    // A new name; everything else the settings frame carries stays as the
    // unit holds it.
    void writeName(const QString &newName);
    void writeCredentials(const Credentials &newPair);
    // Stops at once: drops every operation, frees the port, reports nothing.
    void abort();

signals:
    void finished(HexOperation operation, const Failure &failure);

private:
    struct Job;

    void enqueue(Job job);
    void scheduleNext();
    void startNext();
    Failure validate(const Job &job) const;
    void startRead(const Credentials &pair);
    void onQuietEnded(const QHostAddress &unit);
    void readAttempt();
    void onDatagram(const Datagram &datagram, const QHostAddress &local);
    void onReplyWindowEnd();
    void sendFrames();
    void sendCommit();
    // Holds the unit's port for this client; why it cannot, or nothing.
    Failure holdPort();
    void releasePort();
    void complete(const Failure &failure);

    std::unique_ptr<HexPort> ownPort;
    HexPort &port;
    DeviceRecord device;
    Credentials working;
    Credentials factory;
    QByteArray name;
    QByteArray record;

    std::deque<std::unique_ptr<Job>> queue;
    std::unique_ptr<Job> current;
    bool nextScheduled = false;

    bool holdingPort = false;
    QHostAddress heldLocal; // the local address whose port is held
    bool waitingForQuiet = false;
    Credentials readPair;
    int attempt = 0;
    QByteArray answer; // the attempt's record or refusal, once heard
    QByteArray commitFrame;
    QTimer replyWindow;
    QTimer commitGap;
};
