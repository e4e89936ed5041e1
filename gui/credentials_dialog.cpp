// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/credentials_dialog.h"

#include <QIcon>

#include "gui/failure_text.h"
#include "gui/message_box.h"
#include "ui_credentials_dialog.h"

Credentials_dialog::Credentials_dialog(HexDeviceClient &client, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::Credentials_dialog>())
    , client(&client)
{
    ensureResources();
    m_ui->setupUi(this);
    setFixedSize(397, 235);
    setWindowIcon(messages::programIcon());
    setWindowTitle(QStringLiteral("Credentials"));
    m_ui->lineEdit_Password->setEchoMode(QLineEdit::Password);
    connect(m_ui->pushButton_Apply, &QPushButton::clicked, this, &Credentials_dialog::apply);
    connect(&client, &HexDeviceClient::finished, this, &Credentials_dialog::onFinished);
    // The unit it asks for is gone (another row chosen, a new search).
    connect(&client, &QObject::destroyed, this, &QDialog::reject);
}

Credentials_dialog::~Credentials_dialog() = default;

void Credentials_dialog::apply()
{
    if (!client || trying)
        return;
    const Credentials pair{m_ui->lineEdit_Username->text(), m_ui->lineEdit_Password->text()};
    const FailureCode rule = checkCredentials(pair);
    if (rule != FailureCode::None) {
        messages::showWarning(this, failureText(Failure::of(rule)));
        messages::showMessage(this, QStringLiteral("Bad credentials"), QMessageBox::Warning);
        return;
    }
    trying = true;
    m_ui->pushButton_Apply->setEnabled(false);
    client->tryCredentials(pair);
}

void Credentials_dialog::onFinished(HexOperation operation, const Failure &failure)
{
    if (operation != HexOperation::TryCredentials || !trying)
        return;
    trying = false;
    m_ui->pushButton_Apply->setEnabled(true);
    if (!failure.failed()) {
        accept();
        return;
    }
    reportFailure(this, failure);
}
