// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/serial_port_panel.h"

#include "gui/batch_run.h"
#include "gui/device_context.h"
#include "ui_serial_port_panel.h"

namespace {
// The lists hold the choices in the order serialport lists them.
template <typename T, size_t N> int indexOf(const T (&choices)[N], T value)
{
    for (size_t i = 0; i < N; ++i) {
        if (choices[i] == value)
            return int(i);
    }
    return -1;
}

template <typename T, size_t N> std::optional<T> choiceAt(const T (&choices)[N], int index)
{
    if (index < 0 || index >= int(N))
        return std::nullopt;
    return choices[index];
}
}

SerialPortPanel::SerialPortPanel(QWidget *parent)
    : FormPanel(parent)
    , m_ui(std::make_unique<Ui::SerialPortPanel>())
{
    m_ui->setupUi(this);
    m_ui->pushButton_Save_COM->setToolTip(
        tr("Writes this baud rate, flow control and work mode to the chosen unit, or to every selected "
           "unit"));
    connect(m_ui->pushButton_Save_COM, &QPushButton::clicked, this, &SerialPortPanel::save);
}

SerialPortPanel::~SerialPortPanel() = default;

void SerialPortPanel::setCommandsEnabled(bool enabled)
{
    m_ui->pushButton_Save_COM->setEnabled(enabled);
}

void SerialPortPanel::attached()
{
    // The lists show the chosen unit's settings, or nothing.
    connect(context, &DeviceContext::chosenChanged, this, &SerialPortPanel::clear);
    connect(context, &DeviceContext::familyChanged, this, &SerialPortPanel::clear);
    connect(context, &DeviceContext::settingsRead, this, [this](const hexproto::UnitSettings &settings) {
        m_ui->comboBox_Baudrate->setCurrentIndex(indexOf(serialport::kBaudRates, settings.baudRate));
        m_ui->comboBox_Flow_Control->setCurrentIndex(indexOf(serialport::kFlowControls, settings.flowControl));
        // A mode the list does not offer is shown as none chosen; Save COM
        // then asks for one.
        const std::optional<WorkMode> workMode = settings.workMode();
        m_ui->comboBox_Work_Mode->setCurrentIndex(workMode ? indexOf(serialport::kWorkModes, *workMode) : -1);
    });
}

void SerialPortPanel::clear()
{
    m_ui->comboBox_Baudrate->setCurrentIndex(-1);
    m_ui->comboBox_Flow_Control->setCurrentIndex(-1);
    m_ui->comboBox_Work_Mode->setCurrentIndex(-1);
}

void SerialPortPanel::save()
{
    if (!context)
        return;
    const bool several = context->selected().size() > 1;
    if (!several && !requireChosen())
        return;
    const std::optional<BaudRate> baudRate = choiceAt(serialport::kBaudRates, m_ui->comboBox_Baudrate->currentIndex());
    const std::optional<FlowControl> flowControl
        = choiceAt(serialport::kFlowControls, m_ui->comboBox_Flow_Control->currentIndex());
    const std::optional<WorkMode> workMode = choiceAt(serialport::kWorkModes, m_ui->comboBox_Work_Mode->currentIndex());
    // Nothing is chosen while the unit's settings are unknown (it did not
    // answer, the login was cancelled, several units are selected), or
    // when it reported a work mode this program does not offer.
    if (!baudRate || !flowControl) {
        context->showMessage(tr("Select baudrate and flow control"), QMessageBox::Warning);
        return;
    }
    if (!workMode) {
        context->report(Failure::of(FailureCode::NoWorkMode));
        return;
    }
    if (!context->unitSettings()) {
        context->report(Failure::of(FailureCode::Unsupported));
        return;
    }
    const SerialSettings settings{*baudRate, *workMode, *flowControl};
    // Given only to the family checked above: a batch ends when the family
    // changes.
    const auto write = [settings](DeviceFamily &family, const DeviceRecord &unit) {
        return family.unitSettings()->saveSerial(unit, settings);
    };
    if (several)
        BatchRun::start(*context, tr("Serial settings"), write);
    else
        context->sendToChosen(tr("Serial settings"), write);
}
