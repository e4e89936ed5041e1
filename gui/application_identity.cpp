// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/application_identity.h"

#include <QGuiApplication>

#include "core/version.h"

void setApplicationIdentity()
{
    QGuiApplication::setApplicationName(QStringLiteral(DARURA_EXECUTABLE));
    QGuiApplication::setApplicationVersion(QStringLiteral(DARURA_VERSION));
    // The desktop entry's name, which is also the AppStream id.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.nivo_darura.NivoDarura"));
}
