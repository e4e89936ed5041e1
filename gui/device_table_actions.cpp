// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/device_table_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QSaveFile>
#include <QTableView>

#include <algorithm>

#include "gui/message_box.h"
#include "gui/table_text.h"

// Parented to `owner`, it lives as long as the window, and the application-wide filter goes with
// it.
DeviceTableActions::DeviceTableActions(QTableView *table, QWidget *owner)
    : QObject(owner)
    , view(table)
    , window(owner)
{
    // The view copies only its current cell on Ctrl+C, and other widgets
    // of the window nothing: take the key first, wherever the focus is.
    qApp->installEventFilter(this);
    connect(table, &QWidget::customContextMenuRequested, this, &DeviceTableActions::showMenu);
}

namespace {
// A text field with text selected copies that text itself.
bool copiesItsOwnText(QWidget *widget)
{
    // For an editable combo box the check goes to its line edit. A non-editable one has none, and
    // qobject_cast of null gives null, so the result is false.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        widget = combo->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->hasSelectedText();
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        return text->textCursor().hasSelection();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
        return plain->textCursor().hasSelection();
    return false;
}
}

bool DeviceTableActions::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride is taken too: accepting it stops any shortcut bound to the key and delivers
    // a KeyPress instead. The window check leaves other windows, such as dialogs, to handle Ctrl+C
    // themselves.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == window) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The platform's Copy sequence is matched, not a fixed key.
        if (key->matches(QKeySequence::Copy) && !copiesItsOwnText(static_cast<QWidget *>(watched))) {
            // Only the KeyPress copies, so the two events for one key press copy once.
            if (event->type() == QEvent::KeyPress)
                copySelection();
            event->accept();
            // Returning true keeps the watched widget from handling the key as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DeviceTableActions::showMenu(const QPoint &position)
{
    // The menu is parented to the view and deletes itself when it closes.
    auto *menu = new QMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(tr("Copy"), this, &DeviceTableActions::copySelection);
    // The shortcut is shown next to the entry; the key itself reaches copySelection through the
    // event filter.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(view->selectionModel() && view->selectionModel()->hasSelection());
    QAction *exportList = menu->addAction(tr("Export…"), this, &DeviceTableActions::exportAll);
    exportList->setEnabled(view->model() && view->model()->rowCount() > 0);
    menu->popup(view->viewport()->mapToGlobal(position));
}

void DeviceTableActions::copySelection()
{
    if (!view->model() || !view->selectionModel())
        return;
    QList<int> rows;
    // selectedRows() lists rows in the order they were selected. Sorting puts them in the order
    // shown: selecting row 5 and then row 2 gives {5, 2}, which becomes {2, 5}.
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows << index.row();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    QApplication::clipboard()->setText(tabletext::rowsAsTsv(*view->model(), rows));
}

void DeviceTableActions::exportAll()
{
    if (!view->model())
        return;
    // An empty path means the choice was cancelled, whether it came from the dialog or from the
    // replaced chooser.
    const QString path = chooseFile ? chooseFile()
                                    : QFileDialog::getSaveFileName(window, tr("Export devices"), tr("devices.csv"),
                                                                   tr("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves any existing file as it was.
    QSaveFile file(path);
    // The row count is read before writing, so the message reports the rows that went into the
    // file.
    const int rows = view->model()->rowCount();
    // The checks stop at the first failing step, and errorString() describes that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(tabletext::tableAsCsv(*view->model()).toUtf8()) < 0
        || !file.commit()) {
        messages::showMessage(window, tr("Cannot write %1: %2").arg(path, file.errorString()), QMessageBox::Warning);
        return;
    }
    const QString where = QDir::toNativeSeparators(path);
    // One row gives the singular message; any other count, zero included, uses the plural one.
    emit said(rows == 1 ? tr("1 device exported to %1").arg(where)
                        : tr("%1 devices exported to %2").arg(rows).arg(where));
}
