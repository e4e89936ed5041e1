#pragma once

#include <QTableWidget>
#include <QWidget>

// Reaching the window's widgets by their object names, as a user's eye would.
template <typename T = QWidget>
T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(found, "child", name);
    return found;
}

inline QTableWidget *deviceTable(QWidget &window)
{
    return child<QTableWidget>(window, "tableWidget_Devices");
}

inline QString cell(QWidget &window, int row, int column)
{
    const QTableWidgetItem *item = deviceTable(window)->item(row, column);
    return item ? item->text() : QString();
}

inline QStringList headerLabels(QWidget &window)
{
    QStringList labels;
    QTableWidget *table = deviceTable(window);
    for (int c = 0; c < table->columnCount(); ++c)
        labels << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
    return labels;
}

// Row of the table whose column-0 text is `ip`, or -1.
inline int rowOf(QWidget &window, const QString &ip)
{
    QTableWidget *table = deviceTable(window);
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0) && table->item(r, 0)->text() == ip)
            return r;
    }
    return -1;
}
