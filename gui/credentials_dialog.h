// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/devices/capabilities.h"
#include "core/devices/device_family.h"

namespace Ui {
class Credentials_dialog;
}

// Asks for a unit's real credentials after it refused the ones it was
// tried with, and tries them on the unit; once the unit accepts them it
// hands on the settings it read and closes (accepted). The family keeps
// the accepted pair for the unit.
class Credentials_dialog : public QDialog
{
    Q_OBJECT

public:
    Credentials_dialog(DeviceFamily &deviceFamily, const DeviceRecord &device, QWidget *parent = nullptr);
    ~Credentials_dialog() override;

signals:
    void loggedIn(const hexproto::UnitSettings &settings);

private:
    void apply();
    void onFinished(const SettingsRead &done);

    std::unique_ptr<Ui::Credentials_dialog> m_ui;
    QPointer<DeviceFamily> family;
    const DeviceRecord unit;
    bool trying = false;
};
