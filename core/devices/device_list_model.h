// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include "core/devices/device_record.h"

// The devices one search of one family found, one row each, in the order
// they answered. A device is listed once: by its sender address, and hex
// units by sender address and MAC (units at a factory default share an
// address). For boards the model keeps the "Paired" column: for a main
// head and a secondary head whose serial ids match, each one's the other's
// address (see pairAround).
class DeviceListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Column 0 sorts by the numeric address, every other by its text.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit DeviceListModel(QObject *parent = nullptr);

    static QStringList columnTitles(Family family);

    // Empties the list and sets the columns of `family`.
    void reset(Family family);
    Family family() const { return currentFamily; }

    // False when the device is listed already.
    bool add(const DeviceRecord &record);

    int size() const { return int(rows.size()); }
    const DeviceRecord &at(int row) const { return rows.at(row); }
    const QList<DeviceRecord> &records() const { return rows; }
    int rowOf(const QHostAddress &address) const;
    // The "Paired" text of a board row: its partner's address, or empty.
    QString pairedAddress(int row) const { return paired.value(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString cellText(int row, int column) const;
    int firstWithSerial(const QString &serial) const;
    void setPaired(int row, int partner);
    void pairAround(int newRow);

    Family currentFamily = Family::Corvanta;
    QStringList titles;
    QList<DeviceRecord> rows;
    QList<QString> paired;
    QSet<QHostAddress> addresses;
    QSet<QPair<QHostAddress, QByteArray>> hexUnits;
    // Serial id -> rows carrying it, in row order.
    QHash<QString, QList<int>> bySerial;
};
