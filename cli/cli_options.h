// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "cli/unit_changes.h"
#include "core/devices/device_record.h"
#include "core/devices/device_rules.h"
#include "core/devices/family_table.h"

class CliCommand;
enum class OutputFormat { Table, Json, Csv };

// What the command line asks for, checked for everything that can be
// checked without the network. Passwords are never among it: they come
// from the environment, a file or the terminal (see secrets.h).
struct CliOptions
{
    const CliCommand *command = nullptr; // one of allCommands()
    // discover: the families to search; every other command: exactly one.
    QStringList families; // their keys, as the family table has them
    QStringList units;    // the units as typed (pair: main, secondary)
    QString planPath;     // apply
    OutputFormat format = OutputFormat::Table;
    int waitMs = 2000;      // how long a discovery listens
    int portWaitMs = 10000; // how long to wait for a port another run holds
    bool dryRun = false;    // apply
    bool watch = false;     // apply: provision units as they answer
    int watchTimeoutMs = 0; // apply --watch: 0 for no end but the plan's
    bool checkPlan = false; // apply --check
    bool allUnits = false;  // show --all

    // The pair to log in with; without --user the factory one is used.
    bool hasUser = false;
    QString user;
    QString passwordFile;    // empty: NIVO_DARURA_PASSWORD or a prompt
    QString credentialsFile; // pairs by MAC (credentials_file.h); excludes --user
    // credentials
    QString newUser;
    QString newPasswordFile;

    UnitChanges changes; // set
};

struct ParsedCommandLine
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString text;     // Help and Version for stdout, Error for stderr
    int exitCode = 0; // 2 for a usage error
    CliOptions options;
};

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// `arguments` as in argv, the program name first.
ParsedCommandLine parseCliArguments(const QStringList &arguments, const FamilyTable &families = FamilyTable());

// The option of `set` that gives an addressing field ("--mask").
QString addressingOption(AddressingField field);
