// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_steps.h"

#include "cli/addressing_check.h"
#include "cli/login_attempts.h"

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
}

std::optional<Command> changesJudgedAs(const UnitChanges &changes)
{
    if (changes.addressing.mode != Addressing::Mode::None)
        return Command::ApplyAddressing;
    if (changes.hwid)
        return Command::Hwid;
    return std::nullopt;
}

bool changesNeedRead(const UnitChanges &changes)
{
    const Addressing &addressing = changes.addressing;
    // A static addressing is judged with the unit's own values in the
    // fields left out, so those are read first.
    const bool keepsAddressField = addressing.mode == Addressing::Mode::Static
        && (addressing.address.isEmpty() || addressing.mask.isEmpty() || addressing.gateway.isEmpty());
    return keepsAddressField
        || (changes.changesSerialPort() && !(changes.baudRate && changes.flowControl && changes.workMode));
}

MergedSerial mergedSerial(const UnitChanges &changes, const std::optional<hexproto::UnitSettings> &held)
{
    const int heldWorkMode = held ? held->workModeDigit : 0;
    const std::optional<WorkMode> workMode = changes.workMode ? changes.workMode : serialport::workModeOfCode(heldWorkMode);
    if (!workMode) {
        Failure failure = Failure::of(FailureCode::NoWorkMode);
        failure.detail = QStringLiteral("the unit's work mode %1 is not one the program writes; give one").arg(heldWorkMode);
        return MergedSerial{std::nullopt, failure};
    }
    SerialSettings merged;
    merged.baudRate = changes.baudRate.value_or(held ? held->baudRate : BaudRate::Bps9600);
    merged.flowControl = changes.flowControl.value_or(held ? held->flowControl : FlowControl::None);
    merged.workMode = *workMode;
    return MergedSerial{merged, Failure{}};
}

UnitJob *unitPreparation(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                         const std::shared_ptr<UnitFindings> &findings, bool read)
{
    auto *job = new UnitJob;
    const DeviceRecord unit = task.unit;
    UnitSettingsCapability *units = family.unitSettings();
    // Only a read carries settings: its check is given no other operation.
    auto keepSettings = [findings](const Operation &operation) {
        const auto &read = static_cast<const SettingsRead &>(operation);
        if (read.settings())
            findings->settings = read.settings();
        return Failure{};
    };

    const QList<Credentials> pairs = loginPairs(inputs, unit.mac);
    if (!pairs.isEmpty() && units) {
        job->add([units, unit, pairs, job] { return StartedWork{logInWithFirstAccepted(*units, unit, pairs, job), Failure{}}; },
                 keepSettings);
    } else if (read && units) {
        job->add([units, unit] { return StartedWork{units->readSettings(unit), Failure{}}; }, keepSettings);
    }
    return job;
}

UnitJob *singleCommand(std::function<Operation *()> give)
{
    auto *job = new UnitJob;
    job->add([give] { return StartedWork{give(), Failure{}}; });
    return job;
}

Addressing addressingToWrite(const UnitTask &task, const UnitFindings &findings)
{
    return addressingcheck::filled(task.changes.addressing, task.unit, findings.settings);
}

UnitJob *changesWork(DeviceFamily &family, const UnitTask &task, const std::shared_ptr<UnitFindings> &findings)
{
    auto *job = new UnitJob;
    DeviceFamily *devices = &family;
    const DeviceRecord unit = task.unit;
    const UnitChanges changes = task.changes;
    if (task.dryRun) {
        job->add([findings, changes, task] {
            const Addressing addressing = addressingToWrite(task, *findings);
            std::optional<SerialSettings> serial;
            Failure failure;
            if (changes.changesSerialPort()) {
                const MergedSerial merged = mergedSerial(changes, findings->settings);
                serial = merged.settings.value_or(SerialSettings{});
                failure = merged.failure;
            }
            findings->writes = plannedWrites(changes, addressing, serial);
            return StartedWork{nullptr, failure};
        });
        return job;
    }
    if (changes.name) {
        const QString name = *changes.name;
        job->add([devices, unit, name] {
            return StartedWork{devices->unitSettings()->writeName(unit, name), Failure{}};
        });
    }
    if (changes.changesSerialPort()) {
        job->add([devices, unit, changes, findings] {
            const MergedSerial merged = mergedSerial(changes, findings->settings);
            if (!merged.settings)
                return StartedWork{nullptr, merged.failure};
            return StartedWork{devices->unitSettings()->saveSerial(unit, *merged.settings), Failure{}};
        });
    }
    if (changes.hwid) {
        const QString hwid = *changes.hwid;
        job->add([devices, unit, hwid] {
            return StartedWork{devices->headPairing()->applyHwid(unit, hwid), Failure{}};
        });
    }
    if (changes.addressing.mode != Addressing::Mode::None) {
        // As it was judged: the fields left out as the unit held them.
        job->add([devices, task, findings] {
            return StartedWork{devices->applyAddressing(task.unit, addressingToWrite(task, *findings)), Failure{}};
        });
    }
    return job;
}
