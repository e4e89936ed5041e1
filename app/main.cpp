// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include <QApplication>

#include <cstdio>

#include "app/command_line.h"
#include "core/net/udp_network.h"
#include "core/version.h"
#include "frontend/arguments.h"
#include "frontend/factory_credential.h"
#include "frontend/translations.h"
#include "gui/application_identity.h"
#include "gui/font_warm_up.h"
#include "gui/nivo_darura.h"

namespace {
// The factory-credential setting is checked at every start, so that a bad
// value is reported however the program is started.
FactoryCredentialSetting checkedFactoryCredential()
{
    const FactoryCredentialSetting factory = factoryCredentialFromEnvironment();
    if (!factory.warning.isEmpty())
        std::fprintf(stderr, "%s: %s\n", DARURA_EXECUTABLE, factory.warning.toLocal8Bit().constData());
    return factory;
}
}

int main(int argc, char *argv[])
{
    // Help, version and a bad argument are answered without a display, in
    // the desktop's language.
    if (parseCommandLine(argumentList(argc, argv)).action != CommandLine::Action::Run) {
        QCoreApplication core(argc, argv);
        installTranslations(core);
        checkedFactoryCredential();
        const CommandLine commandLine = parseCommandLine(argumentList(argc, argv));
        std::FILE *out = commandLine.action == CommandLine::Action::Error ? stderr : stdout;
        std::fputs(commandLine.text.toLocal8Bit().constData(), out);
        return commandLine.exitCode;
    }

    FontWarmUp fonts;
    QApplication app(argc, argv);
    installTranslations(app);
    const FactoryCredentialSetting factory = checkedFactoryCredential();
    setApplicationIdentity();

    fonts.wait();
    UdpNetwork network;
    NIVO_Darura window(network, factory.credential);
    window.show();
    return app.exec();
}
