// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QObject>

#include <functional>

class QTableView;
class QWidget;

// Copy and export of the device list: Ctrl+C anywhere in the window (but
// in a text field with text selected, which copies that text) and the
// context menu's "Copy" put the selected rows on the clipboard as
// tab-separated text with a header line; "Export…" writes every row the
// list shows to a CSV file and says so (`said`).
class DeviceTableActions : public QObject
{
    Q_OBJECT

public:
    DeviceTableActions(QTableView *table, QWidget *owner);

    void copySelection();
    void exportAll();
    // Where "Export…" writes; a file dialog unless replaced (tests).
    void setFileChooser(std::function<QString()> chooser) { chooseFile = std::move(chooser); }

signals:
    // A line for the status bar.
    void said(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMenu(const QPoint &position);

    QTableView *view;
    QWidget *window;
    std::function<QString()> chooseFile;
};
