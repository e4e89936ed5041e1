#pragma once

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui { class Change_credentials_Dialog; }
QT_END_NAMESPACE

// Changes the user name and password stored in the selected hex-protocol
// device, after the user proves the current ones.
class Change_credentials_Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Change_credentials_Dialog(QWidget *parent = nullptr);
    ~Change_credentials_Dialog() override;

private slots:
    void on_pushButton_Apply_clicked();

private:
    Ui::Change_credentials_Dialog *ui;
};
