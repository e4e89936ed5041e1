// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/commands/commands.h"

#include <vector>

const QList<const CliCommand *> &allCommands()
{
    // The commands are made once, on the first call, and live for the whole run. `all` below only
    // borrows pointers into `made`, so `made` has to be built first, and its declaration order
    // ensures that.
    static const std::vector<std::unique_ptr<CliCommand>> made = [] {
        std::vector<std::unique_ptr<CliCommand>> commands;
        for (auto make :
             {makeDiscoverCommand, makeShowCommand, makeSetCommand, makeRestartCommand, makeFactoryResetCommand,
              makeCredentialsCommand, makePairCommand, makeUnpairCommand, makeApplyCommand})
            commands.push_back(make());
        return commands;
    }();
    // The list keeps the order of the makers above and never changes after the first call, so
    // callers may hold the reference.
    static const QList<const CliCommand *> all = [] {
        QList<const CliCommand *> list;
        for (const auto &command : made)
            list << command.get();
        return list;
    }();
    return all;
}

const CliCommand *findCommand(const QString &name)
{
    // This is a linear, case-sensitive search by exact name. The first match wins, and null is
    // returned when nothing matches.
    for (const CliCommand *command : allCommands()) {
        if (command->name() == name)
            return command;
    }
    return nullptr;
}
