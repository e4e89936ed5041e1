// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/family_table.h"

#include "core/devices/corvanta_family.h"
#include "core/devices/telvo_family.h"
#include "core/devices/vortelan_family.h"

namespace {
// Each maker shares the FamilyFactory signature so that all three fit one table; the Vortelan and
// Telvo makers ignore the credential store.
std::unique_ptr<DeviceFamily> makeCorvanta(DatagramNetwork &network, CredentialStore &credentials, QObject *parent)
{
    return std::make_unique<CorvantaFamily>(network, credentials, parent);
}

std::unique_ptr<DeviceFamily> makeVortelan(DatagramNetwork &network, CredentialStore &, QObject *parent)
{
    return std::make_unique<VortelanFamily>(network, parent);
}

std::unique_ptr<DeviceFamily> makeTelvo(DatagramNetwork &network, CredentialStore &, QObject *parent)
{
    return std::make_unique<TelvoFamily>(network, parent);
}
}

// FamilyTable copies the rows in this order, so keys(), at() and firstWith() all see Corvanta,
// Vortelan, Telvo in turn.
const FamilyRow kFamilies[3] = {
    {&CorvantaFamily::kTraits, &makeCorvanta},
    {&VortelanFamily::kTraits, &makeVortelan},
    {&TelvoFamily::kTraits, &makeTelvo},
};

// add() appends after these rows, so a test's family comes last, and find() returns the earlier
// row when a key is duplicated.
FamilyTable::FamilyTable()
    : rows(std::begin(kFamilies), std::end(kFamilies))
{
}

const FamilyRow *FamilyTable::find(const QString &key) const
{
    for (const FamilyRow &row : rows) {
        // The match ignores case, so "TELVO" finds the row keyed "telvo".
        if (row.key().compare(key, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

QStringList FamilyTable::keys() const
{
    QStringList all;
    for (const FamilyRow &row : rows)
        all << row.key();
    return all;
}

const FamilyRow *FamilyTable::firstWith(Command command) const
{
    for (const FamilyRow &row : rows) {
        // Asks the traits rather than a family object, so this works before any family has been
        // created.
        if (row.traits->supports(command))
            return &row;
    }
    return nullptr;
}

std::unique_ptr<DeviceFamily> FamilyTable::create(const QString &key, DatagramNetwork &network,
                                                  CredentialStore &credentials, QObject *parent) const
{
    const FamilyRow *row = find(key);
    // A key with no row gives null without calling any factory.
    return row ? row->create(network, credentials, parent) : nullptr;
}
