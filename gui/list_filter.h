// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QSortFilterProxyModel>

// The device list as the view shows it: the rows of a sorted list whose
// cells contain the filter text, in any column, whatever its case. Sorting
// is the sorted list's, so that what sorts the view also orders the rows
// the filter hides: the head lists of "VORTELAN Devices" follow the list's
// order with every board in it.
class ListFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ListFilter(QSortFilterProxyModel &sortedModel, QObject *parent = nullptr);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    bool isActive() const { return !filterRegularExpression().pattern().isEmpty(); }
    // The row of the unfiltered, unsorted list behind a row of the view.
    int sourceRow(const QModelIndex &index) const;

private:
    QSortFilterProxyModel &sorted;
};
