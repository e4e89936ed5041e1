// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

#include "cli/cli_options.h"
#include "cli/credentials_file.h"
#include "cli/plan.h"
#include "cli/secrets.h"
#include "core/hex/credentials.h"

// Everything a command needs besides its options, gathered before anything
// is sent: the pairs to log in with and to write, and the plan.
struct RunInputs
{
    Credentials factory;                  // tried without --user
    std::optional<Credentials> login;     // --user and its password
    std::optional<CredentialsFile> pairs; // --credentials
    std::optional<Credentials> newPair;   // credentials
    Plan plan;                            // apply
};

struct GatheredInputs
{
    RunInputs inputs;
    QString error; // a usage error: nothing may be sent
};

inline constexpr const char *kPasswordVariable = "NIVO_DARURA_PASSWORD";
inline constexpr const char *kNewPasswordVariable = "NIVO_DARURA_NEW_PASSWORD";

// The pairs a unit is logged in with, in the order they are tried: the
// --user pair, or the --credentials pairs for the unit; none without
// either (a read then uses the pair the unit last took, or the factory one).
QList<Credentials> loginPairs(const RunInputs &inputs, const QByteArray &mac);

GatheredInputs gatherInputs(const CliOptions &options, const QString &factoryCredential,
                            const QProcessEnvironment &environment, const TerminalPrompt &prompt);

// A pair whose password comes from `source`, checked by the rules the
// window's dialogs apply; or the error, which names `label` and never the
// secret.
struct ReadPair
{
    std::optional<Credentials> pair;
    QString error;
};
ReadPair readPair(const QString &user, const SecretSource &source, const QString &label,
                  const QProcessEnvironment &environment, const TerminalPrompt &prompt);
