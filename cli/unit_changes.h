// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include <optional>

#include "cli/message.h"
#include "core/devices/addressing.h"
#include "core/devices/serial_settings.h"

// What one unit is asked to take, from `set` options or a plan row. Every
// field left out keeps what the unit holds.
struct UnitChanges
{
    // Mode None: the addressing stays. Static with an empty field keeps
    // that field as the unit holds it.
    Addressing addressing;
    std::optional<QString> name;
    std::optional<BaudRate> baudRate;
    std::optional<FlowControl> flowControl;
    std::optional<WorkMode> workMode;
    // A work-mode digit no mode has (5 to 9), as a backup of the unit holds
    // it: never written, only matched with what the unit reports.
    std::optional<int> heldWorkModeDigit;
    std::optional<QString> hwid;

    bool changesSerialPort() const { return baudRate || flowControl || workMode || heldWorkModeDigit; }
    bool isEmpty() const { return addressing.mode == Addressing::Mode::None && !name && !changesSerialPort() && !hwid; }
};

// The values as a user writes them; each gives nothing for a text it does
// not take, and the caller says what was wrong.
namespace unitvalues {

// "9600" and "115200" only.
std::optional<BaudRate> baudRate(const QString &text);
// "none", "hardware", "rs485", in any case.
std::optional<FlowControl> flowControl(const QString &text);
// A work mode a unit can be given: by its number, 0 to 4; by its name
// ("UDP Server", in any case); or as show's table prints it, "2 (UDP Server)".
std::optional<WorkMode> workMode(const QString &text);
// "yes"/"no", "true"/"false", "1"/"0", in any case.
std::optional<bool> yesNo(const QString &text);
// Dotted IPv4 text as it is sent, without leading zeros.
std::optional<QString> ipv4(const QString &text);
// Why a unit name cannot be written; empty when it can.
Message nameProblem(const QString &name);
// Digits only.
bool isNumber(const QString &text);

// A flow control as it is written here: "none", "hardware", "rs485".
QString flowControlName(FlowControl flow);

inline constexpr const char *kBaudrates = "9600 or 115200";
inline constexpr const char *kFlowControls = "none, hardware or rs485";
inline constexpr const char *kWorkModes = "0 to 4, or its name";

} // namespace unitvalues
