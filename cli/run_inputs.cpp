// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/run_inputs.h"

#include <QFile>

#include "frontend/failure_text.h"

namespace {
// The rules a pair meets before it goes near a unit, as the window's
// dialogs apply them.
QString pairProblem(const Credentials &pair)
{
    const FailureCode rule = checkCredentials(pair);
    return rule == FailureCode::None ? QString() : failureText(Failure::of(rule));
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
        const SecretResult password = obtainSecret(source, environment, prompt);
        if (!password.secret) {
            result.error = password.error;
            return result;
        }
        inputs.login = Credentials{options.user, *password.secret};
        const QString problem = pairProblem(*inputs.login);
        if (!problem.isEmpty()) {
            result.error = QStringLiteral("--user: ") + problem;
            return result;
        }
    }

    if (options.command == CliCommand::Credentials) {
        SecretSource source;
        source.file = options.newPasswordFile;
        source.fileOption = QStringLiteral("--new-password-file");
        source.variable = QLatin1String(kNewPasswordVariable);
        source.prompt = QStringLiteral("New password for %1: ").arg(options.newUser);
        source.confirmation = QStringLiteral("The new password again: ");
        source.what = QStringLiteral("new password");
        const SecretResult password = obtainSecret(source, environment, prompt);
        if (!password.secret) {
            result.error = password.error;
            return result;
        }
        inputs.newPair = Credentials{options.newUser, *password.secret};
        const QString problem = pairProblem(*inputs.newPair);
        if (!problem.isEmpty()) {
            result.error = QStringLiteral("new credentials: ") + problem;
            return result;
        }
    }

    if (options.command == CliCommand::Apply) {
        QFile file(options.planPath);
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("cannot read the plan %1: %2").arg(options.planPath, file.errorString());
            return result;
        }
        const PlanResult plan = parsePlan(file.readAll());
        if (!plan.ok()) {
            result.error = options.planPath + QStringLiteral(": ") + plan.error;
            return result;
        }
        inputs.plan = plan.plan;
    }
    return result;
}
