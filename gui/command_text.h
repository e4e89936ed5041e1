// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

// What the window says about a command it sent to a device: the status-bar
// lines and the question before a factory reset.
namespace commandtext {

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

} // namespace commandtext
