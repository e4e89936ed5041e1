// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The two credential dialogs as a user meets them: each field says what it
// is, secrets stay hidden, Tab walks through the fields to Apply, Enter
// applies, and nothing reaches the unit before that.
#include <QtTest>
#include <QtWidgets>

#include <memory>

#include "core/devices/credential_store.h"
#include "core/devices/family_table.h"
#include "fake_network.h"
#include "form_checks.h"
#include "gui/change_credentials_dialog.h"
#include "gui/credentials_dialog.h"
#include "modal_answerer.h"
#include "window_access.h"
#include "window_unit.h"

namespace {
// The family the dialogs act through, over an in-memory network with the
// unit they are opened for.
struct Corvanta
{
    // Members are built in declaration order and destroyed in reverse, so the network and the
    // store outlive the family created from them.
    FakeNetwork network;
    // The store holds the same "zudor" pair that enterApplies types, so a read with those
    // credentials goes through.
    CredentialStore store{Credentials{QStringLiteral("zudor"), QStringLiteral("zudor")}};
    std::unique_ptr<DeviceFamily> family;

    Corvanta()
    {
        network.setDevices({QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6")});
        // The family is created by name from FamilyTable over this network, which holds one hex
        // unit at 10.77.0.30.
        family = FamilyTable().create(QStringLiteral("corvanta"), network, store);
    }
};

// One of the two dialogs, shown, for the listed unit.
std::unique_ptr<QDialog> shown(const QString &which, DeviceFamily &family)
{
    std::unique_ptr<QDialog> dialog;
    // "login" chooses Credentials_dialog; any other value chooses Change_credentials_Dialog.
    if (which == QLatin1String("login"))
        dialog = std::make_unique<Credentials_dialog>(family, listedUnit());
    else
        dialog = std::make_unique<Change_credentials_Dialog>(family, listedUnit());
    dialog->show();
    dialog->activateWindow();
    // Focus and key tests need an active window. A window that never becomes active only logs a
    // warning and the test goes on.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the dialog did not become active");
    return dialog;
}

// These data rows are shared by the tests that must pass for both dialogs.
void addDialogRows()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("login") << "login";
    QTest::newRow("change credentials") << "change";
}
}

class TestDialogForms : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldSaysWhatItIs_data() { addDialogRows(); }

    void everyFieldSaysWhatItIs()
    {
        QFETCH(QString, which);
        Corvanta corvanta;
        const auto dialog = shown(which, *corvanta.family);
        // Each helper returns one description per fault, and these are joined into the failure
        // message so every fault shows at once.
        const QStringList faults = form::unnamedFields(*dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
        // Nothing lies over anything else or is cut off.
        const QStringList hidden = form::hiddenControls(*dialog);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1String("; "))));
    }

    // What a screen reader says for each field, and whether the field
    // shows what is typed.
    void fields_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<bool>("secret");
        QTest::newRow("username") << "login"
                                  << "lineEdit_Username"
                                  << "Username" << false;
        QTest::newRow("password") << "login"
                                  << "lineEdit_Password"
                                  << "Password" << true;
        QTest::newRow("current username") << "change"
                                          << "lineEdit_Current_username"
                                          << "Current username" << false;
        QTest::newRow("current password") << "change"
                                          << "lineEdit_Current_password"
                                          << "Current password" << true;
        QTest::newRow("new username") << "change"
                                      << "lineEdit_New_username"
                                      << "New username" << false;
        QTest::newRow("new password") << "change"
                                      << "lineEdit_New_password"
                                      << "New password" << true;
    }

    void fields()
    {
        QFETCH(QString, which);
        QFETCH(QString, field);
        QFETCH(QString, accessibleName);
        QFETCH(bool, secret);
        Corvanta corvanta;
        const auto dialog = shown(which, *corvanta.family);
        // The field is looked up by object name, so renaming a widget breaks this test.
        auto *edit = child<QLineEdit>(*dialog, qPrintable(field));
        QVERIFY(edit->isVisible());
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(edit->accessibleName(), accessibleName);
        QCOMPARE(edit->echoMode(), secret ? QLineEdit::Password : QLineEdit::Normal);
    }

    void tabWalksToApply_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("path");
        QTest::newRow("login") << "login" << QStringList{"lineEdit_Username", "lineEdit_Password", "pushButton_Apply"};
        QTest::newRow("change credentials")
            << "change"
            << QStringList{"lineEdit_Current_username", "lineEdit_Current_password", "lineEdit_New_username",
                           "lineEdit_New_password", "pushButton_Apply"};
    }

    void tabWalksToApply()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, path);
        Corvanta corvanta;
        const auto dialog = shown(which, *corvanta.family);
        // The walk starts at the first field and follows the focus chain. It must pass through
        // every field in order and end on Apply.
        QCOMPARE(form::tabPath(child(*dialog, qPrintable(path.first()))), path);
    }

    void theChangeDialogNamesTheUnit()
    {
        Corvanta corvanta;
        const auto dialog = shown(QStringLiteral("change"), *corvanta.family);
        // label_IP must show the address of the unit the dialog was opened for.
        QLabel *unit = child<QLabel>(*dialog, "label_IP");
        QVERIFY(unit->isVisible());
        QCOMPARE(unit->text(), QStringLiteral("10.77.0.30"));
    }

    // Enter in the last field applies, as a click on Apply does: the unit
    // reads its settings with the credentials typed.
    void enterApplies_data() { addDialogRows(); }

    void enterApplies()
    {
        QFETCH(QString, which);
        Corvanta corvanta;
        ModalAnswerer answerer;
        const auto dialog = shown(which, *corvanta.family);
        QLineEdit *last = nullptr;
        // Every line edit gets the stored credentials. The last one found is where Enter is
        // pressed.
        for (QLineEdit *field : dialog->findChildren<QLineEdit *>()) {
            field->setText(QStringLiteral("zudor"));
            last = field;
        }
        QVERIFY(last);
        // The short wait lets any queued sending happen, so the empty check shows that typing
        // alone sent nothing.
        QTest::qWait(50);
        QVERIFY(corvanta.network.sent().isEmpty());
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        // The test passes once the network sees a "read" sent to 10.77.0.30.
        QVERIFY(corvanta.network.waitFor(sim::acted(QStringLiteral("10.77.0.30"), QStringLiteral("read"))));
    }

    void nothingIsSentUntilApply()
    {
        Corvanta corvanta;
        {
            // Both dialogs are built and destroyed without being shown, so any sending would have
            // to come from the constructors or destructors.
            Credentials_dialog login(*corvanta.family, listedUnit());
            Change_credentials_Dialog change(*corvanta.family, listedUnit());
        }
        QTest::qWait(50);
        QVERIFY(corvanta.network.sent().isEmpty());
    }
};

QTEST_MAIN(TestDialogForms)
#include "test_dialog_forms.moc"
