// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/devices/family_traits.h"

// The devices one search of one family found, one row each, in the order
// they answered. A device is listed once: the family says when two records
// are the same device. For a family whose devices pair, the list keeps
// each one's partner: for a main head and a secondary head whose serial
// ids match, each one's the other's address (see pairAround). Plain data:
// the window's table shows it through DeviceListModel, the command-line
// program resolves the units it names in it.
class DeviceList
{
public:
    // Empties the list; from now on it holds devices of `traits`' family.
    void reset(const FamilyTraits &traits);
    const FamilyTraits *traits() const { return family; }

    // False when the device is listed already. `pairedRows` gets the rows
    // whose partner became known. A listed device that answers again
    // drops what was shown of it in the meantime (`showApplied`): its
    // latest reply is the truth.
    bool add(const DeviceRecord &record, QList<int> *pairedRows = nullptr);
    // The row of the device `record` names, as its family tells devices
    // apart; -1 when it is not listed.
    int rowOfDevice(const DeviceRecord &record) const;
    // A change the device took from a front end (a new name, a new
    // address), shown in the cell of `column` until the device answers
    // again. The record itself stays as the device's reply gave it: what
    // goes to the device is built from that.
    void showApplied(int row, int column, const QString &text);
    bool hasApplied(int row) const { return applied.contains(row); }
    bool isListed(const DeviceRecord &record) const { return family && identities.contains(family->identity(record)); }

    int size() const { return int(rows.size()); }
    const DeviceRecord &at(int row) const { return rows.at(row); }
    const QList<DeviceRecord> &records() const { return rows; }
    int rowOf(const QHostAddress &address) const;
    // A device's partner's address, or empty.
    QString pairedAddress(int row) const { return paired.value(row); }

    QStringList columns() const { return family ? family->shownColumns() : QStringList(); }
    QString cellText(int row, int column) const;

private:
    int firstWithSerial(const QString &serial) const;
    void pairAround(int newRow, QList<int> *pairedRows);

    const FamilyTraits *family = nullptr;
    QList<DeviceRecord> rows;
    QList<QString> paired;
    // Row -> column -> text shown in place of the reply's.
    QHash<int, QHash<int, QString>> applied;
    QSet<QByteArray> identities;
    // Serial id -> rows carrying it, in row order.
    QHash<QString, QList<int>> bySerial;
};
