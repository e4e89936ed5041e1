// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/devices/capabilities.h"
#include "core/devices/device_family.h"

namespace Ui {
class Change_credentials_Dialog;
}

// Changes the user name and password stored in a unit, after the user
// proves the current ones. A new field left empty keeps its current value;
// the unit's name and addressing are written back as the unit holds them.
class Change_credentials_Dialog : public QDialog
{
    Q_OBJECT

public:
    Change_credentials_Dialog(DeviceFamily &deviceFamily, const DeviceRecord &device, QWidget *parent = nullptr);
    ~Change_credentials_Dialog() override;

private:
    void apply();
    void onProven(const Failure &failure);
    void onWritten(const Failure &failure);
    void writeNewPair();
    void setWaiting(bool waiting);
    // Runs `then` with how `operation` ended.
    void follow(Operation *operation, void (Change_credentials_Dialog::*then)(const Failure &));

    std::unique_ptr<Ui::Change_credentials_Dialog> m_ui;
    QPointer<DeviceFamily> family;
    const DeviceRecord unit;
    Credentials proven;
    bool busy = false;
};
