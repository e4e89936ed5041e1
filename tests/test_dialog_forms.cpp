// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The two credential dialogs as built: names, texts, sizes, styles. Nothing
// here presses Apply (which talks to a device).
#include <QtTest>
#include <QtWidgets>

#include "core/devices/credential_store.h"
#include "core/devices/families.h"
#include "fake_network.h"
#include "gui/change_credentials_dialog.h"
#include "gui/credentials_dialog.h"
#include "window_access.h"
#include "window_unit.h"

namespace {
const char *const kCentral =
    "QWidget#%1 {\n    background-color: rgb(210, 210, 210);\n    border-top: 7px solid rgb(96, 144, 194);\n"
    "\tborder-bottom: 7px solid rgb(96, 144, 194);\n\tborder-left: 7px solid rgb(96, 144, 194);\n"
    "    border-right: 7px solid rgb(96, 144, 194);\n}";
QString buttonStyle(const char *blue)
{
    return QStringLiteral("QPushButton{\nbackground-color: rgb(189,189,189);\nborder: 2.5px solid rgb(%1);\n"
                          "border-radius: 10px;\ncolor: rgb(0, 0, 0);\n}\n\nQPushButton:hover { \n"
                          "background-color: rgb(%1); \nborder: 2.5px solid rgb(189,189,189);\nborder-radius: 10px;\n}\n\n"
                          "QPushButton:pressed { \nbackground-color: rgb(189,189,189);\nborder: 2.5px solid rgb(%1);\n"
                          "border-radius: 10px;\ncolor: rgb(0, 0, 0);\n}\n\nQPushButton:focus {\n"
                          "border: 2.5px solid rgb(0, 0, 0);\n}")
        .arg(QLatin1String(blue));
}

// The family the dialogs act through, over an in-memory network.
struct Corvanta
{
    FakeNetwork network;
    CredentialStore store{Credentials{QStringLiteral("zudor"), QStringLiteral("zudor")}};
    std::unique_ptr<DeviceFamily> family = createFamily(Family::Corvanta, network, store);
};

}

class TestDialogForms : public QObject
{
    Q_OBJECT

private slots:
    void loginDialog()
    {
        Corvanta corvanta;
        Credentials_dialog dialog(*corvanta.family, listedUnit());
        QCOMPARE(dialog.objectName(), QStringLiteral("Credentials_dialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Credentials"));
        QCOMPARE(dialog.minimumSize(), QSize(397, 235));
        QCOMPARE(dialog.maximumSize(), QSize(397, 235));
        QVERIFY(!dialog.windowIcon().isNull());
        QCOMPARE(dialog.styleSheet(), QStringLiteral("QMainWindow{\n    background-color: rgb(210, 210, 210);\n}\n"));
        QCOMPARE(child(dialog, "centralwidget")->styleSheet(), QString::fromLatin1(kCentral).arg("centralwidget"));

        auto *title = child<QLabel>(dialog, "label");
        QCOMPARE(title->text(), QStringLiteral("NIVO-Darura Login"));
        QCOMPARE(title->font().pointSize(), 14);
        QVERIFY(title->font().bold());
        QCOMPARE(title->maximumSize(), QSize(16777215, 31));
        auto *hint = child<QLabel>(dialog, "label_2");
        QCOMPARE(hint->text(), QStringLiteral("Enter the login credentials below"));
        QCOMPARE(hint->font().pointSize(), 10);
        QVERIFY(!hint->font().bold());
        QCOMPARE(child<QLabel>(dialog, "label_3")->text(), QStringLiteral("Username:  "));
        QCOMPARE(child<QLabel>(dialog, "label_4")->text(), QStringLiteral("Password:"));
        auto *user = child<QLineEdit>(dialog, "lineEdit_Username");
        auto *password = child<QLineEdit>(dialog, "lineEdit_Password");
        QVERIFY(user->text().isEmpty());
        QVERIFY(password->text().isEmpty());
        QCOMPARE(user->font().pointSize(), 12);
        QCOMPARE(user->echoMode(), QLineEdit::Normal);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        auto *apply = child<QPushButton>(dialog, "pushButton_Apply");
        QCOMPARE(apply->text(), QStringLiteral("Apply"));
        QCOMPARE(apply->minimumSize(), QSize(90, 24));
        QCOMPARE(apply->maximumSize(), QSize(90, 24));
        QCOMPARE(apply->styleSheet(), buttonStyle("77, 156, 238"));
        QCOMPARE(dialog.layout()->spacing(), 0);
        QCOMPARE(child(dialog, "centralwidget")->layout()->contentsMargins(), QMargins(0, 12, 0, 12));
        QVERIFY(apply->isDefault()); // Enter in a field applies
        QCOMPARE(child<QLabel>(dialog, "label_3")->buddy(), user);
        QCOMPARE(child<QLabel>(dialog, "label_4")->buddy(), password);
        QCOMPARE(user->accessibleName(), QStringLiteral("Username"));
        QCOMPARE(password->accessibleName(), QStringLiteral("Password"));
    }

    void changeCredentialsDialog()
    {
        Corvanta corvanta;
        Change_credentials_Dialog dialog(*corvanta.family, listedUnit());
        QCOMPARE(dialog.objectName(), QStringLiteral("Change_credentials_Dialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(dialog.minimumSize(), QSize(397, 483));
        QCOMPARE(dialog.maximumSize(), QSize(397, 483));
        QCOMPARE(child(dialog, "widget")->styleSheet(), QString::fromLatin1(kCentral).arg("widget"));
        QCOMPARE(child(dialog, "widget")->layout()->contentsMargins(), QMargins(15, 7, 15, 7));
        QCOMPARE(child<QLabel>(dialog, "label")->text(), QStringLiteral("Update Access Credentials"));
        QCOMPARE(child<QLabel>(dialog, "label")->font().pointSize(), 14);
        QCOMPARE(child<QLabel>(dialog, "label_IP")->text(), QStringLiteral("10.77.0.30"));
        QCOMPARE(child<QLabel>(dialog, "label_IP")->font().pointSize(), 13);
        const QList<std::pair<const char *, const char *>> labels{
            {"label_2", "Current username:"}, {"label_3", "Current password:"},
            {"label_4", "New username:"}, {"label_5", "New password:"}};
        for (const auto &l : labels) {
            auto *label = child<QLabel>(dialog, l.first);
            QCOMPARE(label->text(), QString::fromLatin1(l.second));
            QCOMPARE(label->font().pointSize(), 12);
            QCOMPARE(label->styleSheet(), QString::fromLatin1(qstrcmp(l.first, "label_5") ? "color: rgb(0, 0, 0);\n"
                                                                                         : "color: rgb(0, 0, 0);"));
        }
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_Current_username")->echoMode(), QLineEdit::Normal);
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_Current_password")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_New_username")->echoMode(), QLineEdit::Normal);
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_New_password")->echoMode(), QLineEdit::Password);
        auto *apply = child<QPushButton>(dialog, "pushButton_Apply");
        QCOMPARE(apply->minimumSize(), QSize(90, 30));
        QCOMPARE(apply->maximumSize(), QSize(90, 30));
        QCOMPARE(apply->styleSheet(), buttonStyle("96, 144, 194"));
        QCOMPARE(child(dialog, "frame_5")->maximumSize(), QSize(16777215, 58));
        QVERIFY(apply->isDefault());
        QCOMPARE(child<QLabel>(dialog, "label_5")->buddy(), child(dialog, "lineEdit_New_password"));
        QCOMPARE(child(dialog, "lineEdit_Current_username")->accessibleName(), QStringLiteral("Current username"));
    }

    void nothingIsSentUntilApply()
    {
        Corvanta corvanta;
        {
            Credentials_dialog login(*corvanta.family, listedUnit());
            Change_credentials_Dialog change(*corvanta.family, listedUnit());
        }
        QTest::qWait(50);
        QVERIFY(corvanta.network.sent().isEmpty());
    }
};

QTEST_MAIN(TestDialogForms)
#include "test_dialog_forms.moc"
