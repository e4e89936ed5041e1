// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// set: changes what its options name on one unit; everything left out
// stays as the unit holds it.
#include "cli/commands/commands.h"

#include "cli/addressing_check.h"
#include "cli/cli_options.h"
#include "cli/runner.h"
#include "cli/unit_steps.h"

namespace {
class SetCommand : public CliCommand
{
public:
    SetCommand()
        : CliCommand({"set", 1, 1, "a unit", "set UNIT OPTIONS...          change what the options name"})
    {
    }

    QList<QCommandLineOption> ownOptions() const override
    {
        return {
            QCommandLineOption(QStringLiteral("dhcp"), QStringLiteral("set: take the address by DHCP.")),
            QCommandLineOption(QStringLiteral("ip"), QStringLiteral("set: static address."), QStringLiteral("A")),
            QCommandLineOption(QStringLiteral("mask"), QStringLiteral("set: subnet mask."), QStringLiteral("M")),
            QCommandLineOption(QStringLiteral("gateway"), QStringLiteral("set: default gateway."), QStringLiteral("G")),
            QCommandLineOption(QStringLiteral("name"), QStringLiteral("set: the unit's name."), QStringLiteral("N")),
            QCommandLineOption(QStringLiteral("baud"), QStringLiteral("set: 9600 or 115200."), QStringLiteral("B")),
            QCommandLineOption(QStringLiteral("flow"), QStringLiteral("set: none, hardware or rs485."),
                               QStringLiteral("F")),
            QCommandLineOption(QStringLiteral("work-mode"), QStringLiteral("set: 0 to 4."), QStringLiteral("W")),
            QCommandLineOption(QStringLiteral("hwid"), QStringLiteral("set: a board's hardware id."),
                               QStringLiteral("N")),
        };
    }

    QString check(const QCommandLineParser &parser, CliOptions &options) const override
    {
        UnitChanges &changes = options.changes;
        const QString ip = QStringLiteral("ip"), mask = QStringLiteral("mask"), gateway = QStringLiteral("gateway");
        const bool staticAddress = parser.isSet(ip) || parser.isSet(mask) || parser.isSet(gateway);
        if (parser.isSet(QStringLiteral("dhcp")) && staticAddress)
            return QStringLiteral("--dhcp and a static address at once");
        if (parser.isSet(QStringLiteral("dhcp")))
            changes.addressing.mode = Addressing::Mode::Dhcp;
        if (staticAddress) {
            changes.addressing.mode = Addressing::Mode::Static;
            const std::pair<QString, QString *> fields[] = {{ip, &changes.addressing.address},
                                                            {mask, &changes.addressing.mask},
                                                            {gateway, &changes.addressing.gateway}};
            for (const auto &[option, field] : fields) {
                if (!parser.isSet(option))
                    continue;
                const auto dotted = unitvalues::ipv4(parser.value(option));
                if (!dotted)
                    return QStringLiteral("--%1 takes an IPv4 address, not '%2'").arg(option, parser.value(option));
                *field = *dotted;
            }
            // All three given: judged now, before anything is sent. Otherwise
            // once the unit's own values are known.
            const Addressing &given = changes.addressing;
            if (!given.address.isEmpty() && !given.mask.isEmpty() && !given.gateway.isEmpty()) {
                const QString problem = addressingcheck::problem(
                    given, given, [](AddressingField field) { return addressingOption(field); });
                if (!problem.isEmpty())
                    return problem;
            }
        }
        const QString name = QStringLiteral("name");
        if (parser.isSet(name)) {
            const QString problem = unitvalues::nameProblem(parser.value(name));
            if (!problem.isEmpty())
                return QStringLiteral("--name: ") + problem;
            changes.name = parser.value(name);
        }
        const QString baud = QStringLiteral("baud"), flow = QStringLiteral("flow"),
                      workMode = QStringLiteral("work-mode");
        if (parser.isSet(baud) && !(changes.baudRate = unitvalues::baudRate(parser.value(baud))))
            return QStringLiteral("--baud takes %1").arg(QLatin1String(unitvalues::kBaudrates));
        if (parser.isSet(flow) && !(changes.flowControl = unitvalues::flowControl(parser.value(flow))))
            return QStringLiteral("--flow takes %1").arg(QLatin1String(unitvalues::kFlowControls));
        if (parser.isSet(workMode) && !(changes.workMode = unitvalues::workMode(parser.value(workMode))))
            return QStringLiteral("--work-mode takes %1").arg(QLatin1String(unitvalues::kWorkModes));
        const QString hwid = QStringLiteral("hwid");
        if (parser.isSet(hwid)) {
            if (!unitvalues::isNumber(parser.value(hwid)))
                return QStringLiteral("--hwid takes a number");
            changes.hwid = parser.value(hwid);
        }
        if (changes.isEmpty())
            return QStringLiteral("set needs something to change (--dhcp, --ip, --name, --baud, --hwid, ...)");
        return QString();
    }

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
                return QStringLiteral("set on %1 needs --ip (a board keeps the mask and gateway it reported)")
                    .arg(family.displayName());
        } else if (given.address.isEmpty() || given.mask.isEmpty() || given.gateway.isEmpty()) {
            return QStringLiteral("set on %1 needs --ip, --mask and --gateway (the device reports none of them)")
                .arg(family.displayName());
        }
        return QString();
    }

    UnitChanges changesFor(int, const CliOptions &options, const RunInputs &) const override { return options.changes; }
    std::optional<Command> judgedAs(const UnitChanges &changes) const override { return changesJudgedAs(changes); }
    bool needsRead(const UnitTask &task) const override { return changesNeedRead(task.changes); }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &,
                  const std::shared_ptr<UnitFindings> &findings) const override
    {
        return changesWork(family, task, findings);
    }
};
}

std::unique_ptr<CliCommand> makeSetCommand()
{
    return std::make_unique<SetCommand>();
}
