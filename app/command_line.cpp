// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include "core/version.h"

namespace {
// The help's words, in the "CommandLine" translation context.
class Words
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Options QGuiApplication and QApplication take themselves.
void addToolkitOptions(QCommandLineParser &parser)
{
    // Options that take a value. Registering them keeps the parser from calling "-style fusion" an
    // unknown option. They are hidden, so --help never lists them.
    const char *const withValue[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "qwindowicon", "qwindowtitle",
        "style",    "stylesheet",         "session",       "display", "geometry",        "title",       "name",
        "dialogs",  "fontengine",         "qmljsdebugger"};
    const char *const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char *name : withValue) {
        // The value name makes the parser take the next argument as the option's value. Without
        // it, in "-style fusion" the word "fusion" would count as a positional argument and be
        // refused below.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// What the program reads from its environment, below the options.
QString environmentHelp()
{
    return Words::tr("\nEnvironment:\n"
                     "  NIVO_DARURA_DEFAULT_CREDENTIAL  The factory user name and password (one\n"
                     "                                  text, at most 6 bytes) a Corvanta unit is\n"
                     "                                  first tried with.\n"
                     "  QT_LOGGING_RULES                Diagnostics on standard error, e.g.\n"
                     "                                  \"darura.*.debug=true\". Categories:\n"
                     "                                  darura.net, darura.text, darura.hex,\n"
                     "                                  darura.discovery.\n");
}
}

// Builds a fresh parser for each call and tests the outcomes in a fixed order: a parse error, then
// a stray positional argument, then --help, then --version. Help therefore wins over version when
// both are given. If none of these applies, the default Run result is returned, with empty text
// and exit code 0.
CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Read this way, a single dash followed by a word is one long option, so "-platform" matches
    // "platform" and is not taken as the letters p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Words::tr("Finds the Corvanta, VORTELAN and TELVO/QDX devices on the local network and "
                  "configures them."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Words::tr("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Words::tr("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    addToolkitOptions(parser);

    CommandLine result;
    // With an empty argument list, messages name the executable constant instead.
    const QString program = arguments.value(0, QStringLiteral(DARURA_EXECUTABLE));
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Error;
        // "%1" appears twice, so the program name both opens the message and shows in the hint,
        // with the parser's own error text in between.
        result.text = Words::tr("%1: %2\nTry '%1 --help' for more information.\n").arg(program, parser.errorText());
        result.exitCode = 1;
        return result;
    }
    // Only the first stray argument is named, however many were given.
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Error;
        result.text = Words::tr("%1: unexpected argument '%2'\nTry '%1 --help' for more information.\n")
                          .arg(program, parser.positionalArguments().first());
        result.exitCode = 1;
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        // The parser names the program after the application object, which
        // does not exist yet: name it after the command as typed.
        QStringList lines = parser.helpText().split(QLatin1Char('\n'));
        // The usage line is rebuilt from the file name alone, so "/usr/bin/prog" becomes "Usage:
        // prog [options]".
        lines[0] = Words::tr("Usage: %1 [options]").arg(QFileInfo(program).fileName());
        // The environment section follows the parser's generated option list.
        result.text = lines.join(QLatin1Char('\n')) + environmentHelp();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text
            = QStringLiteral("%1 %2\n").arg(QStringLiteral(DARURA_DISPLAY_NAME), QStringLiteral(DARURA_VERSION));
        return result;
    }
    // The Run case keeps the default empty text and exit code 0.
    return result;
}
