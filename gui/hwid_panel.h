// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <memory>

#include "gui/form_panel.h"

namespace Ui {
class HwidPanel;
}

// "HWID:": sends a hardware id to the chosen board, the text exactly as
// typed.
class HwidPanel : public FormPanel
{
    Q_OBJECT

public:
    explicit HwidPanel(QWidget *parent = nullptr);
    ~HwidPanel() override;

private:
    void apply();

    std::unique_ptr<Ui::HwidPanel> m_ui;
};
