/*
 * Dialog that asks for a user name and password and tries them with setCredentials on the selected
 * device's address. It hides itself once they are accepted and warns of bad credentials otherwise.
 */
#include "dialogs/credentials_dialog.h"

#include <QIcon>

#include "app/message_box.h"
#include "app/selection_state.h"
#include "hexproto/hex_session.h"
#include "ui_credentials_dialog.h"

Credentials_dialog::Credentials_dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Credentials_dialog)
{
    ensureDaruraResources();
    ui->setupUi(this);
    setFixedSize(397, 235);
    setWindowIcon(QIcon(QStringLiteral(":/img/logos/icon_logo_Corvanta.png")));
    setWindowTitle(QStringLiteral("Credentials"));
    ui->lineEdit_Password->setEchoMode(QLineEdit::Password);
}

Credentials_dialog::~Credentials_dialog()
{
    delete ui;
}

void Credentials_dialog::on_pushButton_Apply_clicked()
{
    bool accepted = false;
    try {
        HexDeviceSession session(selectedDeviceIp());
        accepted = session.setCredentials(ui->lineEdit_Username->text(), ui->lineEdit_Password->text());
    } catch (...) {
        accepted = false; // no usable device address: nothing was tried
    }
    // An exception counts the same as a refusal, so the user sees one message either way.
    if (accepted)
        hide();
    else
        showMessage(QStringLiteral("Bad credentials"), QMessageBox::Warning);
}
