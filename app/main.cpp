// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include <QApplication>

#include <cstdio>

#include "app/command_line.h"
#include "core/hex/credentials.h"
#include "core/net/udp_network.h"
#include "core/version.h"
#include "frontend/arguments.h"
#include "gui/application_identity.h"
#include "gui/nivo_darura.h"

int main(int argc, char *argv[])
{
    // The setting is checked once, first, so that a bad value is reported
    // however the program is started.
    QString warning;
    const QString factoryCredential = factoryCredentialFromEnvironment(&warning);
    if (!warning.isEmpty())
        std::fprintf(stderr, "%s: %s\n", DARURA_EXECUTABLE, qPrintable(warning));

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
    NIVO_Darura window(network, factoryCredential);
    window.show();
    return app.exec();
}
