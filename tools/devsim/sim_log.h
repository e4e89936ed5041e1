// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// One line per event on stdout, "word key=value key=value ...", flushed at
// once so that a test reading the pipe sees what crossed the wire as it
// happens. Words: ready, rx (a datagram received), tx (a datagram sent),
// act (what a simulated device did about a request).
namespace simlog {
void line(const QString &word, const QString &fields);
void rx(quint16 port, const QHostAddress &from, quint16 fromPort, const QHostAddress &to, const QByteArray &data);
void tx(const QHostAddress &from, const QHostAddress &to, quint16 toPort, const QByteArray &data);
void act(const QString &device, const QString &kind, const QString &details = QString());
}
