// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/families.h"

#include "core/devices/corvanta_family.h"
#include "core/devices/telvo_family.h"
#include "core/devices/vortelan_family.h"

// Only Corvanta takes the credential store; the other two get just the network. The caller owns
// the returned object.
std::unique_ptr<DeviceFamily> createFamily(Family family, DatagramNetwork &network, CredentialStore &credentials,
                                           QObject *parent)
{
    switch (family) {
    case Family::Corvanta:
        return std::make_unique<CorvantaFamily>(network, credentials, parent);
    case Family::Vortelan:
        return std::make_unique<VortelanFamily>(network, parent);
    case Family::Telvo:
        return std::make_unique<TelvoFamily>(network, parent);
    }
    // Reached only for a Family value outside the three cases, so callers must still check for
    // null.
    return nullptr;
}

std::optional<Family> familyFromKey(const QString &key)
{
    // Lowercasing first makes the match case-insensitive, so "CORVANTA" gives Family::Corvanta;
    // any other text, the empty string included, gives nullopt.
    const QString wanted = key.toLower();
    if (wanted == QLatin1String("corvanta"))
        return Family::Corvanta;
    if (wanted == QLatin1String("vortelan"))
        return Family::Vortelan;
    if (wanted == QLatin1String("telvo"))
        return Family::Telvo;
    return std::nullopt;
}
