// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// What nivo-darura-cli gathers before it sends anything: the password of
// --user and the new password of `credentials` (a file first, then the
// environment, then the terminal, asked twice for a new one), checked by
// the window's rules; and the plan, with its file named in every error.
#include <QtTest>

#include "cli/run_inputs.h"

namespace {
// Splits each assignment at its first '='. section(0, 0) is the name and section(1) is everything
// after it, so "NAME=" gives an empty value. Starting from an empty QProcessEnvironment keeps the
// real environment out of the tests.
QProcessEnvironment environment(const QStringList &assignments)
{
    QProcessEnvironment env;
    for (const QString &assignment : assignments)
        env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    return env;
}

// Prepends the program name as argv[0]. When the line does not parse to Run, its text is printed
// as a warning but the options are still returned, so a bad row shows its cause next to the
// failure it leads to.
CliOptions parsed(const QStringList &arguments)
{
    const ParsedCommandLine line = parseCliArguments(QStringList{QStringLiteral("nivo-darura-cli")} + arguments);
    if (line.action != ParsedCommandLine::Action::Run)
        qWarning("%s", qPrintable(line.text));
    return line.options;
}

// A terminal that answers with `answers` in turn and keeps the prompts.
struct FakeTerminal
{
    // Taken from the front, one per prompt.
    QStringList answers;
    // Every prompt shown is recorded, including ones that got no answer.
    QStringList prompts;
    // When false, each prompt returns nothing, which is how a missing terminal looks to
    // gatherInputs.
    bool present = true;

    // The closure captures this, so the FakeTerminal must outlive the gatherInputs call that uses
    // it. The prompt is recorded before the check, so an unanswered ask still counts.
    TerminalPrompt prompt()
    {
        return [this](const QString &text) -> std::optional<QString> {
            prompts << text;
            if (!present || answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        };
    }
};
}

class TestCliInputs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test. The temporary directory is shared by all of them, and the file-based
    // tests write into it.
    void init() { QVERIFY(dir.isValid()); }

    // Without --user there is no login. The factory string becomes both the user and the password
    // of inputs.factory, and the terminal is never asked.
    void withoutUserTheFactoryPairAndNoPrompt()
    {
        FakeTerminal terminal;
        const GatheredInputs gathered = gatherInputs(parsed({"restart", "10.0.0.5"}), QStringLiteral("zudor"),
                                                     environment({}), terminal.prompt());
        QVERIFY(gathered.error.isEmpty());
        QCOMPARE(gathered.inputs.factory, (Credentials{"zudor", "zudor"}));
        QVERIFY(!gathered.inputs.login);
        QVERIFY(terminal.prompts.isEmpty());
    }

    // The rows show the order of sources: a file beats the environment, and the environment beats
    // the terminal. The prompts column counts how often the terminal was asked.
    void loginPassword_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QByteArray>("file"); // written to a file named by --password-file when not null
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("prompts");

        QTest::newRow("environment") << QStringList{"NIVO_DARURA_PASSWORD=secret"} << QByteArray() << QStringList{}
                                     << "secret" << 0;
        // Only the first line counts, without its CRLF, so "filepw" wins over both the second line
        // and the environment.
        QTest::newRow("file before environment")
            << QStringList{"NIVO_DARURA_PASSWORD=other"} << QByteArray("filepw\r\nsecond line\n") << QStringList{}
            << "filepw" << 0;
        QTest::newRow("file without line end") << QStringList{} << QByteArray("pw") << QStringList{} << "pw" << 0;
        // The login password is asked for once, with no second entry to confirm it.
        QTest::newRow("terminal") << QStringList{} << QByteArray() << QStringList{"typed"} << "typed" << 1;
    }

    void loginPassword()
    {
        QFETCH(QStringList, env);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, typed);
        QFETCH(QString, password);
        QFETCH(int, prompts);
        QStringList arguments{"show", "10.0.0.5", "--user", "admin"};
        // isNull() tells apart the rows that name no file at all; every file row has some content.
        if (!file.isNull()) {
            const QString path = dir.filePath(QStringLiteral("password"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
            out.close();
            arguments << "--password-file" << path;
        }
        FakeTerminal terminal;
        terminal.answers = typed;
        const GatheredInputs gathered
            = gatherInputs(parsed(arguments), QStringLiteral("zudor"), environment(env), terminal.prompt());
        QVERIFY2(gathered.error.isEmpty(), qPrintable(gathered.error));
        QCOMPARE(gathered.inputs.login, std::optional<Credentials>(Credentials{"admin", password}));
        QCOMPARE(terminal.prompts.size(), prompts);
        if (prompts)
            QCOMPARE(terminal.prompts.first(), QStringLiteral("Password for admin: "));
    }

    // The errors show the length limits. "1234567" (7 characters) is too long for a password,
    // "administrator" (13) is too long for a user, and "admin" (5) is accepted.
    void loginProblems_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QString>("error");

        const QStringList login{"show", "10.0.0.5", "--user", "admin"};
        QTest::newRow("no source and no terminal")
            << login << QStringList{} << false
            << "no password for --user: set NIVO_DARURA_PASSWORD, give --password-file FILE, or type it on a terminal";
        // A named file that cannot be read is an error even when a terminal is present; it does
        // not fall back to asking.
        QTest::newRow("unreadable file") << login + QStringList{"--password-file", "/nonexistent/pw"} << QStringList{}
                                         << true << "cannot read password for --user (/nonexistent/pw)";
        // The variable is set but empty, and this gives the empty-password error.
        QTest::newRow("empty password") << login << QStringList{"NIVO_DARURA_PASSWORD="} << true
                                        << "--user: Enter password";
        QTest::newRow("password too long")
            << login << QStringList{"NIVO_DARURA_PASSWORD=1234567"} << true << "--user: Password is too long";
        QTest::newRow("user name too long")
            << QStringList{"show", "10.0.0.5", "--user", "administrator"} << QStringList{"NIVO_DARURA_PASSWORD=pw"}
            << true << "--user: Username is too long";
    }

    void loginProblems()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, env);
        QFETCH(bool, terminal);
        QFETCH(QString, error);
        FakeTerminal fake;
        fake.present = terminal;
        const GatheredInputs gathered
            = gatherInputs(parsed(arguments), QStringLiteral("zudor"), environment(env), fake.prompt());
        // startsWith allows the error to go on past the part the rows fix.
        QVERIFY2(gathered.error.startsWith(error), qPrintable(gathered.error));
        // A refused setting is never repeated back.
        QVERIFY(!gathered.error.contains(QLatin1String("1234567")));
    }

    // The new password is read from NIVO_DARURA_NEW_PASSWORD. The login's variable does not count
    // as a new password, so that row has to type it twice, and the two entries must match.
    void newPassword_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("password"); // empty: refused
        QTest::addColumn<QString>("error");

        QTest::newRow("environment") << QStringList{"NIVO_DARURA_NEW_PASSWORD=n3w"} << QStringList{} << "n3w"
                                     << "";
        QTest::newRow("the login's variable is not the new one")
            << QStringList{"NIVO_DARURA_PASSWORD=old"} << QStringList{"n3w", "n3w"} << "n3w"
            << "";
        QTest::newRow("typed twice") << QStringList{} << QStringList{"n3w", "n3w"} << "n3w"
                                     << "";
        QTest::newRow("typed differently") << QStringList{} << QStringList{"n3w", "n3x"} << ""
                                           << "the new password was not typed the same twice";
        // The too-long message is prefixed "new credentials:", where the login's is prefixed
        // "--user:".
        QTest::newRow("too long") << QStringList{"NIVO_DARURA_NEW_PASSWORD=1234567"} << QStringList{} << ""
                                  << "new credentials: Password is too long";
    }

    void newPassword()
    {
        QFETCH(QStringList, env);
        QFETCH(QStringList, typed);
        QFETCH(QString, password);
        QFETCH(QString, error);
        FakeTerminal terminal;
        terminal.answers = typed;
        const GatheredInputs gathered = gatherInputs(parsed({"credentials", "10.0.0.5", "--new-user", "ops"}),
                                                     QStringLiteral("zudor"), environment(env), terminal.prompt());
        // Compared exactly: an empty error means the gathering succeeded.
        QCOMPARE(gathered.error, error);
        // Refused rows end here, because there is no newPair to check.
        if (password.isEmpty())
            return;
        QCOMPARE(gathered.inputs.newPair, std::optional<Credentials>(Credentials{"ops", password}));
        // Prompts are compared only when the password was typed; both prompts name the new user.
        if (!typed.isEmpty())
            QCOMPARE(terminal.prompts, (QStringList{"New password for ops: ", "The new password again: "}));
    }

    void plan()
    {
        const QString path = dir.filePath(QStringLiteral("plan.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mac,name\na1b2c3d4e5f6,Lab-1\na1b2c3d4e5f7,Lab-2\n");
        file.close();
        // The prompt passed is an empty function. The test expects no error, so apply without
        // --user never asks for anything.
        GatheredInputs gathered = gatherInputs(parsed({"apply", path}), QStringLiteral("zudor"), environment({}), {});
        QVERIFY(gathered.error.isEmpty());
        // The header row is not counted, so two data lines give two rows.
        QCOMPARE(gathered.inputs.plan.rows.size(), 2);

        // Truncate makes the second content replace the first instead of adding to it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("mac,name\na1b2c3d4e5f6,Lab-1\nzz,Lab-2\n");
        file.close();
        gathered = gatherInputs(parsed({"apply", path}), QStringLiteral("zudor"), environment({}), {});
        QCOMPARE(gathered.error, path + QStringLiteral(": line 3, column 1 (mac): 'zz' is not a MAC address"));

        gathered = gatherInputs(parsed({"apply", dir.filePath(QStringLiteral("missing.csv"))}), QStringLiteral("zudor"),
                                environment({}), {});
        // Only the start is fixed; the message goes on after the path.
        QVERIFY2(gathered.error.startsWith(QStringLiteral("cannot read the plan ") + dir.filePath("missing.csv")),
                 qPrintable(gathered.error));
    }

private:
    QTemporaryDir dir;
};

QTEST_GUILESS_MAIN(TestCliInputs)
#include "test_cli_inputs.moc"
