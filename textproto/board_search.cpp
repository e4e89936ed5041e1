// Search of the text-protocol families and the listing of their replies.
#include "app/nivo_darura.h"

#include <QJsonObject>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "textproto/reply_parsing.h"
#include "textproto/requests.h"
#include "textproto/serial_ids.h"
#include "ui_nivo_darura.h"

namespace {
enum BoardColumn { IpColumn = 0, NameColumn, TypeColumn, SerialColumn, PairedColumn, SortKeyColumn };

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}
}

void NIVO_Darura::search_devices()
{
    clearSelectionState();
    switch (productMode) {
    case 0:
        searchHexDevices();
        break;
    case 1:
        resetDeviceTable();
        if (boardSocket)
            boardSocket->writeDatagram(textproto::request_TimeoutReset(),
                                       QHostAddress(textproto::kBoardGroup), textproto::kBoardPort);
        QTimer::singleShot(15000, this, SLOT(hide_loading_label()));
        break;
    case 2:
        resetDeviceTable();
        if (probeReplySocket)
            probeReplySocket->writeDatagram(textproto::probe_message().toUtf8(),
                                            QHostAddress::Broadcast, textproto::kProbePort);
        QTimer::singleShot(5000, this, SLOT(hide_loading_label()));
        break;
    default:
        break;
    }
}

void NIVO_Darura::onReadyReadVortelanData()
{
    QTableWidget *table = ui->tableWidget_Devices;
    while (boardSocket && boardSocket->hasPendingDatagrams()) {
        // Each datagram is read at its own size.
        if (!handleBoardDatagram(boardSocket->receiveDatagram()))
            break;
    }
    // Also after an early end: rows written in this notification must not
    // leave the table unsorted until the next reply.
    table->setSortingEnabled(true);
}

bool NIVO_Darura::handleBoardDatagram(const QNetworkDatagram &datagram)
{
    const QByteArray bytes = datagram.data();
    const QString text = QString::fromUtf8(bytes);
    if (textproto::isOwnTimeoutResetEcho(text))
        return false;
    if (!textproto::hasHostnameLine(text) || textproto::isOwnRequestEcho(text))
        return true;
    const QHostAddress sender = datagram.senderAddress();
    if (knownBoardAddresses.contains(sender))
        return false;

    QTableWidget *table = ui->tableWidget_Devices;
    table->setSortingEnabled(false);
    knownBoardAddresses.append(sender);
    table->setRowCount(deviceRowCount + 1);
    const QJsonObject reply = textproto::parseReply(bytes);
    const QString hostname = reply.value(QLatin1String("Hostname")).toString();
    const QString type = reply.value(QLatin1String("Sender")).toString();
    boards.append(BoardRecord{sender, hostname, type,
                              reply.value(QLatin1String("Netmask")).toString(),
                              reply.value(QLatin1String("Netgw")).toString()});

    const int row = deviceRowCount;
    const QString ipText = sender.toString();
    auto *serialItem = centredItem(reply.value(QLatin1String("SERIAL_ID")).toString());
    table->setItem(row, IpColumn, centredItem(ipText));
    table->setItem(row, NameColumn, centredItem(hostname));
    table->setItem(row, TypeColumn, centredItem(type));
    table->setItem(row, SerialColumn, serialItem);
    table->setItem(row, PairedColumn, centredItem(QString()));
    table->setItem(row, SortKeyColumn, centredItem(textproto::ipSortKey(ipText)));
    serialIndex.add(serialItem);
    ++deviceRowCount;

    // The "Paired" column first, so the head lists never offer a head that
    // this very reply has just paired.
    if (productMode == 1)
        pairRowsAffectedBy(row);
    scheduleHeadListRefresh();
    return true;
}

void NIVO_Darura::onReadyReadQuendrixData()
{
    QTableWidget *table = ui->tableWidget_Devices;
    while (probeReplySocket && probeReplySocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = probeReplySocket->receiveDatagram();
        if (!textproto::isQuendrixReply(QString::fromUtf8(datagram.data())))
            continue;
        table->setRowCount(deviceRowCount + 1);
        table->setItem(deviceRowCount, 0, centredItem(datagram.senderAddress().toString()));
        ++deviceRowCount;
    }
}

// Gives row its partner's address when the partner is listed and the row
// has none yet; an entry is never overwritten.
void NIVO_Darura::pairRow(int row)
{
    QTableWidget *table = ui->tableWidget_Devices;
    const QTableWidgetItem *serialItem = table->item(row, SerialColumn);
    if (!serialItem || !textproto::hasRoleDigit(serialItem->text()))
        return;
    const int partnerRow = serialIndex.firstRow(textproto::partnerSerial(serialItem->text()));
    if (partnerRow < 0 || partnerRow == row)
        return;
    if (!cellText(table, row, PairedColumn).isEmpty())
        return;
    const QString partnerIp = cellText(table, partnerRow, IpColumn);
    if (!partnerIp.isEmpty())
        table->setItem(row, PairedColumn, centredItem(partnerIp));
}

// A new row can only change the pairing of itself and of the rows whose
// partner serial it carries; every other row's partner lookup is unchanged.
void NIVO_Darura::pairRowsAffectedBy(int newRow)
{
    pairRow(newRow);
    const QTableWidgetItem *serialItem = ui->tableWidget_Devices->item(newRow, SerialColumn);
    if (!serialItem || !textproto::hasRoleDigit(serialItem->text()))
        return;
    const auto partners = serialIndex.items(textproto::partnerSerial(serialItem->text()));
    for (QTableWidgetItem *item : partners) {
        if (item->row() != newRow)
            pairRow(item->row());
    }
}

void NIVO_Darura::updatePairedColumn()
{
    if (productMode != 1)
        return;
    for (int row = 0; row < ui->tableWidget_Devices->rowCount(); ++row)
        pairRow(row);
}
