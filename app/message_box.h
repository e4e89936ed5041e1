#pragma once

#include <QMessageBox>
#include <QString>

// The one modal report box of the program: title "Information" whatever the
// icon, one OK button.
void showMessage(const QString &text, QMessageBox::Icon icon);

// Registers the embedded images; safe to call more than once.
void ensureDaruraResources();
