// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "core/devices/device_family.h"

class CredentialStore;
class DatagramNetwork;

using FamilyFactory
    = std::unique_ptr<DeviceFamily> (*)(DatagramNetwork &network, CredentialStore &credentials, QObject *parent);

// One family of the product range: its key and display name (read from
// its traits) and how one is made.
struct FamilyRow
{
    const FamilyTraits *traits;
    FamilyFactory create;

    QString key() const { return traits->key; }
    QString displayName() const { return traits->shownName(); }
};

// Every family of the product range, in the order of the product selector.
// This list and the families' own files are the only places that name a
// family.
extern const FamilyRow kFamilies[3];

// The families one front end offers: `kFamilies` unless told otherwise.
// The window and the command-line program are each handed one, so that a
// test can add a family of its own to them without anything global.
class FamilyTable
{
public:
    FamilyTable();

    void add(const FamilyRow &row) { rows.push_back(row); }

    int size() const { return int(rows.size()); }
    const FamilyRow &at(int index) const { return rows.at(size_t(index)); }
    // The family a command-line key stands for, in any case; null when none.
    const FamilyRow *find(const QString &key) const;
    QStringList keys() const;
    // The first family that has `command`; null when none has.
    const FamilyRow *firstWith(Command command) const;

    // Null when no family has the key.
    std::unique_ptr<DeviceFamily> create(const QString &key, DatagramNetwork &network, CredentialStore &credentials,
                                         QObject *parent = nullptr) const;

private:
    std::vector<FamilyRow> rows;
};
