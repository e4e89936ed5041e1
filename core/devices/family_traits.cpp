// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/family_traits.h"

#include <QCoreApplication>

// Answers from the traits alone. The four interface commands must appear in `commands`, while each
// capability command follows from whether its accessor pointer is set.
bool FamilyTraits::supports(Command command) const
{
    switch (command) {
    case Command::Restart:
    case Command::FactoryReset:
    case Command::ApplyAddressing:
    case Command::WebPage: return commands.contains(command);
    case Command::ReadSettings:
    case Command::WriteName:
    case Command::SerialPort:
    case Command::WriteCredentials: return unitSettings != nullptr;
    case Command::Hwid:
    case Command::HeadPairing: return headPairing != nullptr;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

namespace {
QString shown(const QString &source)
{
    // Looks up the English source in the "DeviceFamily" context; when no translation is loaded, Qt
    // returns the source text unchanged.
    return QCoreApplication::translate("DeviceFamily", source.toUtf8().constData());
}
}

QString FamilyTraits::shownName() const
{
    return shown(displayName);
}

QStringList FamilyTraits::shownColumns() const
{
    QStringList shownTitles;
    for (const QString &column : columns)
        shownTitles << shown(column);
    return shownTitles;
}
