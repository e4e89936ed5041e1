// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/run_inputs.h"

#include <QCoreApplication>

#include "cli/cli_command.h"
#include "frontend/failure_text.h"

namespace {
struct Inputs
{
    Q_DECLARE_TR_FUNCTIONS(RunInputs)
};
}

// The password is obtained before any check, and a source that yields none returns its own error
// unchanged, without the label.
ReadPair readPair(const QString &user, const SecretSource &source, const QString &label,
                  const QProcessEnvironment &environment, const TerminalPrompt &prompt)
{
    const SecretResult password = obtainSecret(source, environment, prompt);
    if (!password.secret)
        return ReadPair{std::nullopt, password.error};
    const Credentials pair{user, *password.secret};
    // A pair that breaks the credential rules gives an error of the form "--user: <failure text>";
    // only the label and the rule's text appear, never the password.
    const FailureCode rule = checkCredentials(pair);
    if (rule != FailureCode::None)
        return ReadPair{std::nullopt, Inputs::tr("%1: %2").arg(label, failureText(Failure::of(rule)))};
    return ReadPair{pair, QString()};
}

QList<Credentials> loginPairs(const RunInputs &inputs, const QByteArray &mac)
{
    // A --user pair wins: when --credentials is also given, its file is never consulted for this
    // unit.
    if (inputs.login)
        return {*inputs.login};
    if (inputs.pairs)
        return inputs.pairs->pairsFor(mac, inputs.factory);
    return {};
}

GatheredInputs gatherInputs(const CliOptions &options, const QString &factoryCredential,
                            const QProcessEnvironment &environment, const TerminalPrompt &prompt)
{
    GatheredInputs result;
    RunInputs &inputs = result.inputs;
    // The factory pair uses the same string as both user and password.
    inputs.factory = Credentials{factoryCredential, factoryCredential};

    if (options.hasUser) {
        SecretSource source;
        source.file = options.passwordFile;
        source.fileOption = QStringLiteral("--password-file");
        source.variable = QLatin1String(kPasswordVariable);
        source.prompt = Inputs::tr("Password for %1: ").arg(options.user);
        source.what = Inputs::tr("password for --user");
        const ReadPair login = readPair(options.user, source, QStringLiteral("--user"), environment, prompt);
        inputs.login = login.pair;
        result.error = login.error;
        // A failed --user stops the gathering here, so a bad credentials file or command input is
        // not reported until this one is fixed.
        if (!inputs.login)
            return result;
    }
    if (!options.credentialsFile.isEmpty()) {
        const ReadCredentialsFile read = readCredentialsFile(options.credentialsFile);
        inputs.pairs = read.file;
        result.error = read.error;
        if (!inputs.pairs)
            return result;
    }
    // What the command itself reads: a new password, a plan.
    if (options.command)
        result.error = options.command->gather(options, environment, prompt, inputs);
    return result;
}
