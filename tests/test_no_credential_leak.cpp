// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// With every logging category at debug, the hex flows that handle
// credentials (the login, the credential change, the commands they
// authenticate) never put a password or user name into the output.
#include <QtTest>
#include <QtWidgets>

#include "core/devices/hex_device_client.h"
#include "window_fixture.h"

namespace {
// Every message logged while the handler is installed, each stored as "category message", so that
// filtering on a category name such as "darura.hex" counts that category's lines.
QStringList captured;
// Qt and the window log from other threads too (the window reads its
// images beside the form).
QMutex capturing;

// Keeps messages of every level, because the type is ignored; a message with no category gets an
// empty prefix followed by the space.
void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The lock is needed because Qt and the window log from other threads too.
    const QMutexLocker lock(&capturing);
    captured << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message;
}

// The returned handler types each value into the dialog's line edit of that name, then clicks its
// Apply button; handlers answer dialogs in the order they were queued.
ModalAnswerer::DialogHandler fill(const QList<std::pair<const char *, QString>> &fields)
{
    return [fields](QDialog *dialog) {
        for (const auto &field : fields)
            dialog->findChild<QLineEdit *>(QLatin1String(field.first))->setText(field.second);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_Apply"), Qt::LeftButton);
    };
}

// Every form a secret could take in a log line.
QStringList forms(const QString &secret)
{
    // For "opsadm" the list holds the text itself, "6f707361646d", its upper-case form, and the
    // percent-encoded UTF-8.
    const QByteArray bytes = secret.toUtf8();
    return {secret, QString::fromLatin1(bytes.toHex()), QString::fromLatin1(bytes.toHex()).toUpper(),
            QString::fromLatin1(bytes.toPercentEncoding())};
}
}

class TestNoCredentialLeak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every category is turned on before anything runs, so the test cannot pass through
        // silence alone.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        qInstallMessageHandler(capture);
    }

    void cleanupTestCase()
    {
        // Restores the default handler and rules, so nothing logged later reaches captured.
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    void hexFlowsLogNoSecret()
    {
        {
            // The window lives only in this scope, so its teardown logging is captured before the
            // checks below.
            WindowFixture f;
            f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 user=opsadm pass=s3cRet"});
            QVERIFY(f.search());
            // The first login is answered with a wrong password and the second with the right one,
            // so both a failed and a successful login reach the log.
            f.answerer->queueDialogHandler(fill({{"lineEdit_Username", "opsadm"}, {"lineEdit_Password", "Wr0ngX"}}));
            f.answerer->queueDialogHandler(fill({{"lineEdit_Username", "opsadm"}, {"lineEdit_Password", "s3cRet"}}));
            QVERIFY(f.choose(QStringLiteral("10.77.0.30")));
            QVERIFY(f.widget<QRadioButton>("radioButton_Static")->isChecked());

            f.click("pushButton_Device_Restart");
            f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
            f.click("pushButton_Apply_Name");
            f.answerer->queueDialogHandler(fill({{"lineEdit_Current_username", "opsadm"},
                                                 {"lineEdit_Current_password", "s3cRet"},
                                                 {"lineEdit_New_username", "newadm"},
                                                 {"lineEdit_New_password", "n3wPwd"}}));
            f.click("pushButton_Apply_Credentials");
            QVERIFY(f.network.waitFor(sim::acted("10.77.0.30", "commit")));
            QVERIFY(f.settle());
            f.click("pushButton_Apply_IP");
            QVERIFY(f.settle());
            // Waits for all the later flows to reach the device before the window closes.
            QTRY_VERIFY(f.network.count(sim::acted("10.77.0.30", "commit")) >= 3);
            QVERIFY(f.texts().contains(QStringLiteral("Credentials updated successfully")));
        }
        // The flows did log: the categories were on.
        QVERIFY(captured.filter(QStringLiteral("darura.hex")).size() > 5);
        QVERIFY(captured.filter(QStringLiteral("darura.discovery")).size() > 0);
        for (const QString &secret : {QStringLiteral("s3cRet"), QStringLiteral("Wr0ngX"), QStringLiteral("n3wPwd"),
                                      QStringLiteral("opsadm"), QStringLiteral("newadm"), QStringLiteral("zudor")}) {
            for (const QString &form : forms(secret)) {
                // The match ignores case, so any case variant of a form counts as a leak.
                const QStringList leaks = captured.filter(form, Qt::CaseInsensitive);
                // On failure, the message names the form found and the first line that holds it.
                QVERIFY2(leaks.isEmpty(), qPrintable(form + QStringLiteral(": ") + leaks.value(0)));
            }
        }
    }
};

QTEST_MAIN(TestNoCredentialLeak)
#include "test_no_credential_leak.moc"
