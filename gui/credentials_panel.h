// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QPointer>

#include <memory>

#include "gui/form_panel.h"

class QDialog;
namespace Ui {
class CredentialsPanel;
}

// "Update Access Credentials": opens the dialog that changes the user name
// and password stored in the chosen unit.
class CredentialsPanel : public FormPanel
{
    Q_OBJECT

public:
    explicit CredentialsPanel(QWidget *parent = nullptr);
    ~CredentialsPanel() override;

    void setCommandsEnabled(bool enabled) override;

private:
    void attached() override;
    void open();

    std::unique_ptr<Ui::CredentialsPanel> m_ui;
    QPointer<QDialog> dialog;
};
