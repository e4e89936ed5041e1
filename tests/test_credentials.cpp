// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The credential rules, and the factory credential setting.
#include <QtTest>

#include "core/hex/credentials.h"
#include "frontend/factory_credential.h"

class TestCredentials : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("failure");
        // Six characters each pass and seven in either field fail, so each field's limit is six.
        QTest::newRow("six and six") << "admin1"
                                     << "secret" << int(FailureCode::None);
        QTest::newRow("seven-character user") << "admin12"
                                              << "x" << int(FailureCode::UsernameTooLong);
        QTest::newRow("seven-character password") << "admin"
                                                  << "1234567" << int(FailureCode::PasswordTooLong);
        // With an empty user and a seven-byte password the result is PasswordTooLong, while "both
        // empty" gives UsernameEmpty, so a length failure is reported before a missing field.
        QTest::newRow("empty user, long password") << ""
                                                   << "1234567" << int(FailureCode::PasswordTooLong);
        QTest::newRow("both empty") << ""
                                    << "" << int(FailureCode::UsernameEmpty);
        // A present username with an empty password is reported as PasswordEmpty.
        QTest::newRow("empty password") << "admin"
                                        << "" << int(FailureCode::PasswordEmpty);
        // Counted as they travel: UTF-8 bytes.
        QTest::newRow("three umlauts are six bytes")
            << QString::fromUtf8("\u00e4\u00f6\u00fc") << "x" << int(FailureCode::None);
        // Each of these characters is two bytes in UTF-8: three make 6 bytes and pass, four make 8
        // bytes and exceed the six-byte limit even though the string is only four characters long.
        QTest::newRow("four umlauts are eight")
            << QString::fromUtf8("\u00e4\u00f6\u00fc\u00e4") << "x" << int(FailureCode::UsernameTooLong);
    }

    void rules()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(int, failure);
        // The failure column is an int, so both sides are cast to int before comparing.
        QCOMPARE(int(checkCredentials(Credentials{username, password})), failure);
    }

    // checkCredentialWidths checks lengths only: two empty fields give None here, where
    // checkCredentials reports UsernameEmpty, but a seven-byte user still fails.
    void widthsOnlyForWrites()
    {
        QCOMPARE(checkCredentialWidths(Credentials{QString(), QString()}), FailureCode::None);
        QCOMPARE(checkCredentialWidths(Credentials{QStringLiteral("abcdefg"), QString()}),
                 FailureCode::UsernameTooLong);
    }

    void factoryCredential_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("warned");
        // An empty setting falls back to "zudor" with no warning; so does a seven-byte one, but
        // that case also raises the warning flag.
        QTest::newRow("unset") << ""
                               << "zudor" << false;
        QTest::newRow("set") << "admin"
                             << "admin" << false;
        // Six bytes is the longest value still used as configured.
        QTest::newRow("six bytes") << "abcdef"
                                   << "abcdef" << false;
        QTest::newRow("too long") << "abcdefg"
                                  << "zudor" << true;
    }

    void factoryCredential()
    {
        QFETCH(QString, configured);
        QFETCH(QString, used);
        QFETCH(bool, warned);
        // Two entry points resolve the same setting; resolveFactoryCredential reports the
        // rejection as the ignored flag, factoryCredentialSetting as warning text, and both must
        // settle on the same credential.
        const FactoryCredential resolved = resolveFactoryCredential(configured);
        QCOMPARE(resolved.credential, used);
        QCOMPARE(resolved.ignored, warned);
        const FactoryCredentialSetting setting = factoryCredentialSetting(configured);
        QCOMPARE(setting.credential, used);
        const QString warning = setting.warning;
        // The warning text is non-empty exactly when the row expects a warning, so an accepted
        // value produces no message at all.
        QCOMPARE(!warning.isEmpty(), warned);
        if (warned) {
            QVERIFY(warning.contains(QLatin1String("NIVO_DARURA_DEFAULT_CREDENTIAL")));
            QVERIFY(!warning.contains(configured)); // the rejected value is never echoed
            // The warning must fit on one line.
            QVERIFY(!warning.contains(QLatin1Char('\n')));
        }
    }
};

QTEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
