// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/credentials_panel.h"

#include "gui/change_credentials_dialog.h"
#include "gui/device_context.h"
#include "ui_credentials_panel.h"

CredentialsPanel::CredentialsPanel(QWidget *parent)
    : FormPanel(parent)
    , m_ui(std::make_unique<Ui::CredentialsPanel>())
{
    m_ui->setupUi(this);
    m_ui->pushButton_Apply_Credentials->setToolTip(tr("Changes the user name and password stored in the chosen unit"));
    connect(m_ui->pushButton_Apply_Credentials, &QPushButton::clicked, this, &CredentialsPanel::open);
}

CredentialsPanel::~CredentialsPanel() = default;

void CredentialsPanel::setCommandsEnabled(bool enabled)
{
    m_ui->pushButton_Apply_Credentials->setEnabled(enabled);
}

void CredentialsPanel::attached()
{
    // The dialog asks about one unit: it goes when that unit is no longer
    // the chosen one.
    connect(context, &DeviceContext::chosenChanged, this, [this] {
        // The QPointer becomes null once the dialog deletes itself on close, so only a dialog that
        // is still open is rejected here.
        if (dialog)
            dialog->reject();
    });
}

void CredentialsPanel::open()
{
    // With no unit chosen, requireChosen has already reported it, and no dialog opens.
    if (!requireChosen())
        return;
    // Only one dialog at a time: a dialog still open for an earlier unit is closed first.
    if (dialog)
        dialog->reject();
    auto *change = new Change_credentials_Dialog(*context->family(), *context->chosen(), window());
    // The dialog frees itself when closed, and `dialog` then reads null.
    change->setAttribute(Qt::WA_DeleteOnClose);
    change->setWindowModality(Qt::ApplicationModal);
    dialog = change;
    change->show();
}
