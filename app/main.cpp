// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include <QApplication>

#include <cstdio>

#include "app/command_line.h"
#include "core/net/udp_network.h"
#include "core/version.h"
#include "frontend/arguments.h"
#include "frontend/factory_credential.h"
#include "gui/application_identity.h"
#include "gui/nivo_darura.h"

int main(int argc, char *argv[])
{
    // The setting is checked once, first, so that a bad value is reported
    // however the program is started.
    const FactoryCredentialSetting factory = factoryCredentialFromEnvironment();
    if (!factory.warning.isEmpty())
        std::fprintf(stderr, "%s: %s\n", DARURA_EXECUTABLE, qPrintable(factory.warning));

    // Answered before any display is needed.
    const CommandLine commandLine = parseCommandLine(argumentList(argc, argv));
    if (commandLine.action != CommandLine::Action::Run) {
        std::FILE *out = commandLine.action == CommandLine::Action::Error ? stderr : stdout;
        std::fputs(commandLine.text.toLocal8Bit().constData(), out);
        return commandLine.exitCode;
    }

    QApplication app(argc, argv);
    setApplicationIdentity();

    UdpNetwork network;
    NIVO_Darura window(network, factory.credential);
    window.show();
    return app.exec();
}
