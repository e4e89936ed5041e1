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
    Read,             // read the settings record with the working pair
    TryCredentials,   // read it with a new pair; the pair becomes the working one when accepted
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
class HexDeviceClient : public QObject
{
    Q_OBJECT

public:
    static constexpr int kReplyWaitMs = 50;
    static constexpr int kMaxReadAttempts = 5;
    static constexpr int kCommitGapMs = 1;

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
    // The unit's addressing as it holds it now: the record's, or what this
    // client last wrote.
    hexproto::NetworkSettings currentNetwork() const;
    // The unit's name field as it holds it now, byte for byte.
    QByteArray nameField() const { return name; }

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
    void readAttempt();
    void onDatagram(const Datagram &datagram, const QHostAddress &local);
    void onReplyWindowEnd();
    void sendFrames();
    void sendCommit();
    bool holdPort(Failure *failure);
    void releasePort();
    void complete(const Failure &failure);

    std::unique_ptr<HexPort> ownPort;
    HexPort &port;
    DeviceRecord device;
    Credentials working;
    QByteArray name;
    QByteArray record;
    bool networkWritten = false;
    hexproto::NetworkSettings written;

    std::deque<std::unique_ptr<Job>> queue;
    std::unique_ptr<Job> current;
    bool nextScheduled = false;

    bool holdingPort = false;
    Credentials readPair;
    int attempt = 0;
    QByteArray answer; // the attempt's record or refusal, once heard
    QByteArray commitFrame;
    QTimer replyWindow;
    QTimer commitGap;
};
