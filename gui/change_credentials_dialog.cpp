// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/change_credentials_dialog.h"

#include "gui/failure_text.h"
#include "gui/message_box.h"
#include "ui_change_credentials_dialog.h"

Change_credentials_Dialog::Change_credentials_Dialog(HexDeviceClient &client, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Change_credentials_Dialog>())
    , client(&client)
{
    m_ui->setupUi(this);
    setFixedSize(397, 483);
    m_ui->lineEdit_Current_password->setEchoMode(QLineEdit::Password);
    m_ui->lineEdit_New_password->setEchoMode(QLineEdit::Password);
    m_ui->label_IP->setText(client.unit().addressText());
    connect(m_ui->pushButton_Apply, &QPushButton::clicked, this, &Change_credentials_Dialog::apply);
    connect(&client, &HexDeviceClient::finished, this, &Change_credentials_Dialog::onFinished);
    connect(&client, &QObject::destroyed, this, &QDialog::reject);
}

Change_credentials_Dialog::~Change_credentials_Dialog() = default;

void Change_credentials_Dialog::setWaiting(bool waiting)
{
    m_ui->pushButton_Apply->setEnabled(!waiting);
}

void Change_credentials_Dialog::apply()
{
    if (!client || step != Step::Idle)
        return;
    const Credentials current{m_ui->lineEdit_Current_username->text(), m_ui->lineEdit_Current_password->text()};
    const FailureCode rule = checkCredentials(current);
    if (rule != FailureCode::None) {
        messages::showWarning(this, failureText(Failure::of(rule)));
        messages::showMessage(this, QStringLiteral("Bad cradentials"), QMessageBox::Warning);
        return;
    }
    proven = current;
    step = Step::Proving;
    setWaiting(true);
    client->tryCredentials(current);
}

void Change_credentials_Dialog::writeNewPair()
{
    Credentials newPair{m_ui->lineEdit_New_username->text(), m_ui->lineEdit_New_password->text()};
    if (newPair.username.isEmpty())
        newPair.username = proven.username;
    if (newPair.password.isEmpty())
        newPair.password = proven.password;
    if (checkCredentialWidths(newPair) != FailureCode::None) {
        step = Step::Idle;
        setWaiting(false);
        messages::showMessage(this, QStringLiteral("Username or password is too long"), QMessageBox::Warning);
        return;
    }
    step = Step::Writing;
    client->writeCredentials(newPair);
}

void Change_credentials_Dialog::onFinished(HexOperation operation, const Failure &failure)
{
    if (step == Step::Proving && operation == HexOperation::TryCredentials) {
        if (!failure.failed()) {
            writeNewPair();
            return;
        }
        step = Step::Idle;
        setWaiting(false);
        if (failure.code == FailureCode::Refused)
            messages::showMessage(this, QStringLiteral("Bad cradentials"), QMessageBox::Warning);
        else
            reportFailure(this, failure);
        return;
    }
    if (step == Step::Writing && operation == HexOperation::WriteCredentials) {
        step = Step::Idle;
        setWaiting(false);
        if (!failure.failed()) {
            messages::showMessage(this, QStringLiteral("Credentials updated successfully"), QMessageBox::Warning,
                                  [this] { accept(); });
            return;
        }
        if (failure.code == FailureCode::UsernameTooLong || failure.code == FailureCode::PasswordTooLong)
            messages::showMessage(this, QStringLiteral("Username or password is too long"), QMessageBox::Warning);
        else
            reportFailure(this, failure);
    }
}
