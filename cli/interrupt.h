// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl+C (SIGINT) as a signal of the event loop, for a run that ends with
// a summary rather than at once. The handler only writes one byte to a
// socket pair, which is all a signal handler may safely do; the byte is
// read from the event loop. While one exists, SIGINT no longer kills the
// program; the handler before it comes back when it goes.
class Interrupt : public QObject
{
    Q_OBJECT

public:
    explicit Interrupt(QObject *parent = nullptr);
    ~Interrupt() override;

    bool isInstalled() const { return installed; }

signals:
    void interrupted();

private:
    void onReadable();

    QSocketNotifier *notifier = nullptr;
    bool installed = false;
};
