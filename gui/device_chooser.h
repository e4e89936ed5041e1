// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QTimer>

class QTableView;

// Which device the user chose in the list. A device is chosen by a click on
// its row, or by a key that moves the selection onto its row once the
// selection rests there. Focus alone chooses nothing: Tab into the list, or
// the window coming back to the front, makes a row current without
// selecting it, and that reads no unit.
//
// The chosen device is always the one selected row. When the selection
// changes to anything else (no row, several rows for copying, another row)
// the choice is dropped.
class DeviceChooser : public QObject
{
    Q_OBJECT

public:
    // Arrow keys walk the list quickly; the row under the cursor is chosen
    // once the cursor rests.
    static constexpr int kKeyboardSelectMs = 250;

    DeviceChooser(QTableView *table, QObject *parent);

    // The list was emptied: nothing is chosen, nothing is pending. Says
    // nothing.
    void forget();

signals:
    // `row` is the view's index of column 0 of the chosen row.
    void chosen(const QModelIndex &row);
    void dropped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onClicked(const QModelIndex &index);
    void afterKey();
    void onSelectionChanged();
    void chooseSelected();
    void drop();
    QModelIndex soleSelectedRow() const;

    QTableView *view;
    QPersistentModelIndex choice;
    QTimer rest;
};
