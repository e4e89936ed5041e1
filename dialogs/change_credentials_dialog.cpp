/*
 * Dialog that changes the user name and password of the selected hex-protocol device. Apply opens
 * a HexDeviceSession to the selected device's address and proves the current credentials the user
 * typed. It then writes the device name held in the shared hex state together with the new user
 * name and password. A new field left blank keeps the value the shared state holds. Any exception
 * in these steps is shown as a credentials failure.
 */
#include "dialogs/change_credentials_dialog.h"

#include "app/message_box.h"
#include "app/selection_state.h"
#include "hexproto/hex_session.h"
#include "hexproto/hex_state.h"
#include "ui_change_credentials_dialog.h"

Change_credentials_Dialog::Change_credentials_Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Change_credentials_Dialog)
{
    ensureDaruraResources();
    ui->setupUi(this);
    setFixedSize(397, 483);
    ui->lineEdit_Current_password->setEchoMode(QLineEdit::Password);
    ui->lineEdit_New_password->setEchoMode(QLineEdit::Password);
    ui->label_IP->setText(selectedDeviceIp());
}

Change_credentials_Dialog::~Change_credentials_Dialog()
{
    delete ui;
}

void Change_credentials_Dialog::on_pushButton_Apply_clicked()
{
    try {
        HexDeviceSession session(selectedDeviceIp());
        if (!session.setCredentials(ui->lineEdit_Current_username->text(),
                                    ui->lineEdit_Current_password->text())) {
            showMessage(QStringLiteral("Bad cradentials"), QMessageBox::Warning);
            return;
        }
        const HexSharedState &shared = hexState();
        QString newUsername = ui->lineEdit_New_username->text();
        if (newUsername.isEmpty())
            newUsername = shared.currentUsername;
        QString newPassword = ui->lineEdit_New_password->text();
        if (newPassword.isEmpty())
            newPassword = shared.currentPassword;

        // A false result is reported as a user name or password that is too long. The dialog hides
        // only after a true one.
        if (session.setNameAndCredentials(shared.deviceName, newUsername, newPassword)) {
            showMessage(QStringLiteral("Credentials updated successfully"), QMessageBox::Warning);
            hide();
        } else {
            showMessage(QStringLiteral("Username or password is too long"), QMessageBox::Warning);
        }
    } catch (...) {
        showMessage(QStringLiteral("Bad cradentials"), QMessageBox::Warning);
    }
}
