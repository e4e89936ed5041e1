// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QString>

#include "core/devices/device_record.h"

// What the window says about a command it sent to a device: the status-bar
// lines and the question before a factory reset.
namespace commandtext {

// A device's name as its reply gave it: a board's host name, a unit's name
// field.
QString deviceName(const DeviceRecord &device);

// A device as the status bar names it: "SER-1 (10.77.0.20)", or the
// address alone when the device has no name.
QString deviceLabel(const QString &name, const QString &address);

// "Restart sent to SER-1 (10.77.0.20)".
QString sent(const QString &what, const QString &to);
// "Restart not sent to SER-1 (10.77.0.20): The device did not answer".
QString notSent(const QString &what, const QString &to, const QString &why);

// Asked before a factory reset, naming the device by its name, or by its
// address when it has none.
QString factoryResetQuestion(const QString &name, const QString &address);
// The device asked about is no longer the chosen one when the user answers.
QString factoryResetDropped(const QString &to);

// Asked once before a factory reset of several devices.
QString factoryResetManyQuestion(int count);
// The selection asked about changed before the user answered.
QString factoryResetManyDropped();

// A command given to several devices: how far it got, and the summary at
// its end, one line per device with "done" or why it was not.
QString batchProgress(const QString &what, int done, int total);
QString batchStatus(const QString &what, int done, int total);
struct BatchLine
{
    QString device;  // as deviceLabel names it
    QString outcome; // empty: done
};
QString batchSummary(const QString &what, const QList<BatchLine> &lines);

} // namespace commandtext
