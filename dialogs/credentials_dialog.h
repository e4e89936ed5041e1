#pragma once

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui { class Credentials_dialog; }
QT_END_NAMESPACE

// Asks for a device's real credentials after it refused the defaults and
// tries them on the device; closes once the device accepts them.
class Credentials_dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Credentials_dialog(QWidget *parent = nullptr);
    ~Credentials_dialog() override;

private slots:
    void on_pushButton_Apply_clicked();

private:
    Ui::Credentials_dialog *ui;
};
