// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QAbstractTableModel>

#include "core/devices/device_list.h"

// A DeviceList as a table: the columns and cell texts its family gives,
// and the partner column filled in as partners turn up.
class DeviceListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Column 0 sorts by the numeric address, every other by its text.
    static constexpr int SortRole = Qt::UserRole + 1;
    // A column's title as data formats carry it (copied rows, exported
    // CSV): the family's English title, whatever the user's language.
    static constexpr int DataTitleRole = Qt::UserRole + 2;

    explicit DeviceListModel(QObject *parent = nullptr);

    // Empties the list and sets the columns of `traits`' family.
    void reset(const FamilyTraits &traits);
    const DeviceList &list() const { return listed; }

    // False when the device is listed already; its row then shows its
    // reply again, should it show something applied since.
    bool add(const DeviceRecord &record);
    // Shows in the device's row what it took from a front end, until it
    // answers again (DeviceList::showApplied). False when it is not listed.
    bool showApplied(const DeviceRecord &device, int column, const QString &text);

    int size() const { return listed.size(); }
    const DeviceRecord &at(int row) const { return listed.at(row); }
    const QList<DeviceRecord> &records() const { return listed.records(); }
    int rowOf(const QHostAddress &address) const { return listed.rowOf(address); }
    // The partner column's text of a row: its partner's address, or empty.
    QString pairedAddress(int row) const { return listed.pairedAddress(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    DeviceList listed;
    QStringList titles;
};
