// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// set: changes what its options name on one unit; everything left out
// stays as the unit holds it.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/addressing_check.h"
#include "cli/cli_options.h"
#include "cli/runner.h"
#include "cli/unit_steps.h"

namespace {
class SetCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(SetCommand)

public:
    SetCommand()
        : CliCommand({"set", 1, 1, QT_TRANSLATE_NOOP("CliCommand", "a unit"), "set UNIT OPTIONS...          ",
                      QT_TRANSLATE_NOOP("CliCommand", "change what the options name")})
    {
    }

    QList<QCommandLineOption> ownOptions() const override
    {
        return {
            QCommandLineOption(QStringLiteral("dhcp"), tr("set: take the address by DHCP.")),
            QCommandLineOption(QStringLiteral("ip"), tr("set: static address."), QStringLiteral("A")),
            QCommandLineOption(QStringLiteral("mask"), tr("set: subnet mask."), QStringLiteral("M")),
            QCommandLineOption(QStringLiteral("gateway"), tr("set: default gateway."), QStringLiteral("G")),
            QCommandLineOption(QStringLiteral("name"), tr("set: the unit's name."), QStringLiteral("N")),
            QCommandLineOption(QStringLiteral("baud"), tr("set: 9600 or 115200."), QStringLiteral("B")),
            QCommandLineOption(QStringLiteral("flow"), tr("set: none, hardware or rs485."), QStringLiteral("F")),
            QCommandLineOption(QStringLiteral("work-mode"), tr("set: 0 to 4."), QStringLiteral("W")),
            QCommandLineOption(QStringLiteral("hwid"), tr("set: a board's hardware id."), QStringLiteral("N")),
        };
    }

    // The order of checks is: DHCP against static, the address fields, name, serial values, then
    // hwid. The first problem found is returned, and what passes is written into options.changes
    // as it goes.
    QString check(const QCommandLineParser &parser, CliOptions &options) const override
    {
        UnitChanges &changes = options.changes;
        const QString ip = QStringLiteral("ip"), mask = QStringLiteral("mask"), gateway = QStringLiteral("gateway");
        // Any one of --ip, --mask or --gateway makes the change static, so --mask alone is a
        // static change that keeps the other fields empty.
        const bool staticAddress = parser.isSet(ip) || parser.isSet(mask) || parser.isSet(gateway);
        // --dhcp together with any static field is refused outright rather than one quietly
        // winning.
        if (parser.isSet(QStringLiteral("dhcp")) && staticAddress)
            return tr("--dhcp and a static address at once");
        if (parser.isSet(QStringLiteral("dhcp")))
            changes.addressing.mode = Addressing::Mode::Dhcp;
        if (staticAddress) {
            changes.addressing.mode = Addressing::Mode::Static;
            // Each option is paired with the field it fills, so one loop parses all three; an
            // option left out leaves its field empty.
            const std::pair<QString, QString *> fields[] = {{ip, &changes.addressing.address},
                                                            {mask, &changes.addressing.mask},
                                                            {gateway, &changes.addressing.gateway}};
            for (const auto &[option, field] : fields) {
                if (!parser.isSet(option))
                    continue;
                // A value that does not parse as IPv4 stops the check and echoes the text as
                // typed. Otherwise the parsed value, not the raw text, is stored.
                const auto dotted = unitvalues::ipv4(parser.value(option));
                if (!dotted)
                    return tr("--%1 takes an IPv4 address, not '%2'").arg(option, parser.value(option));
                *field = *dotted;
            }
            // All three given: judged now, before anything is sent. Otherwise
            // once the unit's own values are known.
            const Addressing &given = changes.addressing;
            if (!given.address.isEmpty() && !given.mask.isEmpty() && !given.gateway.isEmpty()) {
                // The addressing given is passed for both arguments, and the callback names a bad
                // field by its option, so the message points at --ip, --mask or --gateway.
                const Message problem = addressingcheck::problem(
                    given, given, [](AddressingField field) { return Message::same(addressingOption(field)); });
                if (!problem.isEmpty())
                    return problem.local;
            }
        }
        const QString name = QStringLiteral("name");
        if (parser.isSet(name)) {
            // The name is judged before it is stored, so a refused name never reaches changes.
            const Message problem = unitvalues::nameProblem(parser.value(name));
            if (!problem.isEmpty())
                return tr("--name: %1").arg(problem.local);
            changes.name = parser.value(name);
        }
        const QString baud = QStringLiteral("baud"), flow = QStringLiteral("flow"),
                      workMode = QStringLiteral("work-mode");
        // The assignment sits inside the test: the parser's result is stored in changes, and an
        // empty result gives the error listing the accepted values. The same holds for --flow and
        // --work-mode below.
        if (parser.isSet(baud) && !(changes.baudRate = unitvalues::baudRate(parser.value(baud))))
            return tr("--baud takes %1").arg(QLatin1String(unitvalues::kBaudrates));
        if (parser.isSet(flow) && !(changes.flowControl = unitvalues::flowControl(parser.value(flow))))
            return tr("--flow takes %1").arg(QLatin1String(unitvalues::kFlowControls));
        if (parser.isSet(workMode) && !(changes.workMode = unitvalues::workMode(parser.value(workMode))))
            return tr("--work-mode takes %1").arg(QLatin1String(unitvalues::kWorkModes));
        const QString hwid = QStringLiteral("hwid");
        if (parser.isSet(hwid)) {
            // hwid must be a number, but it is kept as the text given.
            if (!unitvalues::isNumber(parser.value(hwid)))
                return tr("--hwid takes a number");
            changes.hwid = parser.value(hwid);
        }
        // Every option of set may be left out, so an empty change set is caught here, for example
        // `set UNIT` with no options.
        if (changes.isEmpty())
            return tr("set needs something to change (--dhcp, --ip, --name, --baud, --hwid, ...)");
        return QString();
    }

    // Each group of options set adds one need, naming the options that ask for it. For example,
    // --name with --baud adds WriteName and SerialPort, while --dhcp alone adds only
    // ApplyAddressing.
    QList<Need> needs(const CliOptions &options, const RunInputs &) const override
    {
        const UnitChanges &changes = options.changes;
        QList<Need> asked;
        if (changes.addressing.mode != Addressing::Mode::None)
            asked.append({Command::ApplyAddressing, QStringLiteral("--dhcp, --ip, --mask, --gateway")});
        if (changes.name)
            asked.append({Command::WriteName, QStringLiteral("--name")});
        if (changes.changesSerialPort())
            asked.append({Command::SerialPort, QStringLiteral("--baud, --flow, --work-mode")});
        if (changes.hwid)
            asked.append({Command::Hwid, QStringLiteral("--hwid")});
        return asked;
    }

    QString familyProblem(const DeviceFamily &family, const CliOptions &options, const RunInputs &inputs) const override
    {
        // The base check runs first, so a family missing a needed capability is reported before
        // the addressing rules below.
        const QString unsupported = CliCommand::familyProblem(family, options, inputs);
        if (!unsupported.isEmpty())
            return unsupported;
        // A static address whose fields left out nothing can fill: a unit with
        // settings of its own keeps any of them, a board the mask and gateway
        // it reported, other devices none.
        const Addressing &given = options.changes.addressing;
        if (given.mode != Addressing::Mode::Static || family.supports(Command::ReadSettings))
            return QString();
        if (family.supports(Command::HeadPairing)) {
            if (given.address.isEmpty())
                return tr("set on %1 needs --ip (a board keeps the mask and gateway it reported)")
                    .arg(family.displayName());
        } else if (given.address.isEmpty() || given.mask.isEmpty() || given.gateway.isEmpty()) {
            return tr("set on %1 needs --ip, --mask and --gateway (the device reports none of them)")
                .arg(family.displayName());
        }
        return QString();
    }

    // Every unit gets the same changes; the index is ignored.
    UnitChanges changesFor(int, const CliOptions &options, const RunInputs &) const override { return options.changes; }
    std::optional<Command> judgedAs(const UnitChanges &changes) const override { return changesJudgedAs(changes); }
    // Whether a unit is read first depends only on its changes.
    bool needsRead(const UnitTask &task) const override { return changesNeedRead(task.changes); }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &,
                  const std::shared_ptr<UnitFindings> &findings) const override
    {
        // The findings are passed on, so the work can use what the read found on the unit.
        return changesWork(family, task, findings);
    }
};
}

std::unique_ptr<CliCommand> makeSetCommand()
{
    return std::make_unique<SetCommand>();
}
