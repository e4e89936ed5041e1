// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

#include "cli/commands/commands.h"
#include "cli/unit_address.h"
#include "core/version.h"
#include "frontend/safe_text.h"

namespace {
// Used as the program name in messages when the argument list is empty, and always in the
// --version line, whatever name the binary was started under.
const char *const kProgram = "nivo-darura-cli";

struct Cli
{
    Q_DECLARE_TR_FUNCTIONS(cli)
};

// Appended below the option list of the general help: %1 becomes one synopsis line per command and
// %2 the first family's key. Cli::tr translates it at the point of use, so only the marker stands
// here.
const char *const kAfterOptions = QT_TRANSLATE_NOOP("cli", R"(
Commands:
%1

UNIT is an IPv4 address, a MAC (aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff,
aabb.ccdd.eeff or aabbccddeeff) or a board's host name. It is found by a
discovery of the family (--family, %2 unless told; boards for pair
and unpair).

set takes --dhcp, or any of --ip, --mask and --gateway (one left out stays
as the unit holds it); --name; any of --baud, --flow and --work-mode (the
others are read from the unit); --hwid for a board.

A plan is CSV whose header names mac and any of ip, mask, gateway, dhcp,
name, baud, flow and work_mode; an empty cell leaves that setting alone.
apply --watch probes every 1.5 s (--wait, when shorter) and provisions each
unit as it answers, once; it ends when all are done (0), or at --timeout or
on Ctrl+C (1), naming the units never seen.

Environment:
  NIVO_DARURA_PASSWORD            the password for --user
  NIVO_DARURA_NEW_PASSWORD        the new password for credentials
  NIVO_DARURA_DEFAULT_CREDENTIAL  the factory credential tried without --user
  QT_LOGGING_RULES                diagnostics on stderr, e.g. "darura.*.debug=true"
                                  (darura.net, darura.text, darura.hex,
                                  darura.discovery)
--password-file and --new-password-file come before their variable; without
either, the password is asked for on the terminal, without echo. A password
is never an argument. --credentials FILE gives a pair per unit: lines
MAC-or-*,user,password, tried on a unit in turn (its own line, the * line,
the factory pair); the file must not be readable by group or others.

A run that finds port 1888 held by another waits for it up to --port-wait.
'nivo-darura-cli COMMAND --help' shows one command's usage and options.

A UNIT that fits several devices is refused, naming them; an address or
host name is resolved after the whole --wait, a MAC as soon as it answers.
An addressing that cannot work and a name with control characters are
usage errors, refused before anything is written.

Output: JSON results that failed carry error_code: not_found, ambiguous,
bad_credentials, no_answer, unsupported, invalid or port_busy. discover
gives boards role and paired_with.

Exit status: 0 success, 1 a device failed, refused, was not found or was
not one, 2 a usage error.
)");

// "corvanta, vortelan or telvo"
QString listOfKeys(const FamilyTable &families, const QString &lastJoin)
{
    // The last key is taken off before joining so that only the final pair gets `lastJoin`: keys
    // {a, b, c} with "or" give "a, b or c", and a single key {a} gives just "a".
    QStringList keys = families.keys();
    const QString last = keys.takeLast();
    return keys.isEmpty() ? last
                          : keys.join(QStringLiteral(", ")) + QLatin1Char(' ') + lastJoin + QLatin1Char(' ') + last;
}

// One command's usage, what it does and the options it takes.
QString commandHelp(const QString &program, const CliCommand &command, const QList<QCommandLineOption> &options)
{
    // A parser holding only this command's options, used just for its option listing; its first
    // help line is then replaced with this command's usage.
    QCommandLineParser parser;
    for (const QCommandLineOption &option : options)
        parser.addOption(option);
    const QString usage = command.usageText();
    const QString what = command.summary();
    QStringList lines = parser.helpText().split(QLatin1Char('\n'));
    // helpText() begins with a generic usage line; overwriting lines[0] puts the command's
    // synopsis there, e.g. "Usage: prog show UNIT...|--all [options]".
    lines[0] = Cli::tr("Usage: %1 %2 [options]").arg(program, usage);
    // The summary is capitalised and given a full stop, so "units' settings" becomes "Units'
    // settings." on the second line.
    if (!what.isEmpty())
        lines.insert(1, what.at(0).toUpper() + what.mid(1) + QLatin1Char('.'));
    return lines.join(QLatin1Char('\n'));
}

// Both placeholders are used: %1 is the program name twice, %2 the message. The trailing hint line
// sends the user to --help.
QString usageError(const QString &program, const QString &message)
{
    // The message may quote what was typed: shown, never acted on.
    return Cli::tr("%1: %2\nTry '%1 --help' for more information.\n").arg(program, safetext::printable(message));
}
}

QString addressingOption(AddressingField field)
{
    // AddressingField::None falls through to the full list, for a problem that concerns the
    // addressing as a whole rather than one field.
    switch (field) {
    case AddressingField::Address: return QStringLiteral("--ip");
    case AddressingField::Mask: return QStringLiteral("--mask");
    case AddressingField::Gateway: return QStringLiteral("--gateway");
    case AddressingField::None: break;
    }
    return QStringLiteral("--ip, --mask, --gateway");
}

// Each check returns through `fail` at the first problem, so only one usage error is ever
// reported. The command's own check() runs last, after every common option has been filled into
// `options`.
ParsedCommandLine parseCliArguments(const QStringList &arguments, const FamilyTable &families)
{
    ParsedCommandLine result;
    // Only the file name of argv[0] is kept, so usage lines show "nivo-darura-cli" rather than the
    // full path it was run from.
    const QString program
        = arguments.isEmpty() ? QString::fromLatin1(kProgram) : QFileInfo(arguments.first()).fileName();
    // Marks the result as an error with exit code 2 and returns a copy, so each failing check can
    // be a single `return fail(...)`.
    auto fail = [&](const QString &message) {
        result.action = ParsedCommandLine::Action::Error;
        result.exitCode = kExitUsage;
        result.text = usageError(program, message);
        return result;
    };

    QCommandLineParser parser;
    // With this mode a single dash before a word is read as a long option, so "-help" means
    // "--help" rather than the letters h, e, l, p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Cli::tr(
        "Finds and configures NIVO Corvanta units, VORTELAN boards and TELVO/QDX devices on the local network."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Cli::tr("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"), Cli::tr("Shows the version."));
    const QCommandLineOption family(QStringLiteral("family"),
                                    Cli::tr("%1 (discover: also all).").arg(listOfKeys(families, Cli::tr("or"))),
                                    QStringLiteral("F"));
    const QCommandLineOption format(QStringLiteral("format"), Cli::tr("table (default), json or csv."),
                                    QStringLiteral("F"));
    const QCommandLineOption wait(QStringLiteral("wait"), Cli::tr("How long a discovery listens (default 2)."),
                                  QStringLiteral("SECONDS"));
    const QCommandLineOption user(QStringLiteral("user"), Cli::tr("Log in as NAME instead of the factory user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          Cli::tr("Read the password for --user from FILE."), QStringLiteral("FILE"));
    const QCommandLineOption portWait(QStringLiteral("port-wait"),
                                      Cli::tr("How long to wait for a port another run holds (default 10)."),
                                      QStringLiteral("SECONDS"));
    const QCommandLineOption credentialsFile(
        QStringLiteral("credentials"),
        Cli::tr("Log in with the pairs of FILE (lines MAC-or-*,user,password; mode 600)."), QStringLiteral("FILE"));
    // Common options are accepted by every command; the login group is accepted only by commands
    // whose logsIn() is true.
    const QList<QCommandLineOption> common{help, version, family, format, wait, portWait};
    const QList<QCommandLineOption> login{user, passwordFile, credentialsFile};
    for (const QCommandLineOption &option : common + login)
        parser.addOption(option);
    // The options of single commands, in the order the help lists them.
    QList<QCommandLineOption> own;
    // Every command's own options are registered with the one parser, so parse() never rejects
    // them as unknown. The loop at 365 then refuses those the chosen command does not take, with a
    // message that names the command.
    for (const char *name : {"show", "credentials", "factory-reset", "apply", "set"}) {
        for (const QCommandLineOption &option : findCommand(QLatin1String(name))->ownOptions()) {
            parser.addOption(option);
            own << option;
        }
    }

    // Fails on unknown options or a missing option value, with Qt's own error text.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    // "COMMAND --help" shows that command alone. If the first word is not a known command, the
    // code falls through to the general help below.
    if (parser.isSet(help) && !parser.positionalArguments().isEmpty()) {
        // "show --help": that command alone.
        if (const CliCommand *command = findCommand(parser.positionalArguments().first())) {
            // Only the options this command accepts: the common ones except --version, the login
            // ones when it logs in, and then its own.
            QList<QCommandLineOption> takes{help, family, format, wait, portWait};
            if (command->logsIn())
                takes += login;
            result.action = ParsedCommandLine::Action::Help;
            result.text = commandHelp(program, *command, takes + command->ownOptions());
            return result;
        }
    }
    // Help takes precedence over --version and over every other check, so "--help --bogus-value"
    // still shows help as long as parse() succeeded.
    if (parser.isSet(help)) {
        QStringList commands;
        for (const CliCommand *command : allCommands())
            commands << QStringLiteral("  ") + command->synopsis();
        QStringList lines = parser.helpText().split(QLatin1Char('\n'));
        lines[0] = Cli::tr("Usage: %1 COMMAND [ARGUMENTS] [options]").arg(program);
        result.action = ParsedCommandLine::Action::Help;
        result.text = lines.join(QLatin1Char('\n'))
            + Cli::tr(kAfterOptions).arg(commands.join(QLatin1Char('\n')), families.at(0).key());
        return result;
    }
    if (parser.isSet(version)) {
        result.action = ParsedCommandLine::Action::Version;
        result.text
            = QStringLiteral("%1 (%2) %3\n")
                  .arg(QLatin1String(kProgram), QStringLiteral(DARURA_DISPLAY_NAME), QStringLiteral(DARURA_VERSION));
        return result;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(Cli::tr("no command given"));
    // takeFirst removes the command name, so `positional` now holds only the command's arguments,
    // and the counts below exclude the name.
    const CliCommand *command = findCommand(positional.takeFirst());
    if (!command)
        return fail(Cli::tr("unknown command '%1'").arg(parser.positionalArguments().first()));
    CliOptions &options = result.options;
    options.command = command;
    const QString name = command->name();
    if (positional.size() < command->minArguments())
        return fail(Cli::tr("%1 needs %2").arg(name, command->needs()));
    // maxArguments -1 means any number. Otherwise the first surplus argument is named: with max 1
    // and "a b", the message quotes "b".
    if (command->maxArguments() >= 0 && positional.size() > command->maxArguments())
        return fail(Cli::tr("%1 takes no argument '%2'").arg(name, positional.at(command->maxArguments())));

    // An option given to another command is a usage error, so that nothing
    // is silently ignored.
    QList<QCommandLineOption> takes = command->ownOptions();
    if (command->logsIn())
        takes = login + takes;
    // Only login and command-specific options are tested. Comparison is by first name, so an
    // option built twice by separate ownOptions() calls still matches.
    for (const QCommandLineOption &option : login + own) {
        const QString optionName = option.names().first();
        const bool taken = std::any_of(takes.cbegin(), takes.cend(), [&](const QCommandLineOption &mine) {
            return mine.names().first() == optionName;
        });
        if (parser.isSet(optionName) && !taken)
            return fail(Cli::tr("%1 takes no --%2").arg(name, optionName));
    }

    // Commands whose arguments are not units, such as a plan path, leave `units` empty, so the
    // address check below skips them.
    if (command->argumentsAreUnits())
        options.units = positional;
    for (const QString &unit : std::as_const(options.units)) {
        if (!parseUnitAddress(unit))
            return fail(Cli::tr("'%1' is no IPv4 address, MAC or host name").arg(unit));
    }

    // Keys and format names are taken in any case, alike.
    const QString familyKey = parser.value(family).toLower();
    // No --family means the command's default. An empty default means no family in the table
    // supports the command.
    if (familyKey.isEmpty()) {
        options.families = command->defaultFamilies(families);
        if (options.families.isEmpty())
            return fail(Cli::tr("%1: no family has it").arg(name));
    } else if (familyKey == QLatin1String("all") && command->takesAllFamilies()) {
        options.families = families.keys();
    } else if (const FamilyRow *chosen = families.find(familyKey)) {
        options.families = {chosen->key()};
    } else {
        // The value is quoted as typed, not lower-cased, and " or all" is offered only where it
        // would be accepted.
        return fail(Cli::tr("unknown family '%1' (%2%3)")
                        .arg(parser.value(family), families.keys().join(QStringLiteral(", ")),
                             command->takesAllFamilies() ? Cli::tr(" or all") : QString()));
    }

    const QString formatName = parser.value(format).toLower();
    if (formatName.isEmpty() || formatName == QLatin1String("table"))
        options.format = OutputFormat::Table;
    else if (formatName == QLatin1String("json"))
        options.format = OutputFormat::Json;
    else if (formatName == QLatin1String("csv"))
        options.format = OutputFormat::Csv;
    else
        return fail(Cli::tr("unknown format '%1' (table, json or csv)").arg(parser.value(format)));

    if (parser.isSet(wait)) {
        bool ok = false;
        // The C locale makes "1.5" parse the same in every user locale. The test !(seconds > 0)
        // also rejects NaN, which fails every comparison.
        const double seconds = QLocale::c().toDouble(parser.value(wait), &ok);
        if (!ok || !(seconds > 0) || seconds > 3600)
            return fail(Cli::tr("--wait takes seconds, more than 0 and at most 3600"));
        // 3600 s is 3 600 000 ms, which fits an int. qMax keeps a tiny positive value such as
        // 0.0001 s, which rounds to 0 ms, at 1 ms.
        options.waitMs = qMax(1, int(std::lround(seconds * 1000)));
    }

    if (parser.isSet(portWait)) {
        bool ok = false;
        const double seconds = QLocale::c().toDouble(parser.value(portWait), &ok);
        // Unlike --wait, zero is allowed here.
        if (!ok || !(seconds >= 0) || seconds > 3600)
            return fail(Cli::tr("--port-wait takes seconds, at least 0 and at most 3600"));
        options.portWaitMs = int(std::lround(seconds * 1000));
    }

    options.hasUser = parser.isSet(user);
    options.user = parser.value(user);
    // An empty --user is refused, so `hasUser` always comes with a non-empty name.
    if (options.hasUser && options.user.isEmpty())
        return fail(Cli::tr("--user needs a name"));
    // A password file only makes sense with an explicit user; without --user the factory
    // credential is used.
    if (parser.isSet(passwordFile) && !options.hasUser)
        return fail(Cli::tr("--password-file is the password of --user"));
    options.passwordFile = parser.value(passwordFile);
    options.credentialsFile = parser.value(credentialsFile);
    if (parser.isSet(credentialsFile) && options.credentialsFile.isEmpty())
        return fail(Cli::tr("--credentials needs a file"));
    if (options.hasUser && parser.isSet(credentialsFile))
        return fail(Cli::tr("--user and --credentials exclude each other: give the pair a line of the file"));
    const QString problem = command->check(parser, options);
    if (!problem.isEmpty())
        return fail(problem);
    return result;
}
