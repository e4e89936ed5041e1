/*
 * Keeps two hashes in step: serial id to the items carrying it, and each item to the text it was
 * filed under. rekey uses the second hash to find an edited item's old bucket. firstRow resolves a
 * serial to its lowest current table row.
 */
#include "textproto/serial_index.h"

#include <QTableWidgetItem>

void SerialIndex::clear()
{
    bySerial.clear();
    keys.clear();
}

void SerialIndex::add(QTableWidgetItem *item)
{
    const QString serial = item->text();
    bySerial[serial].append(item);
    keys.insert(item, serial);
}

void SerialIndex::rekey(QTableWidgetItem *item)
{
    const auto found = keys.constFind(item);
    if (found == keys.constEnd() || *found == item->text())
        return;
    QList<QTableWidgetItem *> &old = bySerial[*found];
    old.removeOne(item);
    // Empty buckets are dropped, so each key in bySerial has at least one item.
    if (old.isEmpty())
        bySerial.remove(*found);
    keys.remove(item);
    add(item);
}

int SerialIndex::firstRow(const QString &serialId) const
{
    const auto found = bySerial.constFind(serialId);
    if (found == bySerial.constEnd())
        return -1;
    // Duplicated serial ids are rare; only then does the table order matter.
    int first = -1;
    for (QTableWidgetItem *item : *found) {
        const int row = item->row();
        // An item no longer in a table reports row -1 and is skipped; if every item is skipped,
        // the result is -1.
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return first;
}

QList<QTableWidgetItem *> SerialIndex::items(const QString &serialId) const
{
    return bySerial.value(serialId);
}
