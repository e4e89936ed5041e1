// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/family_traits.h"

bool FamilyTraits::supports(Command command) const
{
    switch (command) {
    case Command::Restart:
    case Command::FactoryReset:
    case Command::ApplyAddressing:
    case Command::WebPage: return commands.contains(command);
    case Command::ReadSettings:
    case Command::WriteName:
    case Command::SerialPort:
    case Command::WriteCredentials: return unitSettings != nullptr;
    case Command::Hwid:
    case Command::HeadPairing: return headPairing != nullptr;
    }
    return false;
}
