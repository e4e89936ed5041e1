// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>
#include <QtTest>

// Reaching the window's widgets by their object names, as a user's eye would.
// A widget that is not there fails the test, in every build. The test then
// goes on with a hidden stand-in of the window's own, so that it fails where
// it asked and the tests after it still run, instead of the whole run
// ending on a null pointer.
template <typename T = QWidget> T *child(QWidget &parent, const char *name)
{
    if (T *found = parent.findChild<T *>(QLatin1String(name)))
        return found;
    QTest::qFail(
        qPrintable(QStringLiteral("%1 has no %2 named %3")
                       .arg(parent.objectName(), QLatin1String(T::staticMetaObject.className()), QLatin1String(name))),
        __FILE__, __LINE__);
    auto *standIn = new T(&parent);
    standIn->hide();
    return standIn;
}

inline QTableView *deviceTable(QWidget &window)
{
    return child<QTableView>(window, "tableWidget_Devices");
}

inline int rowCount(QWidget &window)
{
    return deviceTable(window)->model()->rowCount();
}

// What the list shows in a cell, in the order the user sees the rows.
inline QString cell(QWidget &window, int row, int column)
{
    QAbstractItemModel *model = deviceTable(window)->model();
    return model->index(row, column).data().toString();
}

inline QStringList headerLabels(QWidget &window)
{
    QStringList labels;
    QAbstractItemModel *model = deviceTable(window)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        labels << model->headerData(c, Qt::Horizontal).toString();
    return labels;
}

inline QStringList column(QWidget &window, int c)
{
    QStringList texts;
    for (int r = 0; r < rowCount(window); ++r)
        texts << cell(window, r, c);
    return texts;
}

// Row of the list whose "Device IP" is `ip`, or -1.
inline int rowOf(QWidget &window, const QString &ip)
{
    for (int r = 0; r < rowCount(window); ++r) {
        if (cell(window, r, 0) == ip)
            return r;
    }
    return -1;
}

// A mouse click on a row, as the user does it.
inline void clickRow(QWidget &window, int row, int columnIndex = 0)
{
    QTableView *table = deviceTable(window);
    const QRect rect = table->visualRect(table->model()->index(row, columnIndex));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

inline void clickHeader(QWidget &window, int section)
{
    QHeaderView *header = deviceTable(window)->horizontalHeader();
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}
