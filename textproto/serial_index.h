#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QTableWidgetItem;

// Serial id -> the "Serial ID" items that carry it. Finding a board's
// partner is then a hash lookup instead of a scan of the whole table, which
// keeps listing a fleet of boards linear.
class SerialIndex
{
public:
    void clear();
    void add(QTableWidgetItem *item);
    // The item's text changed (a user edit): file it under its new text.
    void rekey(QTableWidgetItem *item);
    bool contains(QTableWidgetItem *item) const { return keys.contains(item); }

    // The topmost row carrying the serial id, or -1.
    int firstRow(const QString &serialId) const;
    QList<QTableWidgetItem *> items(const QString &serialId) const;

private:
    QHash<QString, QList<QTableWidgetItem *>> bySerial;
    QHash<QTableWidgetItem *, QString> keys;
};
