// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <memory>

#include "gui/form_panel.h"

namespace Ui {
class SerialPortPanel;
}

// Baud rate, flow control and work mode of the chosen unit, as read from
// it, and "Save COM", which writes them back: to the chosen unit, or to
// every selected unit when several are selected. The lists show nothing
// while no unit's settings are known; Save COM then asks for them.
class SerialPortPanel : public FormPanel
{
    Q_OBJECT

public:
    explicit SerialPortPanel(QWidget *parent = nullptr);
    ~SerialPortPanel() override;

    void setCommandsEnabled(bool enabled) override;

private:
    void attached() override;
    void clear();
    void save();

    std::unique_ptr<Ui::SerialPortPanel> m_ui;
};
