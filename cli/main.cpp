// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// nivo-darura-cli: the window's commands for scripts and fleets.
#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>

#include "cli/cli_options.h"
#include "cli/run_inputs.h"
#include "cli/runner.h"
#include "core/net/udp_network.h"
#include "frontend/arguments.h"
#include "frontend/factory_credential.h"
#include "frontend/translations.h"

namespace {
void printTo(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}
}

int main(int argc, char *argv[])
{
    // The application object first, for the desktop's language; nothing
    // here needs a network until the runner starts.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nivo-darura-cli"));
    installTranslations(app);

    const ParsedCommandLine commandLine = parseCliArguments(argumentList(argc, argv));
    if (commandLine.action != ParsedCommandLine::Action::Run) {
        printTo(commandLine.action == ParsedCommandLine::Action::Error ? stderr : stdout, commandLine.text);
        return commandLine.exitCode;
    }

    const FactoryCredentialSetting factory = factoryCredentialFromEnvironment();
    if (!factory.warning.isEmpty())
        printTo(stderr, QStringLiteral("nivo-darura-cli: %1\n").arg(factory.warning));

    // Passwords and the plan are read before anything is sent.
    const GatheredInputs gathered = gatherInputs(commandLine.options, factory.credential,
                                                 QProcessEnvironment::systemEnvironment(), promptOnTerminal);
    if (!gathered.error.isEmpty()) {
        printTo(stderr, QStringLiteral("nivo-darura-cli: %1\n").arg(gathered.error));
        return kExitUsage;
    }

    QFile out;
    QFile err;
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    UdpNetwork network;
    Runner runner(commandLine.options, gathered.inputs, network, out, err);
    QObject::connect(&runner, &Runner::finished, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
    runner.start();
    return app.exec();
}
