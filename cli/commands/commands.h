// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QString>

#include <memory>

#include "cli/cli_command.h"

// Every command of the command line, in the order the help lists them;
// each is made in its own file here.
const QList<const CliCommand *> &allCommands();
// The command of that name, or null.
const CliCommand *findCommand(const QString &name);

std::unique_ptr<CliCommand> makeDiscoverCommand();
std::unique_ptr<CliCommand> makeShowCommand();
std::unique_ptr<CliCommand> makeSetCommand();
std::unique_ptr<CliCommand> makeRestartCommand();
std::unique_ptr<CliCommand> makeFactoryResetCommand();
std::unique_ptr<CliCommand> makeCredentialsCommand();
std::unique_ptr<CliCommand> makePairCommand();
std::unique_ptr<CliCommand> makeUnpairCommand();
std::unique_ptr<CliCommand> makeApplyCommand();
