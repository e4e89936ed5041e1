// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/unit_name_panel.h"

#include "core/devices/device_rules.h"
#include "frontend/failure_text.h"
#include "gui/command_text.h"
#include "gui/device_context.h"
#include "ui_unit_name_panel.h"

// Each click on Apply, and each Enter in the field through the connection below, runs apply().
UnitNamePanel::UnitNamePanel(QWidget *parent)
    : FormPanel(parent)
    , m_ui(std::make_unique<Ui::UnitNamePanel>())
{
    m_ui->setupUi(this);
    m_ui->pushButton_Apply_Name->setToolTip(tr("Writes the name typed here into the chosen unit"));
    connect(m_ui->pushButton_Apply_Name, &QPushButton::clicked, this, &UnitNamePanel::apply);
    // Enter in the field applies it.
    connect(m_ui->lineEdit_Name, &QLineEdit::returnPressed, m_ui->pushButton_Apply_Name, &QPushButton::click);
}

UnitNamePanel::~UnitNamePanel() = default;

// The field and its button are switched together, so a name can be neither typed nor sent while
// commands are off.
void UnitNamePanel::setCommandsEnabled(bool enabled)
{
    m_ui->lineEdit_Name->setEnabled(enabled);
    m_ui->pushButton_Apply_Name->setEnabled(enabled);
}

void UnitNamePanel::attached()
{
    // The field is emptied only when a unit is chosen; when the choice is cleared, the typed text
    // stays.
    connect(context, &DeviceContext::chosenChanged, this, [this] {
        if (context->chosen())
            m_ui->lineEdit_Name->clear();
    });
}

void UnitNamePanel::apply()
{
    if (!requireChosen())
        return;
    const QString name = m_ui->lineEdit_Name->text();
    // The field is emptied before any check, so a refused or failed name is gone from it as well.
    m_ui->lineEdit_Name->clear();
    // The unit and its label are copied now because the write finishes later, when the choice may
    // already have changed.
    const DeviceRecord unit = *context->chosen();
    const QString label = context->chosenLabel();
    // A NUL, line break or escape in a name is no name a unit should hold.
    if (const Failure refused = checkDeviceText(name); refused.failed()) {
        context->say(commandtext::notSent(tr("New name"), label, failureText(refused)));
        context->report(refused);
        return;
    }
    UnitSettingsCapability *units = context->unitSettings();
    if (!units) {
        context->report(Failure::of(FailureCode::Unsupported));
        return;
    }
    // The callback reaches the context through this copied pointer, not through the panel.
    DeviceContext *devices = context;
    devices->follow(units->writeName(unit, name), [devices, unit, label, name](const Operation &done) {
        if (done.failure().failed()) {
            devices->say(commandtext::notSent(tr("New name"), label, failureText(done.failure())));
            devices->report(done.failure());
            return;
        }
        // The unit goes by its new name now.
        devices->deviceRenamed(unit, name);
        // The success message names the unit by the address it had when the write was sent.
        devices->say(commandtext::sent(tr("New name \"%1\"").arg(name), unit.addressText()));
    });
}
