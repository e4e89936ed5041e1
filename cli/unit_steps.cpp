// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/unit_steps.h"

#include "cli/addressing_check.h"
#include "cli/login_attempts.h"
#include "core/hex/discovery_reply.h"

std::optional<Command> changesJudgedAs(const UnitChanges &changes)
{
    // The addressing is checked ahead of the hardware id. A name or a serial port change alone is
    // judged by no command.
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
    // The serial port is read unless baud, flow and work mode are all given. A row with only a
    // baud, or only a held work-mode digit, needs the read.
    return keepsAddressField
        || (changes.changesSerialPort() && !(changes.baudRate && changes.flowControl && changes.workMode));
}

MergedSerial mergedSerial(const UnitChanges &changes, const std::optional<hexproto::UnitSettings> &held)
{
    // With no read the held digit is 0, so a missing work mode is looked up as code 0.
    const int heldWorkMode = held ? held->workModeDigit : 0;
    const std::optional<WorkMode> workMode
        = changes.workMode ? changes.workMode : serialport::workModeOfCode(heldWorkMode);
    // Neither a given mode nor one the program writes for the held digit leaves nothing to save.
    if (!workMode) {
        Failure failure = Failure::of(FailureCode::NoWorkMode);
        const Message detail = Message::translated("UnitSteps",
                                                   QT_TRANSLATE_NOOP("UnitSteps",
                                                                     "the unit's work mode %1 is not one the "
                                                                     "program writes; give one"))
                                   .arg(heldWorkMode);
        failure.detail = detail.english;
        return MergedSerial{std::nullopt, failure, Message::of(failure, detail)};
    }
    SerialSettings merged;
    // The defaults of 9600 and no flow control apply only when the unit was not read.
    merged.baudRate = changes.baudRate.value_or(held ? held->baudRate : BaudRate::Bps9600);
    merged.flowControl = changes.flowControl.value_or(held ? held->flowControl : FlowControl::None);
    merged.workMode = *workMode;
    return MergedSerial{merged, Failure{}, Message()};
}

UnitJob *unitPreparation(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                         const std::shared_ptr<UnitFindings> &findings, bool read)
{
    // The job has no parent; the caller takes it.
    auto *job = new UnitJob;
    const DeviceRecord unit = task.unit;
    UnitSettingsCapability *units = family.unitSettings();
    // Only a read carries settings: its check is given no other operation.
    auto keepSettings = [findings](const Operation &operation) {
        const auto &settingsRead = static_cast<const SettingsRead &>(operation);
        if (settingsRead.settings())
            findings->settings = settingsRead.settings();
        return Failure{};
    };

    // With credentials for this MAC, the login takes the place of the read and its settings are
    // kept. Without the unit-settings capability the job has no steps and succeeds at once.
    const QList<Credentials> pairs = loginPairs(inputs, unit.mac);
    if (!pairs.isEmpty() && units) {
        job->add(
            [units, unit, pairs, job] {
                return StartedWork{logInWithFirstAccepted(*units, unit, pairs, job), Failure{}};
            },
            keepSettings);
    } else if (read && units) {
        job->add([units, unit] { return StartedWork{units->readSettings(unit), Failure{}}; }, keepSettings);
    }
    return job;
}

UnitJob *singleCommand(std::function<Operation *()> give)
{
    auto *job = new UnitJob;
    // `give` is called only when the step runs, not when the job is built.
    job->add([give] { return StartedWork{give(), Failure{}}; });
    return job;
}

Addressing addressingToWrite(const UnitTask &task, const UnitFindings &findings)
{
    return addressingcheck::filled(task.changes.addressing, task.unit, findings.settings);
}

Composed composeChanges(const UnitTask &task, const UnitFindings &findings)
{
    Composed composed;
    const UnitChanges &given = task.changes;
    const std::optional<hexproto::UnitSettings> &held = findings.settings;
    // Records a setting only when its two values differ, and says whether it did. Since a
    // QJsonValue is compared by type as well, a null `from` differs from any given value.
    auto differs = [&composed](const char *key, const QJsonValue &from, const QJsonValue &to) {
        if (from == to)
            return false;
        composed.changes.append({QString::fromLatin1(key), from, to});
        return true;
    };

    // The addressing, as a whole: a unit moves once it took it.
    if (given.addressing.mode != Addressing::Mode::None) {
        // The read's ip mode flag "00" is taken as DHCP.
        const bool heldDhcp = held && held->network.ipModeFlag == QLatin1String("00");
        const bool toDhcp = given.addressing.mode == Addressing::Mode::Dhcp;
        const Addressing target = addressingToWrite(task, findings);
        // Without a read the `from` is null, so the dhcp setting is always recorded as a change.
        bool change = differs("dhcp", !held ? QJsonValue() : QJsonValue(heldDhcp), toDhcp);
        if (!toDhcp && held) {
            // On DHCP what the unit holds is its lease.
            change = differs("ip", held->network.address, target.address) || change;
            change = differs("mask", held->network.subnetMask, target.mask) || change;
            change = differs("gateway", held->network.gateway, target.gateway) || change;
        }
        if (change)
            composed.write.addressing = given.addressing;
    }

    // The name as the unit's discovery gave it: the record has no field
    // the protocol defines for it.
    if (given.name && differs("name", hexproto::decodeNameField(task.unit.nameField), *given.name))
        composed.write.name = given.name;

    if (given.changesSerialPort()) {
        const int heldDigit = held ? held->workModeDigit : 0;
        // A work-mode digit the program cannot write must match the unit's own. Otherwise the row
        // does not fit this unit and nothing is composed.
        if (given.heldWorkModeDigit && *given.heldWorkModeDigit != heldDigit) {
            composed.failure = Failure::of(FailureCode::NoWorkMode);
            const Message detail = Message::translated("UnitSteps",
                                                       QT_TRANSLATE_NOOP("UnitSteps",
                                                                         "work mode %1 is not one the program "
                                                                         "writes (the unit reports %2)"))
                                       .arg(*given.heldWorkModeDigit)
                                       .arg(heldDigit);
            composed.failure.detail = detail.english;
            composed.why = Message::of(composed.failure, detail);
            return composed;
        }
        // Without a read the held baud is 0 and the flow empty, so every given value counts as a
        // change.
        const int heldBaud = held ? serialport::bitsPerSecond(held->baudRate) : 0;
        const QString heldFlow = held ? unitvalues::flowControlName(held->flowControl) : QString();
        const int baud = given.baudRate ? serialport::bitsPerSecond(*given.baudRate) : heldBaud;
        const QString flow = given.flowControl ? unitvalues::flowControlName(*given.flowControl) : heldFlow;
        // Work modes are compared as their digits, the same form the held value has.
        const int workMode = given.workMode ? serialport::code(*given.workMode) : heldDigit;
        bool change = differs("baud", heldBaud, baud);
        change = differs("flow", heldFlow, flow) || change;
        change = differs("work_mode", heldDigit, workMode) || change;
        if (change) {
            UnitChanges serial = given;
            serial.heldWorkModeDigit.reset();
            // A row that changes only the baud, on a unit reporting a digit no mode has, fails
            // here: the merge has no work mode to write.
            const MergedSerial merged = mergedSerial(serial, held);
            if (!merged.settings) {
                composed.failure = merged.failure;
                composed.why = merged.why;
                return composed;
            }
            // All three are written together, since a serial save takes the whole set.
            composed.write.baudRate = merged.settings->baudRate;
            composed.write.flowControl = merged.settings->flowControl;
            composed.write.workMode = merged.settings->workMode;
        }
    }
    // The hardware id is passed on without comparing it to anything.
    composed.write.hwid = given.hwid;
    return composed;
}

UnitJob *changesWork(DeviceFamily &family, const UnitTask &task, const std::shared_ptr<UnitFindings> &findings)
{
    auto *job = new UnitJob;
    DeviceFamily *devices = &family;
    const DeviceRecord unit = task.unit;
    const UnitChanges changes = task.changes;
    // Composed once every unit was read: only what differs is written.
    auto now = [findings, changes] { return findings->composed.value_or(changes); };
    // A dry run stops at what was composed.
    if (task.dryRun)
        return job;
    // Steps are added from the raw changes. Each one checks the composed changes when it runs and
    // gives an empty StartedWork to skip, which `next` passes over.
    if (changes.name) {
        job->add([devices, unit, now] {
            const std::optional<QString> name = now().name;
            return name ? StartedWork{devices->unitSettings()->writeName(unit, *name), Failure{}} : StartedWork{};
        });
    }
    if (changes.changesSerialPort()) {
        job->add([devices, unit, now, findings] {
            const UnitChanges current = now();
            if (!current.changesSerialPort())
                return StartedWork{};
            const MergedSerial merged = mergedSerial(current, findings->settings);
            if (!merged.settings) {
                // Stored so the caller reports these words rather than the failure's generic text.
                findings->why = merged.why;
                return StartedWork{nullptr, merged.failure};
            }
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
        job->add([devices, task, findings, now] {
            UnitTask composed = task;
            composed.changes = now();
            if (composed.changes.addressing.mode == Addressing::Mode::None)
                return StartedWork{};
            // Runs last, since the unit may answer at another address once it takes the
            // addressing.
            return StartedWork{devices->applyAddressing(task.unit, addressingToWrite(composed, *findings)), Failure{}};
        });
    }
    return job;
}
