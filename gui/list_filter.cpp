// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/list_filter.h"

ListFilter::ListFilter(QSortFilterProxyModel &sortedModel, QObject *parent)
    : QSortFilterProxyModel(parent)
    , sorted(sortedModel)
{
    setSourceModel(&sortedModel);
    setFilterKeyColumn(-1);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void ListFilter::sort(int column, Qt::SortOrder order)
{
    // The view asks this model; the order is the sorted list's, which this
    // one keeps.
    sorted.sort(column, order);
}

int ListFilter::sourceRow(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    return sorted.mapToSource(mapToSource(index.sibling(index.row(), 0))).row();
}
