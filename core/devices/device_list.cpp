// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "core/devices/device_list.h"

void DeviceList::reset(const FamilyTraits &traits)
{
    family = &traits;
    rows.clear();
    paired.clear();
    identities.clear();
    bySerial.clear();
    applied.clear();
}

bool DeviceList::add(const DeviceRecord &record, QList<int> *pairedRows)
{
    if (!family)
        return false;
    const QByteArray identity = family->identity(record);
    if (identities.contains(identity)) {
        if (!applied.isEmpty())
            applied.remove(rowOfDevice(record));
        return false;
    }
    const int row = int(rows.size());
    rows.append(record);
    paired.append(QString());
    identities.insert(identity);
    if (family->partnerSerial) {
        bySerial[record.serialId].append(row);
        pairAround(row, pairedRows);
    }
    return true;
}

int DeviceList::rowOf(const QHostAddress &address) const
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).address == address)
            return row;
    }
    return -1;
}

int DeviceList::rowOfDevice(const DeviceRecord &record) const
{
    if (!family || !isListed(record))
        return -1;
    for (int row = 0; row < rows.size(); ++row) {
        if (family->sameDevice(rows.at(row), record))
            return row;
    }
    return -1;
}

void DeviceList::showApplied(int row, int column, const QString &text)
{
    if (row >= 0 && row < rows.size() && column >= 0)
        applied[row].insert(column, text);
}

QString DeviceList::cellText(int row, int column) const
{
    if (!family)
        return QString();
    const auto shown = applied.constFind(row);
    if (shown != applied.constEnd() && shown->contains(column))
        return shown->value(column);
    if (column == family->pairedColumn)
        return paired.at(row);
    return family->cell(rows.at(row), column);
}

int DeviceList::firstWithSerial(const QString &serial) const
{
    const auto found = bySerial.constFind(serial);
    return found == bySerial.constEnd() || found->isEmpty() ? -1 : found->first();
}

// A main and a secondary head are paired when each is the first listed
// device with the other's partner serial id, so the pairing is mutual: a
// second device with either serial id stays unpaired. Only a new row that
// is the first with its serial id can make a pair, and entries are never
// overwritten, so the column never changes under the user's eyes.
void DeviceList::pairAround(int newRow, QList<int> *pairedRows)
{
    const QString &serial = rows.at(newRow).serialId;
    const QString partnerSerial = family->partnerSerial(serial);
    if (partnerSerial.isEmpty() || firstWithSerial(serial) != newRow)
        return;
    const int partner = firstWithSerial(partnerSerial);
    if (partner < 0 || rows.at(newRow).addressText().isEmpty() || rows.at(partner).addressText().isEmpty())
        return;
    paired[newRow] = rows.at(partner).addressText();
    paired[partner] = rows.at(newRow).addressText();
    if (pairedRows)
        *pairedRows << newRow << partner;
}
