// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/credentials_dialog.h"

#include <QIcon>

#include "frontend/safe_text.h"
#include "gui/command_text.h"
#include "gui/failure_text.h"
#include "gui/message_box.h"
#include "ui_credentials_dialog.h"

// The family is held through a QPointer and the unit is copied, so the dialog keeps working on
// this unit even if the caller's record changes, and it can tell when the family is gone.
Credentials_dialog::Credentials_dialog(DeviceFamily &deviceFamily, const DeviceRecord &device, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Credentials_dialog>())
    , family(&deviceFamily)
    , unit(device)
{
    m_ui->setupUi(this);
    setFixedSize(397, 235);
    setWindowIcon(messages::programIcon());
    setWindowTitle(tr("Credentials"));
    m_ui->lineEdit_Password->setEchoMode(QLineEdit::Password);
    // With several units, the one that refused: its name is its own text,
    // shown as it is (the label reads no markup) without what would not
    // print.
    m_ui->label_Unit->setText(
        commandtext::deviceLabel(safetext::printable(commandtext::deviceName(unit)), unit.addressText()));
    connect(m_ui->pushButton_Apply, &QPushButton::clicked, this, &Credentials_dialog::apply);
    // The family it asks for is gone (another product chosen).
    connect(&deviceFamily, &QObject::destroyed, this, &QDialog::reject);
}

Credentials_dialog::~Credentials_dialog() = default;

void Credentials_dialog::apply()
{
    // The family is null once it has been destroyed; `trying` ignores further presses while a
    // log-in is still pending.
    if (!family || trying)
        return;
    UnitSettingsCapability *units = family->unitSettings();
    // A family without unit settings cannot take credentials at all, so this is reported as
    // unsupported and nothing is tried.
    if (!units) {
        reportFailure(this, Failure::of(FailureCode::Unsupported));
        return;
    }
    const Credentials pair{m_ui->lineEdit_Username->text(), m_ui->lineEdit_Password->text()};
    // The pair is checked locally first, so a pair the rule refuses never reaches the unit.
    const FailureCode rule = checkCredentials(pair);
    if (rule != FailureCode::None) {
        messages::showWarning(this, failureText(Failure::of(rule)));
        messages::showMessage(this, tr("Bad credentials"), QMessageBox::Warning);
        return;
    }
    // The button stays disabled until onFinished, so only one log-in runs at a time.
    trying = true;
    m_ui->pushButton_Apply->setEnabled(false);
    SettingsRead *read = units->logIn(unit, pair);
    // The dialog is the connection's context, so if the dialog is destroyed before the read ends,
    // the report is dropped.
    connect(read, &Operation::finished, this, [this, read] { onFinished(*read); });
}

void Credentials_dialog::onFinished(const SettingsRead &done)
{
    // Both are reset before the failure check, so the user can correct a refused pair and try
    // again.
    trying = false;
    m_ui->pushButton_Apply->setEnabled(true);
    if (done.failure().failed()) {
        reportFailure(this, done.failure());
        return;
    }
    // A read may succeed without settings; the dialog is then accepted without emitting loggedIn.
    if (done.settings())
        emit loggedIn(*done.settings());
    accept();
}
