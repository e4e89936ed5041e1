// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/run_inputs.h"

#include <QFile>

#include "frontend/failure_text.h"
#include "frontend/safe_text.h"

namespace {
// A pair whose password comes from `source`, checked by the rules the
// window's dialogs apply; the error names `label` and never the secret.
std::optional<Credentials> readPair(const QString &user, const SecretSource &source, const QString &label,
                                    const QProcessEnvironment &environment, const TerminalPrompt &prompt,
                                    QString *error)
{
    const SecretResult password = obtainSecret(source, environment, prompt);
    if (!password.secret) {
        *error = password.error;
        return std::nullopt;
    }
    const Credentials pair{user, *password.secret};
    const FailureCode rule = checkCredentials(pair);
    if (rule != FailureCode::None) {
        *error = label + QStringLiteral(": ") + failureText(Failure::of(rule));
        return std::nullopt;
    }
    return pair;
}
}

GatheredInputs gatherInputs(const CliOptions &options, const QString &factoryCredential,
                            const QProcessEnvironment &environment, const TerminalPrompt &prompt)
{
    GatheredInputs result;
    RunInputs &inputs = result.inputs;
    inputs.factory = Credentials{factoryCredential, factoryCredential};

    if (options.hasUser) {
        SecretSource source;
        source.file = options.passwordFile;
        source.fileOption = QStringLiteral("--password-file");
        source.variable = QLatin1String(kPasswordVariable);
        source.prompt = QStringLiteral("Password for %1: ").arg(options.user);
        source.what = QStringLiteral("password for --user");
        inputs.login = readPair(options.user, source, QStringLiteral("--user"), environment, prompt, &result.error);
        if (!inputs.login)
            return result;
    }

    if (options.command == CliCommand::Credentials) {
        SecretSource source;
        source.file = options.newPasswordFile;
        source.fileOption = QStringLiteral("--new-password-file");
        source.variable = QLatin1String(kNewPasswordVariable);
        source.prompt = QStringLiteral("New password for %1: ").arg(options.newUser);
        source.confirmation = QStringLiteral("The new password again: ");
        source.what = QStringLiteral("new password");
        inputs.newPair =
            readPair(options.newUser, source, QStringLiteral("new credentials"), environment, prompt, &result.error);
        if (!inputs.newPair)
            return result;
    }

    if (options.command == CliCommand::Apply) {
        QFile file(options.planPath);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("cannot read the plan %1: %2").arg(options.planPath, file.errorString());
            return result;
        }
        const PlanResult plan = parsePlan(file.readAll());
        if (!plan.ok()) {
            // The error may quote a cell: shown, never acted on.
            result.error = options.planPath + QStringLiteral(": ") + safetext::printable(plan.error);
            return result;
        }
        inputs.plan = plan.plan;
    }
    return result;
}
