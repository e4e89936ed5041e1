// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "core/devices/device_list_model.h"

#include "core/hex/discovery_reply.h"
#include "core/hex/hex_codec.h"
#include "core/text/serial_ids.h"

namespace {
enum BoardColumn { IpColumn = 0, NameColumn, TypeColumn, SerialColumn, PairedColumn };
}

DeviceListModel::DeviceListModel(QObject *parent)
    : QAbstractTableModel(parent)
    , titles(columnTitles(Family::Corvanta))
{
}

QStringList DeviceListModel::columnTitles(Family family)
{
    switch (family) {
    case Family::Vortelan:
        return {QStringLiteral("Device IP"), QStringLiteral("Name"), QStringLiteral("Type"),
                QStringLiteral("Serial ID"), QStringLiteral("Paired")};
    case Family::Telvo:
        return {QStringLiteral("Device IP")};
    case Family::Corvanta:
        break;
    }
    return {QStringLiteral("Device IP"), QStringLiteral("Device Name"), QStringLiteral("MAC")};
}

void DeviceListModel::reset(Family family)
{
    beginResetModel();
    currentFamily = family;
    titles = columnTitles(family);
    rows.clear();
    paired.clear();
    addresses.clear();
    hexUnits.clear();
    bySerial.clear();
    endResetModel();
}

bool DeviceListModel::add(const DeviceRecord &record)
{
    const QPair<QHostAddress, QByteArray> unit(record.address, record.mac);
    if (currentFamily == Family::Corvanta ? hexUnits.contains(unit) : addresses.contains(record.address))
        return false;
    const int row = int(rows.size());
    beginInsertRows(QModelIndex(), row, row);
    rows.append(record);
    paired.append(QString());
    addresses.insert(record.address);
    if (currentFamily == Family::Corvanta)
        hexUnits.insert(unit);
    if (currentFamily == Family::Vortelan)
        bySerial[record.serialId].append(row);
    endInsertRows();
    if (currentFamily == Family::Vortelan)
        pairAround(row);
    return true;
}

int DeviceListModel::rowOf(const QHostAddress &address) const
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).address == address)
            return row;
    }
    return -1;
}

int DeviceListModel::firstWithSerial(const QString &serial) const
{
    const auto found = bySerial.constFind(serial);
    return found == bySerial.constEnd() || found->isEmpty() ? -1 : found->first();
}

void DeviceListModel::setPaired(int row, int partner)
{
    paired[row] = rows.at(partner).addressText();
    const QModelIndex cell = index(row, PairedColumn);
    emit dataChanged(cell, cell);
}

// A main and a secondary head are paired when each is the first listed
// board with the other's partner serial id, so the pairing is mutual: a
// second board with either serial id stays unpaired. Only a new row that is
// the first with its serial id can make a pair, and entries are never
// overwritten, so the column never changes under the user's eyes.
void DeviceListModel::pairAround(int newRow)
{
    const QString &serial = rows.at(newRow).serialId;
    const QString partnerSerial = textproto::partnerSerial(serial);
    if (partnerSerial.isEmpty() || firstWithSerial(serial) != newRow)
        return;
    const int partner = firstWithSerial(partnerSerial);
    if (partner < 0 || rows.at(newRow).addressText().isEmpty() || rows.at(partner).addressText().isEmpty())
        return;
    setPaired(newRow, partner);
    setPaired(partner, newRow);
}

int DeviceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int DeviceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(titles.size());
}

QString DeviceListModel::cellText(int row, int column) const
{
    const DeviceRecord &record = rows.at(row);
    if (column == IpColumn)
        return record.addressText();
    switch (currentFamily) {
    case Family::Corvanta:
        if (column == 1)
            return hexproto::decodeNameField(record.nameField);
        if (column == 2)
            return hexproto::formatMacText(QString::fromLatin1(record.mac.toHex()));
        break;
    case Family::Vortelan:
        switch (column) {
        case NameColumn: return record.hostname;
        case TypeColumn: return record.type;
        case SerialColumn: return record.serialId;
        case PairedColumn: return paired.at(row);
        default: break;
        }
        break;
    case Family::Telvo:
        break;
    }
    return QString();
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= titles.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case SortRole:
        if (index.column() == IpColumn)
            return rows.at(index.row()).address.toIPv4Address();
        return cellText(index.row(), index.column());
    default:
        return QVariant();
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
        return titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DeviceListModel::flags(const QModelIndex &index) const
{
    // Listed devices are what they answered; nothing here is the user's to edit.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
