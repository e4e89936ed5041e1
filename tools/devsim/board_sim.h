// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QHostAddress>
#include <QString>

#include "sim_config.h"

class SimHost;

// A "VORTELAN Devices" board: answers TimeoutReset with its key = value
// lines and acts on the requests that name its host.
struct BoardSim
{
    QHostAddress address;
    QString hostname;
    QString type;
    QString serial;
    QString mask;
    QString gateway;
    bool crlf = false;
    QByteArray rawReply; // replaces the usual reply when set
    int replyDelayMs = 0;

    static BoardSim fromSpec(const DeviceSpec &spec);
    QByteArray reply() const;
    // A request sent to the group (or to this board's own address).
    void handle(SimHost &sim, const QString &request, bool unicast);
};

// A "TELVO/QDX" device: answers the "sm01" probe on port 1905.
struct ProbeSim
{
    QHostAddress address;
    QByteArray replyText;
    int repeat = 1; // answers each probe this many times

    static ProbeSim fromSpec(const DeviceSpec &spec);
};
