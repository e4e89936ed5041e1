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

// Gives `row` its partner's address when the partner is listed and the row
// has none yet; an entry is never overwritten.
bool DeviceListModel::pairRow(int row)
{
    const QString &serial = rows.at(row).serialId;
    if (!textproto::hasRoleDigit(serial) || !paired.at(row).isEmpty())
        return false;
    const auto partners = bySerial.constFind(textproto::partnerSerial(serial));
    if (partners == bySerial.constEnd() || partners->isEmpty())
        return false;
    const int partner = partners->first();
    if (partner == row)
        return false;
    const QString partnerAddress = rows.at(partner).addressText();
    if (partnerAddress.isEmpty())
        return false;
    paired[row] = partnerAddress;
    const QModelIndex cell = index(row, PairedColumn);
    emit dataChanged(cell, cell);
    return true;
}

// A new row can only change the pairing of itself and of the rows whose
// partner serial it carries.
void DeviceListModel::pairAround(int newRow)
{
    pairRow(newRow);
    const QString &serial = rows.at(newRow).serialId;
    if (!textproto::hasRoleDigit(serial))
        return;
    const QList<int> candidates = bySerial.value(textproto::partnerSerial(serial));
    for (int row : candidates) {
        if (row != newRow)
            pairRow(row);
    }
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
