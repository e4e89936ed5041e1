// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/change_credentials_dialog.h"

#include "gui/failure_text.h"
#include "gui/message_box.h"
#include "ui_change_credentials_dialog.h"

// Changes a unit's stored user name and password in two device steps. apply() checks the current
// pair locally, then logs in with it. onProven() then calls writeNewPair(), which fills empty new
// fields from the accepted pair and writes them. onWritten() reports the result and closes the
// dialog on success. setWaiting() and busy ignore further clicks while an operation runs. The
// family is held in a QPointer, and the dialog rejects itself when the family is destroyed.
Change_credentials_Dialog::Change_credentials_Dialog(DeviceFamily &deviceFamily, const DeviceRecord &device,
                                                     QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Change_credentials_Dialog>())
    , family(&deviceFamily)
    , unit(device)
{
    m_ui->setupUi(this);
    setFixedSize(397, 483);
    m_ui->lineEdit_Current_password->setEchoMode(QLineEdit::Password);
    m_ui->lineEdit_New_password->setEchoMode(QLineEdit::Password);
    // Plain text, so the address is never read as rich text.
    m_ui->label_IP->setTextFormat(Qt::PlainText);
    m_ui->label_IP->setText(device.addressText());
    connect(m_ui->pushButton_Apply, &QPushButton::clicked, this, &Change_credentials_Dialog::apply);
    connect(&deviceFamily, &QObject::destroyed, this, &QDialog::reject);
}

Change_credentials_Dialog::~Change_credentials_Dialog() = default;

void Change_credentials_Dialog::setWaiting(bool waiting)
{
    busy = waiting;
    m_ui->pushButton_Apply->setEnabled(!waiting);
}

void Change_credentials_Dialog::follow(Operation *operation, void (Change_credentials_Dialog::*then)(const Failure &))
{
    // A new connection is made for each operation; it is removed when either object is destroyed.
    connect(operation, &Operation::finished, this, then);
}

void Change_credentials_Dialog::apply()
{
    // A click while an operation is under way, or after the family is gone, does nothing.
    if (!family || busy)
        return;
    // A family without unit settings cannot log in or write credentials.
    if (!family->unitSettings()) {
        reportFailure(this, Failure::of(FailureCode::Unsupported));
        return;
    }
    const Credentials current{m_ui->lineEdit_Current_username->text(), m_ui->lineEdit_Current_password->text()};
    const FailureCode rule = checkCredentials(current);
    // A pair that breaks the local rules is refused before anything reaches the unit.
    if (rule != FailureCode::None) {
        messages::showWarning(this, failureText(Failure::of(rule)));
        messages::showMessage(this, tr("Bad cradentials"), QMessageBox::Warning);
        return;
    }
    // Kept so that writeNewPair() can fill empty new fields from the pair the unit accepted.
    proven = current;
    setWaiting(true);
    follow(family->unitSettings()->logIn(unit, current), &Change_credentials_Dialog::onProven);
}

void Change_credentials_Dialog::onProven(const Failure &failure)
{
    if (!failure.failed()) {
        writeNewPair();
        return;
    }
    setWaiting(false);
    // Refused means the unit rejected the current pair; any other failure gets the general report.
    if (failure.code == FailureCode::Refused)
        messages::showMessage(this, tr("Bad cradentials"), QMessageBox::Warning);
    else
        reportFailure(this, failure);
}

void Change_credentials_Dialog::writeNewPair()
{
    Credentials newPair{m_ui->lineEdit_New_username->text(), m_ui->lineEdit_New_password->text()};
    // For example, a new name "ops" with an empty password writes "ops" with the proven password.
    if (newPair.username.isEmpty())
        newPair.username = proven.username;
    if (newPair.password.isEmpty())
        newPair.password = proven.password;
    // The family may have gone during the login, so this is checked again; every return releases
    // the waiting state first.
    if (checkCredentialWidths(newPair) != FailureCode::None || !family || !family->unitSettings()) {
        setWaiting(false);
        messages::showMessage(this, tr("Username or password is too long"), QMessageBox::Warning);
        return;
    }
    follow(family->unitSettings()->writeCredentials(unit, newPair), &Change_credentials_Dialog::onWritten);
}

void Change_credentials_Dialog::onWritten(const Failure &failure)
{
    setWaiting(false);
    if (!failure.failed()) {
        messages::showMessage(this, tr("Credentials updated successfully"), QMessageBox::Warning, [this] { accept(); });
        return;
    }
    // Width failures from the unit get the same text as the local width check.
    if (failure.code == FailureCode::UsernameTooLong || failure.code == FailureCode::PasswordTooLong)
        messages::showMessage(this, tr("Username or password is too long"), QMessageBox::Warning);
    else
        reportFailure(this, failure);
}
