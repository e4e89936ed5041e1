// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QString>

#include "sim_config.h"

class SimHost;

// A "Corvanta Devices" unit speaking the hex protocol. Frames name it by
// MAC; it checks MAC, credentials and checksum before acting.
struct HexSim
{
    QHostAddress address;
    QByteArray mac;            // 6 bytes
    QByteArray name;           // the 16-byte name field's bytes, before zero padding
    QHostAddress replyAddress; // written inside the discovery reply
    QString username;
    QString password;
    bool dhcp = false;
    QString ipSetting; // the address held in its settings record
    QString mask;
    QString gateway;
    int baudIndex = 0; // 0 = 9600, 1 = 115200
    int flowIndex = 0;
    int workIndex = 0; // 0..9: what the record's work-mode digit says

    // Misbehaviour that tests need.
    bool refuseAll = false;
    bool silentAfterDiscovery = false;
    int shortDiscoveryReplies = 0; // how many discovery replies come one byte short
    int recordBytes = 260;         // a read is answered with this much of the record
    int discoveryDelayMs = 0;      // the discovery reply leaves this much later
    int readDelayMs = 0;           // the answer to a read frame leaves this much later
    int appearMs = 0;              // answers nothing until this long after it was made (plugged in later)
    QElapsedTimer sinceMade;
    QHostAddress secondAddress; // also answers read frames, from here, with a refusal
    int discoveryLead = -1;     // byte 0 of its discovery reply when 0..255, else 0xFF
    int discoveryTail = -1;     // byte 35 of its discovery reply when 0..255, else the checksum

    // Written by a settings frame, taken over by the commit frame.
    QByteArray pendingSettings;

    static HexSim fromSpec(const DeviceSpec &spec);
    // True when the datagram was a frame for this device (or a probe).
    void handle(SimHost &sim, const QByteArray &frame, const QHostAddress &from, quint16 fromPort);

    QByteArray discoveryReply() const;
    QByteArray settingsRecord() const;

private:
    bool authenticated(const QByteArray &frame) const;
    void answerRead(SimHost &sim, const QByteArray &answer, const QHostAddress &to, quint16 toPort) const;
    void applySettings(const QByteArray &settings);
};
