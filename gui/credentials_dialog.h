// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/devices/hex_device_client.h"

namespace Ui { class Credentials_dialog; }

// Asks for a unit's real credentials after it refused the factory ones and
// tries them on the unit; closes (accepted) once the unit accepts them, and
// the client then holds the unit's settings.
class Credentials_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Credentials_dialog(HexDeviceClient &client, QWidget *parent = nullptr);
    ~Credentials_dialog() override;

private:
    void apply();
    void onFinished(HexOperation operation, const Failure &failure);

    std::unique_ptr<Ui::Credentials_dialog> m_ui;
    QPointer<HexDeviceClient> client;
    bool trying = false;
};
