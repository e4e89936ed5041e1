// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>
#include <QStringList>

// What the window's command line asks for. Parsed before any window or
// display exists, so --help and --version work without one.
struct CommandLine
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text; // what to print for Help, Version and Error
    int exitCode = 0;
};

// `arguments` as in argv, the program name first. Qt's own options
// (-platform, -style, ...) are accepted and left to the application object.
CommandLine parseCommandLine(const QStringList &arguments);
