// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The program's command line, parsed before any window exists.
#include <QtTest>

#include "app/command_line.h"
#include "core/version.h"

// Declaring the Action enum as a metatype lets it be a QTest data column and a QFETCH target
// below.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void actions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine::Action>("action");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("mentions");
        using A = CommandLine::Action;
        // An empty mentions value always passes the text check, because QString::contains with an
        // empty string is true, so these rows test only the action and the exit code.
        QTest::newRow("nothing") << QStringList{"nivo_darura"} << A::Run << 0 << "";
        QTest::newRow("--help") << QStringList{"nivo_darura", "--help"} << A::Help << 0 << "--version";
        QTest::newRow("-h") << QStringList{"nivo_darura", "-h"} << A::Help << 0 << "Usage: nivo_darura";
        QTest::newRow("--version") << QStringList{"nivo_darura", "--version"} << A::Version << 0
                                   << QStringLiteral("NIVO Darura " DARURA_VERSION);
        QTest::newRow("unknown option") << QStringList{"nivo_darura", "--frobnicate"} << A::Error << 1 << "frobnicate";
        QTest::newRow("stray argument") << QStringList{"nivo_darura", "extra"} << A::Error << 1 << "extra";
        // Qt's own options take a value; these rows show that the value ("offscreen", "fusion") is
        // not reported as a stray argument and the result is still Run with exit code 0.
        QTest::newRow("Qt's -platform is left to Qt")
            << QStringList{"nivo_darura", "-platform", "offscreen"} << A::Run << 0 << "";
        QTest::newRow("Qt's -style") << QStringList{"nivo_darura", "-style", "fusion"} << A::Run << 0 << "";
    }

    void actions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(int, exitCode);
        QFETCH(QString, mentions);
        // parseCommandLine takes the whole argument list, program name first, as every row above
        // passes it.
        const CommandLine parsed = parseCommandLine(arguments);
        QCOMPARE(parsed.action, action);
        QCOMPARE(parsed.exitCode, exitCode);
        // On failure the parsed text is printed, so the message shows what the help, version or
        // error text said instead.
        QVERIFY2(parsed.text.contains(mentions), qPrintable(parsed.text));
    }

    void helpHidesQtOptions()
    {
        const QString help = parseCommandLine({QStringLiteral("nivo_darura"), QStringLiteral("--help")}).text;
        // Qt's -platform is accepted when parsing (see the rows above), yet the help text must not
        // offer it.
        QVERIFY(!help.contains(QLatin1String("platform")));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
