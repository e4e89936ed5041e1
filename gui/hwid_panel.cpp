// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/hwid_panel.h"

#include "core/text/text_commands.h"
#include "gui/device_context.h"
#include "ui_hwid_panel.h"

HwidPanel::HwidPanel(QWidget *parent)
    : FormPanel(parent)
    , m_ui(std::make_unique<Ui::HwidPanel>())
{
    m_ui->setupUi(this);
    m_ui->pushButton_Apply_HWID->setToolTip(tr("Sends the hardware id typed here to the chosen board"));
    connect(m_ui->pushButton_Apply_HWID, &QPushButton::clicked, this, &HwidPanel::apply);
    // Enter in the field clicks the button, so both paths run apply().
    connect(m_ui->lineEdit_Apply_HWID, &QLineEdit::returnPressed, m_ui->pushButton_Apply_HWID, &QPushButton::click);
}

HwidPanel::~HwidPanel() = default;

void HwidPanel::apply()
{
    if (!context)
        return;
    const QString text = m_ui->lineEdit_Apply_HWID->text();
    if (!context->chosen()) {
        // What is wrong with the text comes before the missing board.
        context->report(textproto::hwidRequest(nullptr, text).failure);
        return;
    }
    HeadPairingCapability *boards = context->headPairing();
    if (!boards) {
        context->report(Failure::of(FailureCode::Unsupported));
        return;
    }
    DeviceContext *devices = context;
    // The text goes to the board exactly as typed. The result is reported by the callback once the
    // operation is done.
    devices->follow(boards->applyHwid(*devices->chosen(), text), [devices](const Operation &done) {
        if (done.failure().failed())
            devices->report(done.failure());
        else
            devices->showMessage(tr("Settings were applied successfully"), QMessageBox::Information);
    });
}
