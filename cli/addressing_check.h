// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "cli/message.h"
#include "core/devices/addressing.h"
#include "core/devices/device_record.h"
#include "core/devices/device_rules.h"
#include "core/hex/settings_record.h"

// A static addressing is judged as it will be written: what the user gave,
// and for each field left out what the unit holds (its settings record, or
// for a board the mask and gateway its reply listed). A move to another
// subnet with --ip alone would strand the kept gateway, so that is refused
// like a gateway given outside the subnet.
namespace addressingcheck {

// The addressing to write: `given` with its empty fields filled from the
// unit. Fields nothing can fill stay empty.
Addressing filled(const Addressing &given, const DeviceRecord &unit, const std::optional<hexproto::UnitSettings> &held);

// Why `written` cannot work, or empty when it can (or is no static
// addressing). `where` names a field as the user gave it ("--mask", "line
// 3, column 2 (mask)"); a field the user left out is said to be kept.
Message problem(const Addressing &written, const Addressing &given,
                const std::function<Message(AddressingField)> &where);

} // namespace addressingcheck
