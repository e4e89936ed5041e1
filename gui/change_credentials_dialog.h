// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

#include "core/devices/hex_device_client.h"

namespace Ui { class Change_credentials_Dialog; }

// Changes the user name and password stored in a unit, after the user
// proves the current ones. A new field left empty keeps its current value;
// the unit's name and addressing are written back as the unit holds them.
class Change_credentials_Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Change_credentials_Dialog(HexDeviceClient &client, QWidget *parent = nullptr);
    ~Change_credentials_Dialog() override;

private:
    void apply();
    void onFinished(HexOperation operation, const Failure &failure);
    void writeNewPair();
    void setWaiting(bool waiting);

    std::unique_ptr<Ui::Change_credentials_Dialog> m_ui;
    QPointer<HexDeviceClient> client;
    Credentials proven;
    enum class Step { Idle, Proving, Writing } step = Step::Idle;
};
