// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

// The factory credential both programs first try a unit with is a setting
// of the user's environment; the device layer is only handed the result.
inline constexpr const char *kDefaultCredentialVariable = "NIVO_DARURA_DEFAULT_CREDENTIAL";

struct FactoryCredentialSetting
{
    QString credential; // never logged or shown
    QString warning;    // one line for the user when the setting was ignored
};

// What `configured` (the variable's value) gives.
FactoryCredentialSetting factoryCredentialSetting(const QString &configured);
// The same for the variable as the process has it.
FactoryCredentialSetting factoryCredentialFromEnvironment();
