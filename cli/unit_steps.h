// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "cli/output.h"
#include "cli/run_inputs.h"
#include "cli/unit_changes.h"
#include "cli/unit_job.h"
#include "core/devices/capabilities.h"
#include "core/devices/device_family.h"

// The steps the commands on units share.

// What a unit's job learnt on the way.
struct UnitFindings
{
    std::optional<hexproto::UnitSettings> settings; // from a read or a login
    // apply: only what differs from the read, once composed
    std::optional<UnitChanges> composed;
    output::Changes changes; // each setting composed: from, to
    QString result;          // as reported: "done", "unchanged", ...
    // The words of a failure whose detail the job composed itself (a work
    // mode it cannot write), in both wordings; empty for any other.
    Message why;
};

// One unit's part of a command.
struct UnitTask
{
    DeviceRecord unit;
    UnitChanges changes; // set, apply
    bool dryRun = false; // apply
};

// A task runs in two parts, so that what the units hold can be judged
// before anything of the run is written. First the login (with --user) or,
// when `read`, a read of the unit's own settings; nothing is changed.
UnitJob *unitPreparation(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                         const std::shared_ptr<UnitFindings> &findings, bool read);

// A job of one command.
UnitJob *singleCommand(std::function<Operation *()> give);

// The work of set and apply: the changes in the order the window gives
// them, the name, the serial port, the hardware id and the addressing
// last, since a unit may move once it took it. Once composed (apply), only
// what was composed is written; a dry run writes nothing.
UnitJob *changesWork(DeviceFamily &family, const UnitTask &task, const std::shared_ptr<UnitFindings> &findings);

// The family's command by which a refusal of the changes is judged: the
// addressing, else the hardware id.
std::optional<Command> changesJudgedAs(const UnitChanges &changes);

// Whether the changes need the unit's own values: a static addressing
// with a field left out, or a serial port not given whole.
bool changesNeedRead(const UnitChanges &changes);

// What of the task's changes differs from what the unit holds (its read,
// and its name as its discovery gave it), with each setting's values
// before and after; a failure when the row cannot be written to this unit
// (a work mode it reports that the program cannot write, and that has to
// be given). Nothing is sent.
struct Composed
{
    UnitChanges write;
    output::Changes changes;
    Failure failure;
    Message why; // the failure's words
};
Composed composeChanges(const UnitTask &task, const UnitFindings &findings);

// The addressing the task writes: what it gives, the rest as the unit
// holds it (its read settings, or the mask and gateway a board listed).
Addressing addressingToWrite(const UnitTask &task, const UnitFindings &findings);

// The serial settings to write: those given, the rest as the unit holds
// them; or why there are none (a unit's work mode the program cannot
// write has to be given).
struct MergedSerial
{
    std::optional<SerialSettings> settings;
    Failure failure;
    Message why; // the failure's words
};
MergedSerial mergedSerial(const UnitChanges &changes, const std::optional<hexproto::UnitSettings> &held);
