// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// credentials: gives a unit a new user name and password. The password
// comes from a file, the environment or the terminal, never an argument.
#include "cli/commands/commands.h"

#include <QCoreApplication>

#include "cli/cli_options.h"
#include "cli/run_inputs.h"
#include "cli/unit_steps.h"

namespace {
class CredentialsCommand : public CliCommand
{
    Q_DECLARE_TR_FUNCTIONS(CredentialsCommand)

public:
    CredentialsCommand()
        : CliCommand({"credentials", 1, 1, QT_TRANSLATE_NOOP("CliCommand", "a unit"),
                      "credentials UNIT --new-user NAME   ",
                      QT_TRANSLATE_NOOP("CliCommand", "new user name and password")})
    {
    }

    QList<QCommandLineOption> ownOptions() const override
    {
        return {QCommandLineOption(QStringLiteral("new-user"), tr("credentials: the new user name."),
                                   QStringLiteral("NAME")),
                QCommandLineOption(QStringLiteral("new-password-file"),
                                   tr("credentials: read the new password from FILE."), QStringLiteral("FILE"))};
    }

    // Both values are stored before anything is judged. Only --new-user is required; with no
    // --new-password-file, gather looks for the password in the environment or on the terminal.
    QString check(const QCommandLineParser &parser, CliOptions &options) const override
    {
        options.newUser = parser.value(QStringLiteral("new-user"));
        options.newPasswordFile = parser.value(QStringLiteral("new-password-file"));
        if (options.newUser.isEmpty())
            return tr("credentials needs --new-user NAME");
        return QString();
    }

    QString gather(const CliOptions &options, const QProcessEnvironment &environment, const TerminalPrompt &prompt,
                   RunInputs &inputs) const override
    {
        // SecretSource lists every place readPair may take the password from: the file given by
        // --new-password-file, the variable named by kNewPasswordVariable, or a terminal prompt
        // followed by a confirmation prompt; `what` names the secret in its messages.
        SecretSource source;
        source.file = options.newPasswordFile;
        source.fileOption = QStringLiteral("--new-password-file");
        source.variable = QLatin1String(kNewPasswordVariable);
        source.prompt = tr("New password for %1: ").arg(options.newUser);
        source.confirmation = tr("The new password again: ");
        source.what = tr("new password");
        // inputs.newPair is set whatever readPair reports, and the error it gives back is returned
        // as this step's result.
        const ReadPair pair = readPair(options.newUser, source, tr("new credentials"), environment, prompt);
        inputs.newPair = pair.pair;
        return pair.error;
    }

    QList<Need> needs(const CliOptions &, const RunInputs &) const override
    {
        // This is the one capability the command asks of a family: writing credentials.
        return {{Command::WriteCredentials, QStringLiteral("credentials")}};
    }

    UnitJob *work(DeviceFamily &family, const UnitTask &task, const RunInputs &inputs,
                  const std::shared_ptr<UnitFindings> &) const override
    {
        // The operation is made later, after work returns, so the lambda holds copies of the unit
        // and the pair and only a pointer to the family; the family must outlive the job.
        DeviceFamily *devices = &family;
        const DeviceRecord unit = task.unit;
        const std::optional<Credentials> newPair = inputs.newPair;
        return singleCommand([devices, unit, newPair]() -> Operation * {
            UnitSettingsCapability *units = devices->unitSettings();
            // It yields no operation when no new pair was gathered or the family gives no
            // unit-settings capability.
            return newPair && units ? units->writeCredentials(unit, *newPair) : nullptr;
        });
    }
};
}

std::unique_ptr<CliCommand> makeCredentialsCommand()
{
    return std::make_unique<CredentialsCommand>();
}
