// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <memory>

#include "gui/form_panel.h"

namespace Ui {
class UnitNamePanel;
}

// "Enter new name:": writes a new name into the chosen unit. The field is
// emptied when the name goes out, and when another unit is chosen.
class UnitNamePanel : public FormPanel
{
    Q_OBJECT

public:
    explicit UnitNamePanel(QWidget *parent = nullptr);
    ~UnitNamePanel() override;

    void setCommandsEnabled(bool enabled) override;

private:
    void attached() override;
    void apply();

    std::unique_ptr<Ui::UnitNamePanel> m_ui;
};
