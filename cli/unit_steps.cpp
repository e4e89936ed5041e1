// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_steps.h"

#include "cli/addressing_check.h"
#include "frontend/failure_text.h"

namespace {
output::Fields plannedWrites(const UnitChanges &changes, const Addressing &addressing,
                             const std::optional<SerialSettings> &serial)
{
    output::Fields writes;
    if (addressing.mode != Addressing::Mode::None)
        writes.append({QStringLiteral("dhcp"), addressing.mode == Addressing::Mode::Dhcp});
    const std::pair<const char *, QString> fields[] = {
        {"ip", addressing.address}, {"mask", addressing.mask}, {"gateway", addressing.gateway}};
    for (const auto &[key, value] : fields) {
        if (!value.isEmpty())
            writes.append({QString::fromLatin1(key), value});
    }
    if (changes.name)
        writes.append({QStringLiteral("name"), *changes.name});
    if (serial) {
        writes.append({QStringLiteral("baud"), serialport::bitsPerSecond(serial->baudRate)});
        writes.append({QStringLiteral("flow"), unitvalues::flowControlName(serial->flowControl)});
        writes.append({QStringLiteral("work_mode"), serialport::code(serial->workMode)});
    }
    return writes;
}

Operation *giveCommand(DeviceFamily &family, CliCommand command, const DeviceRecord &unit,
                       const std::optional<Credentials> &newPair)
{
    switch (command) {
    case CliCommand::Restart: return family.restart(unit);
    case CliCommand::FactoryReset: return family.factoryReset(unit);
    case CliCommand::Credentials: return newPair ? family.writeCredentials(unit, *newPair) : nullptr;
    default: return nullptr;
    }
}

bool needsRead(DeviceFamily &family, const UnitTask &task)
{
    if (!family.supports(Command::ReadSettings))
        return false;
    if (task.command == CliCommand::Show || task.dryRun)
        return true;
    const UnitChanges &changes = task.changes;
    const Addressing &addressing = changes.addressing;
    // A static addressing is judged with the unit's own values in the
    // fields left out, so those are read first.
    const bool keepsAddressField = addressing.mode == Addressing::Mode::Static
        && (addressing.address.isEmpty() || addressing.mask.isEmpty() || addressing.gateway.isEmpty());
    return keepsAddressField
        || (changes.changesSerialPort() && !(changes.baudRate && changes.flowControl && changes.workMode));
}
}

Failure mergedSerial(const UnitChanges &changes, const std::optional<hexproto::UnitSettings> &held,
                     SerialSettings *merged)
{
    const int heldWorkMode = held ? held->workModeDigit : 0;
    const std::optional<WorkMode> workMode = changes.workMode ? changes.workMode : serialport::workModeOfCode(heldWorkMode);
    if (!workMode) {
        Failure failure = Failure::of(FailureCode::NoWorkMode);
        failure.detail = QStringLiteral("the unit's work mode %1 is not one the program writes; give one").arg(heldWorkMode);
        return failure;
    }
    merged->baudRate = changes.baudRate.value_or(held ? held->baudRate : BaudRate::Bps9600);
    merged->flowControl = changes.flowControl.value_or(held ? held->flowControl : FlowControl::None);
    merged->workMode = *workMode;
    return Failure{};
}

QString describe(const Failure &failure)
{
    const QString text = failureText(failure);
    QString more = failureDetails(failure);
    if (more.isEmpty())
        more = failure.detail;
    return more.isEmpty() ? text : text + QStringLiteral(": ") + more;
}

UnitJob *unitPreparation(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                         const std::shared_ptr<UnitFindings> &findings)
{
    auto *job = new UnitJob;
    DeviceFamily *devices = &family;
    const DeviceRecord unit = task.unit;
    auto keepSettings = [findings](const Operation &operation) {
        if (operation.settings())
            findings->settings = operation.settings();
        return Failure{};
    };

    if (inputs.login) {
        const Credentials pair = *inputs.login;
        job->add([devices, unit, pair](Failure *) { return devices->logIn(unit, pair); }, keepSettings);
    } else if (needsRead(family, task)) {
        job->add([devices, unit](Failure *) { return devices->readSettings(unit); }, keepSettings);
    }
    return job;
}

Addressing addressingToWrite(const UnitTask &task, const UnitFindings &findings)
{
    return addressingcheck::filled(task.changes.addressing, task.unit, findings.settings);
}

UnitJob *unitWork(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                  const std::shared_ptr<UnitFindings> &findings)
{
    auto *job = new UnitJob;
    DeviceFamily *devices = &family;
    const DeviceRecord unit = task.unit;

    switch (task.command) {
    case CliCommand::Show:
        return job;
    case CliCommand::Restart:
    case CliCommand::FactoryReset:
    case CliCommand::Credentials: {
        const CliCommand command = task.command;
        const std::optional<Credentials> newPair = inputs.newPair;
        job->add([devices, command, unit, newPair](Failure *) { return giveCommand(*devices, command, unit, newPair); });
        return job;
    }
    default:
        break;
    }

    // set, apply
    const UnitChanges changes = task.changes;
    if (task.dryRun) {
        job->add([findings, changes, task](Failure *failure) -> Operation * {
            const Addressing addressing = addressingToWrite(task, *findings);
            std::optional<SerialSettings> serial;
            if (changes.changesSerialPort()) {
                serial.emplace();
                *failure = mergedSerial(changes, findings->settings, &*serial);
            }
            findings->writes = plannedWrites(changes, addressing, serial);
            return nullptr;
        });
        return job;
    }
    if (changes.name) {
        const QString name = *changes.name;
        job->add([devices, unit, name](Failure *) { return devices->writeName(unit, name); });
    }
    if (changes.changesSerialPort()) {
        job->add([devices, unit, changes, findings](Failure *failure) -> Operation * {
            SerialSettings serial;
            *failure = mergedSerial(changes, findings->settings, &serial);
            return failure->failed() ? nullptr : devices->saveSerial(unit, serial);
        });
    }
    if (changes.hwid) {
        const QString hwid = *changes.hwid;
        job->add([devices, unit, hwid](Failure *) { return devices->applyHwid(unit, hwid); });
    }
    if (changes.addressing.mode != Addressing::Mode::None) {
        // As it was judged: the fields left out as the unit held them.
        job->add([devices, task, findings](Failure *) {
            return devices->applyAddressing(task.unit, addressingToWrite(task, *findings));
        });
    }
    return job;
}
