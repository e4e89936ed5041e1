// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <memory>
#include <optional>

#include "cli/cli_options.h"
#include "cli/output.h"
#include "cli/run_inputs.h"
#include "cli/unit_changes.h"
#include "cli/unit_job.h"
#include "core/devices/capabilities.h"
#include "core/devices/device_family.h"

// What a unit's job learnt on the way.
struct UnitFindings
{
    std::optional<hexproto::UnitSettings> settings; // from a read or a login
    output::Fields writes;                          // what a dry run would write
};

// One unit's part of a command.
struct UnitTask
{
    CliCommand command = CliCommand::Restart;
    DeviceRecord unit;
    UnitChanges changes;   // set, apply
    bool dryRun = false;   // apply
};

// A task runs in two parts, so that what the units hold can be judged
// before anything of the run is written. First the login (with --user) or
// a read where the unit's own settings are needed; nothing is changed.
UnitJob *unitPreparation(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                         const std::shared_ptr<UnitFindings> &findings);
// Then the commands, in the order the window gives them: the name, the
// serial port, the hardware id and the addressing last, since a unit may
// move once it took it.
UnitJob *unitWork(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                  const std::shared_ptr<UnitFindings> &findings);

// The addressing the task writes: what it gives, the rest as the unit
// holds it (its read settings, or the mask and gateway a board listed).
Addressing addressingToWrite(const UnitTask &task, const UnitFindings &findings);

// The serial settings to write: those given, the rest as the unit holds
// them. A unit's work mode the program cannot write has to be given.
Failure mergedSerial(const UnitChanges &changes, const std::optional<hexproto::UnitSettings> &held,
                     SerialSettings *merged);

// A failure in words, with what the user can do about it.
QString describe(const Failure &failure);
