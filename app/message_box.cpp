/*
 * Shows the program's one modal message box and registers the embedded images once before any icon
 * is loaded.
 */
#include "app/message_box.h"

#include <QFont>
#include <QIcon>

static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

void ensureDaruraResources()
{
    // Through the comma expression, registerResources runs only at the first initialisation of the
    // static, so later calls do nothing.
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
}

void showMessage(const QString &text, QMessageBox::Icon icon)
{
    ensureDaruraResources();
    QMessageBox box;
    box.setFont(QFont(QStringLiteral("Segoe UI"), 12));
    box.setWindowTitle(QStringLiteral("Information"));
    box.setWindowIcon(QIcon(QStringLiteral(":/img/logos/icon_Corvanta.png")));
    box.setIcon(icon);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
