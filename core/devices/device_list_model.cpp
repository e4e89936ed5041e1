// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/device_list_model.h"

#include <algorithm>

#include <QHostAddress>

DeviceListModel::DeviceListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DeviceListModel::reset(const FamilyTraits &traits)
{
    // The reset is opened before the list is emptied, so views drop their rows and indexes before
    // those rows are gone.
    beginResetModel();
    listed.reset(traits);
    // Titles are cached at reset: columnCount, data and headerData all bound their columns by this
    // list.
    titles = listed.columns();
    endResetModel();
}

bool DeviceListModel::add(const DeviceRecord &record)
{
    if (!listed.traits())
        return false;
    // A repeat reply adds no row: DeviceList::add then only drops the applied texts of that row,
    // so a repaint is needed only when the row had some, over every column since any may have
    // changed.
    if (listed.isListed(record)) {
        const int row = listed.rowOfDevice(record);
        if (listed.hasApplied(row)) {
            listed.add(record);
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
        return false;
    }
    const int row = listed.size();
    QList<int> pairedRows;
    // The list grows only between begin and end, so views learn of the new row count in step with
    // the data.
    beginInsertRows(QModelIndex(), row, row);
    listed.add(record, &pairedRows);
    endInsertRows();
    // One notice over the rows whose pairing changed, so that a sorting
    // proxy moves them together: told one at a time, it would place the
    // first against the other's new text at its old place.
    if (!pairedRows.isEmpty()) {
        const int column = listed.traits()->pairedColumn;
        // The pair can be any two rows, e.g. new row 5 and partner 2: the notice then spans rows 2
        // to 5 of the partner column, unchanged rows 3 and 4 included.
        const auto [first, last] = std::minmax_element(pairedRows.cbegin(), pairedRows.cend());
        emit dataChanged(index(*first, column), index(*last, column));
    }
    return true;
}

bool DeviceListModel::showApplied(const DeviceRecord &device, int column, const QString &text)
{
    const int row = listed.rowOfDevice(device);
    // DeviceList checks only that the column is not negative, so the upper bound is checked here
    // against the cached titles.
    if (row < 0 || column < 0 || column >= columnCount())
        return false;
    listed.showApplied(row, column, text);
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

int DeviceListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : listed.size();
}

int DeviceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(titles.size());
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= listed.size() || index.column() >= titles.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return listed.cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case SortRole:
        if (index.column() == 0)
            return QHostAddress(listed.cellText(index.row(), 0)).toIPv4Address();
        return listed.cellText(index.row(), index.column());
    default: return QVariant();
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < titles.size()) {
        // Two titles per column: the shown one from the list's columns, and the family's own from
        // its traits for DataTitleRole.
        if (role == Qt::DisplayRole)
            return titles.at(section);
        if (role == DataTitleRole)
            return listed.traits()->columns.at(section);
    }
    // Vertical headers, sections out of range and other roles fall to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DeviceListModel::flags(const QModelIndex &index) const
{
    // Listed devices are what they answered; nothing here is the user's to edit.
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without Qt::ItemIsEditable, no view opens an editor on a cell.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
