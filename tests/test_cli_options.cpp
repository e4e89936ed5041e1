// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// The command line of nivo-darura-cli: every usage error is exit 2 with a
// line that says what was wrong, before anything could be sent; what is
// accepted becomes the options the runner acts on.
#include <QtTest>

#include "cli/cli_command.h"
#include "cli/cli_options.h"


namespace {
// Prepends the program name as the first list element, so each test lists only what follows it on
// a command line while parseCliArguments still receives a full argument list.
ParsedCommandLine parse(const QStringList &arguments)
{
    return parseCliArguments(QStringList{QStringLiteral("nivo-darura-cli")} + arguments);
}
}

class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a command line with a fragment that the error text must contain. The
    // fragments are substrings, so a short one such as "password" or "--wait" pins down only the
    // part of the message that names what was wrong.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("says");

        // An empty list here still reaches the parser with the program name in front.
        QTest::newRow("no command") << QStringList{} << "no command";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command 'frobnicate'";
        // The option is given as "--frob" but the message quotes it without its dashes.
        QTest::newRow("unknown option") << QStringList{"discover", "--frob"} << "Unknown option 'frob'";
        // A password is never an argument: there is no such option.
        QTest::newRow("password as an option") << QStringList{"show", "10.0.0.5", "--password", "x"} << "password";
        QTest::newRow("show without a unit") << QStringList{"show"} << "show needs a unit";
        QTest::newRow("show with units and --all") << QStringList{"show", "10.0.0.5", "--all"} << "units or --all";
        // This row has the same arguments as "show without a unit", so for a bare show both
        // fragments must appear in the one message.
        QTest::newRow("show with nothing") << QStringList{"show"} << "a unit or --all";
        // With apply, --check and --dry-run exclude each other even when a plan is given.
        QTest::newRow("check and dry run") << QStringList{"apply", "p.csv", "--check", "--dry-run"} << "not both";
        QTest::newRow("pair with one board") << QStringList{"pair", "kvm1"} << "two boards";
        QTest::newRow("apply without a plan") << QStringList{"apply"} << "a plan";
        // A unit alone is not enough: factory-reset is refused until --yes is also present.
        QTest::newRow("factory reset without yes") << QStringList{"factory-reset", "10.0.0.5"} << "--yes";
        // --dhcp is an option that set accepts, so the parser rejects options per command, and the
        // message names both the command and the option.
        QTest::newRow("option of another command")
            << QStringList{"restart", "10.0.0.5", "--dhcp"} << "restart takes no --dhcp";
        QTest::newRow("login for discover") << QStringList{"discover", "--user", "admin"} << "discover takes no --user";
        // --password-file is given here without --user, and the message names the option that has
        // no user to go with.
        QTest::newRow("password file without user")
            << QStringList{"show", "10.0.0.5", "--password-file", "f"} << "--password-file";
        QTest::newRow("credentials without new user") << QStringList{"credentials", "10.0.0.5"} << "--new-user";
        QTest::newRow("set with nothing to change") << QStringList{"set", "10.0.0.5"} << "something to change";
        // --mask counts as a static address field, so combining it with --dhcp is refused just as
        // --ip would be.
        QTest::newRow("dhcp and static") << QStringList{"set", "10.0.0.5", "--dhcp", "--mask", "255.0.0.0"}
                                         << "--dhcp and a static address";
        // The last octet, 300, is above 255, so the whole value is rejected although it has four
        // dotted parts.
        QTest::newRow("address out of range")
            << QStringList{"set", "10.0.0.5", "--ip", "10.0.0.300"} << "--ip takes an IPv4 address";
        QTest::newRow("baud rate") << QStringList{"set", "10.0.0.5", "--baud", "4800"} << "9600 or 115200";
        QTest::newRow("flow control") << QStringList{"set", "10.0.0.5", "--flow", "xon"} << "none, hardware or rs485";
        QTest::newRow("work mode") << QStringList{"set", "10.0.0.5", "--work-mode", "5"} << "0 to 4";
        // "seventeen-chars-x" is 17 characters long, one over the 16-byte limit.
        QTest::newRow("name too long") << QStringList{"set", "10.0.0.5", "--name", "seventeen-chars-x"} << "16 bytes";
        // Only nine characters, but each "ä" takes two bytes in UTF-8: 8 × 2 + 1 = 17 bytes, so
        // the limit counts encoded bytes, not characters.
        QTest::newRow("name too long in UTF-8") << QStringList{"set", "10.0.0.5", "--name", "ääääääääX"} << "16 bytes";
        QTest::newRow("hwid not a number")
            << QStringList{"set", "kvm1", "--family", "vortelan", "--hwid", "12a"} << "--hwid takes a number";
        // "all" is accepted by discover, but a command aimed at units needs one named family.
        QTest::newRow("all for a unit") << QStringList{"show", "10.0.0.5", "--family", "all"} << "unknown family 'all'";
        QTest::newRow("unknown family") << QStringList{"discover", "--family", "acme"} << "unknown family 'acme'";
        QTest::newRow("unknown format") << QStringList{"discover", "--format", "xml"} << "unknown format 'xml'";
        // --wait must be a positive number of seconds: zero, a negative value and a non-number are
        // all rejected.
        QTest::newRow("no wait") << QStringList{"discover", "--wait", "0"} << "--wait";
        QTest::newRow("negative wait") << QStringList{"discover", "--wait", "-1"} << "--wait";
        QTest::newRow("wait not a number") << QStringList{"discover", "--wait", "soon"} << "--wait";
        // A dotted address with three parts is refused, not read as a shortened form, and the
        // message quotes it.
        QTest::newRow("short address") << QStringList{"restart", "10.0.0"} << "'10.0.0' is no IPv4 address";
        QTest::newRow("short MAC") << QStringList{"restart", "aa:bb:cc"} << "'aa:bb:cc'";
    }

    // Besides naming the fault, every usage error must follow one frame: exit code 2, the program
    // name as prefix, and the help hint as the final line.
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, says);
        const ParsedCommandLine parsed = parse(arguments);
        QCOMPARE(parsed.action, ParsedCommandLine::Action::Error);
        QCOMPARE(parsed.exitCode, 2);
        QVERIFY2(parsed.text.startsWith(QLatin1String("nivo-darura-cli: ")), qPrintable(parsed.text));
        QVERIFY2(parsed.text.contains(says), qPrintable(parsed.text));
        QVERIFY(parsed.text.endsWith(QLatin1String("Try 'nivo-darura-cli --help' for more information.\n")));
    }

    // The help text must show each command's synopsis, the environment variables that carry
    // passwords, the --password-file option and an exit status section.
    void helpNamesTheCommandsAndTheEnvironment()
    {
        const ParsedCommandLine parsed = parse({QStringLiteral("--help")});
        QCOMPARE(parsed.action, ParsedCommandLine::Action::Help);
        QCOMPARE(parsed.exitCode, 0);
        QVERIFY(parsed.text.startsWith(QLatin1String("Usage: nivo-darura-cli COMMAND")));
        for (const char *word : {"discover", "show UNIT", "set UNIT", "restart UNIT...", "factory-reset UNIT... --yes",
                                 "credentials UNIT --new-user NAME", "pair MAIN SECONDARY", "unpair MAIN",
                                 "apply PLAN.csv", "NIVO_DARURA_PASSWORD", "NIVO_DARURA_NEW_PASSWORD",
                                 "NIVO_DARURA_DEFAULT_CREDENTIAL", "--password-file", "Exit status"})
            QVERIFY2(parsed.text.contains(QLatin1String(word)), word);
        // Help wins over a command it comes with.
        QCOMPARE(parse({QStringLiteral("factory-reset"), QStringLiteral("--help")}).action,
                 ParsedCommandLine::Action::Help);
    }

    // Only the prefix is checked: the program name and the product name in parentheses. Whatever
    // follows it is left free.
    void version()
    {
        const ParsedCommandLine parsed = parse({QStringLiteral("--version")});
        QCOMPARE(parsed.action, ParsedCommandLine::Action::Version);
        QCOMPARE(parsed.exitCode, 0);
        QVERIFY(parsed.text.startsWith(QLatin1String("nivo-darura-cli (NIVO Darura) ")));
    }

    // Each row gives the ordered list of families a command will search.
    void familiesOfEachCommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("families");
        const QStringList all{"corvanta", "vortelan", "telvo"};
        // Without --family, discover searches all three families, in this order.
        QTest::newRow("discover: all") << QStringList{"discover"} << all;
        QTest::newRow("discover all") << QStringList{"discover", "--family", "all"} << all;
        // The family name is matched without regard to case and stored in lower case.
        QTest::newRow("discover one") << QStringList{"discover", "--family", "TELVO"} << QStringList{"telvo"};
        // A unit command given without --family searches corvanta only, whatever form the unit
        // takes.
        QTest::newRow("unit: corvanta") << QStringList{"restart", "10.0.0.5"} << QStringList{"corvanta"};
        QTest::newRow("unit: told") << QStringList{"restart", "kvm1", "--family", "vortelan"}
                                    << QStringList{"vortelan"};
        // pair and unpair need no --family: they always search vortelan.
        QTest::newRow("pair: boards") << QStringList{"pair", "kvm1", "kvm2"} << QStringList{"vortelan"};
        QTest::newRow("unpair: boards") << QStringList{"unpair", "kvm1"} << QStringList{"vortelan"};
    }

    void familiesOfEachCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, families);
        const ParsedCommandLine parsed = parse(arguments);
        QCOMPARE(parsed.action, ParsedCommandLine::Action::Run);
        QCOMPARE(parsed.options.families, families);
    }

    // The units may mix an IPv4 address, a dash-separated MAC and a hostname. They are kept
    // verbatim and in the order given.
    void commonOptions()
    {
        ParsedCommandLine parsed = parse({"restart", "10.0.0.5", "aa-bb-cc-dd-ee-ff", "kvm1", "--wait", "0.25",
                                          "--format", "json", "--user", "admin", "--password-file", "/run/pw"});
        QCOMPARE(parsed.action, ParsedCommandLine::Action::Run);
        const CliOptions &options = parsed.options;
        QVERIFY(options.command);
        QCOMPARE(options.command->name(), QStringLiteral("restart"));
        QCOMPARE(options.units, (QStringList{"10.0.0.5", "aa-bb-cc-dd-ee-ff", "kvm1"}));
        // --wait is given in seconds and stored in milliseconds: 0.25 × 1000 = 250.
        QCOMPARE(options.waitMs, 250);
        QCOMPARE(options.format, OutputFormat::Json);
        QVERIFY(options.hasUser);
        QCOMPARE(options.user, QStringLiteral("admin"));
        QCOMPARE(options.passwordFile, QStringLiteral("/run/pw"));

        parsed = parse({"discover"});
        // These are the defaults when the options are absent: a 2000 ms wait, table output and no
        // user.
        QCOMPARE(parsed.options.waitMs, 2000);
        QCOMPARE(parsed.options.format, OutputFormat::Table);
        QVERIFY(!parsed.options.hasUser);

        // For apply, the first positional argument becomes planPath rather than a unit, so units
        // stays empty.
        parsed = parse({"apply", "plan.csv", "--dry-run", "--format", "csv"});
        QVERIFY(parsed.options.command);
        QCOMPARE(parsed.options.command->name(), QStringLiteral("apply"));
        QCOMPARE(parsed.options.planPath, QStringLiteral("plan.csv"));
        QVERIFY(parsed.options.units.isEmpty());
        QVERIFY(parsed.options.dryRun);
        QCOMPARE(parsed.options.format, OutputFormat::Csv);

        parsed = parse({"credentials", "10.0.0.5", "--new-user", "ops", "--new-password-file", "/run/new"});
        QCOMPARE(parsed.options.newUser, QStringLiteral("ops"));
        QCOMPARE(parsed.options.newPasswordFile, QStringLiteral("/run/new"));
    }

    void setChanges()
    {
        // A static address with only some fields: the others stay empty,
        // which keeps what the unit holds.
        UnitChanges changes
            = parse({"set", "10.0.0.5", "--ip", "010.000.000.012", "--gateway", "10.0.0.1"}).options.changes;
        QCOMPARE(changes.addressing.mode, Addressing::Mode::Static);
        QCOMPARE(changes.addressing.address, QStringLiteral("10.0.0.12"));
        QCOMPARE(changes.addressing.mask, QString());
        QCOMPARE(changes.addressing.gateway, QStringLiteral("10.0.0.1"));
        // Only addressing fields were given, so name, serial port settings and hwid stay unset.
        QVERIFY(!changes.name && !changes.changesSerialPort() && !changes.hwid);

        changes = parse({"set", "10.0.0.5", "--dhcp", "--name", "Lab 1", "--baud", "115200", "--flow", "RS485",
                         "--work-mode", "3"})
                      .options.changes;
        // --flow accepts "RS485" in any case. The work mode digit 3 maps to WorkMode::TcpServer.
        QCOMPARE(changes.addressing.mode, Addressing::Mode::Dhcp);
        QCOMPARE(changes.name, std::optional<QString>(QStringLiteral("Lab 1")));
        QCOMPARE(changes.baudRate, std::optional<BaudRate>(BaudRate::Bps115200));
        QCOMPARE(changes.flowControl, std::optional<FlowControl>(FlowControl::Rs485));
        QCOMPARE(changes.workMode, std::optional<WorkMode>(WorkMode::TcpServer));

        changes = parse({"set", "10.0.0.5", "--flow", "hardware"}).options.changes;
        // A serial-only change leaves addressing at Mode::None, so the unit's address is not
        // written.
        QCOMPARE(changes.addressing.mode, Addressing::Mode::None);
        QVERIFY(!changes.baudRate && !changes.workMode);
        QCOMPARE(changes.flowControl, std::optional<FlowControl>(FlowControl::Hardware));

        changes = parse({"set", "kvm1", "--family", "vortelan", "--hwid", "0042"}).options.changes;
        // hwid is kept as the string given, leading zeros included, and is not converted to a
        // number.
        QCOMPARE(changes.hwid, std::optional<QString>(QStringLiteral("0042")));
    }
};

QTEST_GUILESS_MAIN(TestCliOptions)
#include "test_cli_options.moc"
