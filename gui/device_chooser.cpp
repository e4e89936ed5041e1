// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/device_chooser.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QTableView>

DeviceChooser::DeviceChooser(QTableView *table, QObject *parent)
    : QObject(parent)
    , view(table)
{
    rest.setObjectName(QStringLiteral("keyboardSelectTimer"));
    rest.setSingleShot(true);
    rest.setInterval(kKeyboardSelectMs);
    connect(&rest, &QTimer::timeout, this, &DeviceChooser::chooseSelected);
    connect(table, &QAbstractItemView::clicked, this, &DeviceChooser::onClicked);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DeviceChooser::onSelectionChanged);
    table->installEventFilter(this);
}

void DeviceChooser::forget()
{
    choice = QPersistentModelIndex();
    rest.stop();
}

bool DeviceChooser::eventFilter(QObject *watched, QEvent *event)
{
    // The view moves the selection while it handles the key; look once it
    // is done.
    if (watched == view && event->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(this, &DeviceChooser::afterKey, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void DeviceChooser::onClicked(const QModelIndex &index)
{
    rest.stop();
    const QModelIndex row = soleSelectedRow();
    // A click that added a row to the selection, or took its row out of it,
    // shapes a selection for copying: it chooses nothing.
    if (!row.isValid() || row.row() != index.row()) {
        drop();
        return;
    }
    choice = row;
    emit chosen(row);
}

void DeviceChooser::afterKey()
{
    const QModelIndex row = soleSelectedRow();
    if (row.isValid() && row != QModelIndex(choice))
        rest.start();
}

void DeviceChooser::onSelectionChanged()
{
    if (choice.isValid() && soleSelectedRow() != QModelIndex(choice))
        drop();
}

void DeviceChooser::chooseSelected()
{
    const QModelIndex row = soleSelectedRow();
    if (!row.isValid())
        return;
    choice = row;
    emit chosen(row);
}

void DeviceChooser::drop()
{
    rest.stop();
    if (!choice.isValid())
        return;
    choice = QPersistentModelIndex();
    emit dropped();
}

QModelIndex DeviceChooser::soleSelectedRow() const
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}
