#pragma once

#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

// Every cell the program writes is centred both ways.
inline QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A cell's text, empty where the cell has no item.
inline QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}
