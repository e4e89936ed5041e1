// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <cmath>

#include "cli/addressing_check.h"
#include "cli/unit_address.h"
#include "core/devices/families.h"
#include "core/version.h"
#include "frontend/safe_text.h"

namespace {
const char *const kProgram = "nivo-darura-cli";

struct CommandSpec
{
    CliCommand command;
    const char *name;
    int minArguments;
    int maxArguments; // -1: any number
    const char *needs;   // what the arguments are, for a usage error
    const char *synopsis;
};

const CommandSpec kCommands[] = {
    {CliCommand::Discover, "discover", 0, 0, "", "discover [--family F|all]    list the devices that answer"},
    {CliCommand::Show, "show", 1, 1, "a unit", "show UNIT                    a unit's settings"},
    {CliCommand::Set, "set", 1, 1, "a unit", "set UNIT OPTIONS...          change what the options name"},
    {CliCommand::Restart, "restart", 1, -1, "a unit", "restart UNIT...              restart each unit"},
    {CliCommand::FactoryReset, "factory-reset", 1, -1, "a unit", "factory-reset UNIT... --yes  reset each unit to factory settings"},
    {CliCommand::Credentials, "credentials", 1, 1, "a unit", "credentials UNIT --new-user NAME   new user name and password"},
    {CliCommand::Pair, "pair", 2, 2, "two boards", "pair MAIN SECONDARY          pair two boards as heads"},
    {CliCommand::Unpair, "unpair", 1, 1, "a board", "unpair MAIN                  split a board from its partner"},
    {CliCommand::Apply, "apply", 1, 1, "a plan", "apply PLAN.csv [--dry-run]   provision the units a plan names"},
};

const CommandSpec *findCommand(const QString &name)
{
    for (const CommandSpec &spec : kCommands) {
        if (name == QLatin1String(spec.name))
            return &spec;
    }
    return nullptr;
}

const char *const kAfterOptions = R"(
Commands:
%1

UNIT is an IPv4 address, a MAC (aa:bb:cc:dd:ee:ff, aa-bb-cc-dd-ee-ff,
aabb.ccdd.eeff or aabbccddeeff) or a board's host name. It is found by a
discovery of the family (--family, corvanta unless told; boards for pair
and unpair).

set takes --dhcp, or any of --ip, --mask and --gateway (one left out stays
as the unit holds it); --name; any of --baud, --flow and --work-mode (the
others are read from the unit); --hwid for a board.

A plan is CSV whose header names mac and any of ip, mask, gateway, dhcp,
name, baud, flow and work_mode; an empty cell leaves that setting alone.

Environment:
  NIVO_DARURA_PASSWORD            the password for --user
  NIVO_DARURA_NEW_PASSWORD        the new password for credentials
  NIVO_DARURA_DEFAULT_CREDENTIAL  the factory credential tried without --user
  QT_LOGGING_RULES                diagnostics on stderr, e.g. "darura.*.debug=true"
                                  (darura.net, darura.text, darura.hex,
                                  darura.discovery)
--password-file and --new-password-file come before their variable; without
either, the password is asked for on the terminal, without echo. A password
is never an argument.

A UNIT that fits several devices is refused, naming them; an address or
host name is resolved after the whole --wait, a MAC as soon as it answers.
An addressing that cannot work and a name with control characters are
usage errors, refused before anything is written.

Exit status: 0 success, 1 a device failed, refused, was not found or was
not one, 2 a usage error.
)";

// Options and the commands that take them; an option given to another
// command is a usage error, so that nothing is silently ignored.
struct OptionUse
{
    const char *name;
    QSet<CliCommand> commands;
};

QString usageError(const QString &program, const QString &message)
{
    // The message may quote what was typed: shown, never acted on.
    return QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, safetext::printable(message));
}
}

QString addressingOption(AddressingField field)
{
    switch (field) {
    case AddressingField::Address: return QStringLiteral("--ip");
    case AddressingField::Mask: return QStringLiteral("--mask");
    case AddressingField::Gateway: return QStringLiteral("--gateway");
    case AddressingField::None: break;
    }
    return QStringLiteral("--ip, --mask, --gateway");
}

QString commandName(CliCommand command)
{
    for (const CommandSpec &spec : kCommands) {
        if (spec.command == command)
            return QString::fromLatin1(spec.name);
    }
    return QString();
}

ParsedCommandLine parseCliArguments(const QStringList &arguments)
{
    ParsedCommandLine result;
    const QString program = arguments.isEmpty() ? QString::fromLatin1(kProgram) : QFileInfo(arguments.first()).fileName();
    auto fail = [&](const QString &message) {
        result.action = ParsedCommandLine::Action::Error;
        result.exitCode = kExitUsage;
        result.text = usageError(program, message);
        return result;
    };

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Finds and configures NIVO Corvanta units, VORTELAN boards and TELVO/QDX devices on the local network."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Shows the version."));
    const QCommandLineOption family(QStringLiteral("family"),
                                    QStringLiteral("corvanta, vortelan or telvo (discover: also all)."),
                                    QStringLiteral("F"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("table (default), json or csv."),
                                    QStringLiteral("F"));
    const QCommandLineOption wait(QStringLiteral("wait"),
                                  QStringLiteral("How long a discovery listens (default 2)."), QStringLiteral("SECONDS"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Log in as NAME instead of the factory user."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("Read the password for --user from FILE."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption newUser(QStringLiteral("new-user"), QStringLiteral("credentials: the new user name."),
                                     QStringLiteral("NAME"));
    const QCommandLineOption newPasswordFile(QStringLiteral("new-password-file"),
                                             QStringLiteral("credentials: read the new password from FILE."),
                                             QStringLiteral("FILE"));
    const QCommandLineOption yes(QStringLiteral("yes"), QStringLiteral("factory-reset: yes, reset them."));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("apply: show what would be written, write nothing."));
    const QCommandLineOption dhcp(QStringLiteral("dhcp"), QStringLiteral("set: take the address by DHCP."));
    const QCommandLineOption ip(QStringLiteral("ip"), QStringLiteral("set: static address."), QStringLiteral("A"));
    const QCommandLineOption mask(QStringLiteral("mask"), QStringLiteral("set: subnet mask."), QStringLiteral("M"));
    const QCommandLineOption gateway(QStringLiteral("gateway"), QStringLiteral("set: default gateway."),
                                     QStringLiteral("G"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("set: the unit's name."), QStringLiteral("N"));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("set: 9600 or 115200."), QStringLiteral("B"));
    const QCommandLineOption flow(QStringLiteral("flow"), QStringLiteral("set: none, hardware or rs485."),
                                  QStringLiteral("F"));
    const QCommandLineOption workMode(QStringLiteral("work-mode"), QStringLiteral("set: 0 to 4."), QStringLiteral("W"));
    const QCommandLineOption hwid(QStringLiteral("hwid"), QStringLiteral("set: a board's hardware id."),
                                  QStringLiteral("N"));
    for (const QCommandLineOption *option : {&help, &version, &family, &format, &wait, &user, &passwordFile, &newUser,
                                             &newPasswordFile, &yes, &dryRun, &dhcp, &ip, &mask, &gateway, &name, &baud,
                                             &flow, &workMode, &hwid})
        parser.addOption(*option);

    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (parser.isSet(help)) {
        QStringList commands;
        for (const CommandSpec &spec : kCommands)
            commands << QStringLiteral("  ") + QLatin1String(spec.synopsis);
        QStringList lines = parser.helpText().split(QLatin1Char('\n'));
        lines[0] = QStringLiteral("Usage: %1 COMMAND [ARGUMENTS] [options]").arg(program);
        result.action = ParsedCommandLine::Action::Help;
        result.text = lines.join(QLatin1Char('\n')) + QString::fromLatin1(kAfterOptions).arg(commands.join(QLatin1Char('\n')));
        return result;
    }
    if (parser.isSet(version)) {
        result.action = ParsedCommandLine::Action::Version;
        result.text = QStringLiteral("%1 (%2) %3\n")
                          .arg(QLatin1String(kProgram), QStringLiteral(DARURA_DISPLAY_NAME), QStringLiteral(DARURA_VERSION));
        return result;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(QStringLiteral("no command given"));
    const CommandSpec *spec = findCommand(positional.takeFirst());
    if (!spec)
        return fail(QStringLiteral("unknown command '%1'").arg(parser.positionalArguments().first()));
    CliOptions &options = result.options;
    options.command = spec->command;
    const QString command = QString::fromLatin1(spec->name);
    if (positional.size() < spec->minArguments)
        return fail(QStringLiteral("%1 needs %2").arg(command, QLatin1String(spec->needs)));
    if (spec->maxArguments >= 0 && positional.size() > spec->maxArguments)
        return fail(QStringLiteral("%1 takes no argument '%2'").arg(command, positional.at(spec->maxArguments)));

    using C = CliCommand;
    const QSet<C> loginCommands{C::Show, C::Set, C::Restart, C::FactoryReset, C::Credentials, C::Apply};
    const OptionUse uses[] = {
        {"user", loginCommands},
        {"password-file", loginCommands},
        {"new-user", {C::Credentials}},
        {"new-password-file", {C::Credentials}},
        {"yes", {C::FactoryReset}},
        {"dry-run", {C::Apply}},
        {"dhcp", {C::Set}},
        {"ip", {C::Set}},
        {"mask", {C::Set}},
        {"gateway", {C::Set}},
        {"name", {C::Set}},
        {"baud", {C::Set}},
        {"flow", {C::Set}},
        {"work-mode", {C::Set}},
        {"hwid", {C::Set}},
    };
    for (const OptionUse &use : uses) {
        if (parser.isSet(QString::fromLatin1(use.name)) && !use.commands.contains(options.command))
            return fail(QStringLiteral("%1 takes no --%2").arg(command, QLatin1String(use.name)));
    }

    if (options.command == C::Apply)
        options.planPath = positional.first();
    else
        options.units = positional;
    for (const QString &unit : std::as_const(options.units)) {
        if (!parseUnitAddress(unit))
            return fail(QStringLiteral("'%1' is no IPv4 address, MAC or host name").arg(unit));
    }

    const QString familyKey = parser.value(family);
    if (familyKey.isEmpty()) {
        if (options.command == C::Discover)
            options.families = {std::begin(kFamilies), std::end(kFamilies)};
        else if (options.command == C::Pair || options.command == C::Unpair)
            options.families = {Family::Vortelan};
        else
            options.families = {Family::Corvanta};
    } else if (familyKey == QLatin1String("all") && options.command == C::Discover) {
        options.families = {std::begin(kFamilies), std::end(kFamilies)};
    } else if (const auto chosen = familyFromKey(familyKey)) {
        options.families = {*chosen};
    } else {
        return fail(QStringLiteral("unknown family '%1' (corvanta, vortelan, telvo%2)")
                        .arg(familyKey, options.command == C::Discover ? QStringLiteral(" or all") : QString()));
    }

    const QString formatName = parser.value(format);
    if (formatName.isEmpty() || formatName == QLatin1String("table"))
        options.format = OutputFormat::Table;
    else if (formatName == QLatin1String("json"))
        options.format = OutputFormat::Json;
    else if (formatName == QLatin1String("csv"))
        options.format = OutputFormat::Csv;
    else
        return fail(QStringLiteral("unknown format '%1' (table, json or csv)").arg(formatName));

    if (parser.isSet(wait)) {
        bool ok = false;
        const double seconds = QLocale::c().toDouble(parser.value(wait), &ok);
        if (!ok || !(seconds > 0) || seconds > 3600)
            return fail(QStringLiteral("--wait takes seconds, more than 0 and at most 3600"));
        options.waitMs = qMax(1, int(std::lround(seconds * 1000)));
    }

    options.hasUser = parser.isSet(user);
    options.user = parser.value(user);
    if (options.hasUser && options.user.isEmpty())
        return fail(QStringLiteral("--user needs a name"));
    if (parser.isSet(passwordFile) && !options.hasUser)
        return fail(QStringLiteral("--password-file is the password of --user"));
    options.passwordFile = parser.value(passwordFile);
    options.newUser = parser.value(newUser);
    options.newPasswordFile = parser.value(newPasswordFile);
    if (options.command == C::Credentials && options.newUser.isEmpty())
        return fail(QStringLiteral("credentials needs --new-user NAME"));
    if (options.command == C::FactoryReset && !parser.isSet(yes))
        return fail(QStringLiteral("factory-reset erases the units' settings: give --yes to go ahead"));
    options.dryRun = parser.isSet(dryRun);

    if (options.command != C::Set)
        return result;
    UnitChanges &changes = options.changes;
    const bool staticAddress = parser.isSet(ip) || parser.isSet(mask) || parser.isSet(gateway);
    if (parser.isSet(dhcp) && staticAddress)
        return fail(QStringLiteral("--dhcp and a static address at once"));
    if (parser.isSet(dhcp))
        changes.addressing.mode = Addressing::Mode::Dhcp;
    if (staticAddress) {
        changes.addressing.mode = Addressing::Mode::Static;
        const std::pair<const QCommandLineOption *, QString *> fields[] = {
            {&ip, &changes.addressing.address}, {&mask, &changes.addressing.mask}, {&gateway, &changes.addressing.gateway}};
        for (const auto &[option, field] : fields) {
            if (!parser.isSet(*option))
                continue;
            const auto dotted = unitvalues::ipv4(parser.value(*option));
            if (!dotted)
                return fail(QStringLiteral("--%1 takes an IPv4 address, not '%2'")
                                .arg(option->names().first(), parser.value(*option)));
            *field = *dotted;
        }
        // All three given: judged now, before anything is sent. Otherwise
        // once the unit's own values are known.
        const Addressing &given = changes.addressing;
        if (!given.address.isEmpty() && !given.mask.isEmpty() && !given.gateway.isEmpty()) {
            const QString problem = addressingcheck::problem(given, given, [](AddressingField field) {
                return addressingOption(field);
            });
            if (!problem.isEmpty())
                return fail(problem);
        }
    }
    if (parser.isSet(name)) {
        const QString problem = unitvalues::nameProblem(parser.value(name));
        if (!problem.isEmpty())
            return fail(QStringLiteral("--name: ") + problem);
        changes.name = parser.value(name);
    }
    if (parser.isSet(baud) && !(changes.baudRate = unitvalues::baudRate(parser.value(baud))))
        return fail(QStringLiteral("--baud takes %1").arg(QLatin1String(unitvalues::kBaudrates)));
    if (parser.isSet(flow) && !(changes.flowControl = unitvalues::flowControl(parser.value(flow))))
        return fail(QStringLiteral("--flow takes %1").arg(QLatin1String(unitvalues::kFlowControls)));
    if (parser.isSet(workMode) && !(changes.workMode = unitvalues::workMode(parser.value(workMode))))
        return fail(QStringLiteral("--work-mode takes %1").arg(QLatin1String(unitvalues::kWorkModes)));
    if (parser.isSet(hwid)) {
        if (!unitvalues::isNumber(parser.value(hwid)))
            return fail(QStringLiteral("--hwid takes a number"));
        changes.hwid = parser.value(hwid);
    }
    if (changes.isEmpty())
        return fail(QStringLiteral("set needs something to change (--dhcp, --ip, --name, --baud, --hwid, ...)"));
    return result;
}
