// Search of the text-protocol families and the listing of their replies.
#include "app/nivo_darura.h"

#include <QHeaderView>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "app/table_cells.h"
#include "textproto/board_columns.h"
#include "textproto/reply_parsing.h"
#include "textproto/requests.h"
#include "textproto/serial_ids.h"
#include "ui_nivo_darura.h"

void NIVO_Darura::search_devices()
{
    clearSelectionState();
    switch (productMode) {
    case 0:
        searchHexDevices();
        break;
    case 1:
        resetDeviceTable();
        sendToBoardGroup(textproto::request_TimeoutReset());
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
    while (boardSocket && boardSocket->hasPendingDatagrams()) {
        // Each datagram is read at its own size.
        if (!handleBoardDatagram(boardSocket->receiveDatagram()))
            break;
    }
    finishBoardNotification();
}

void NIVO_Darura::finishBoardNotification()
{
    // Sorting stays on while boards are listed; should anything have turned
    // it off, the table is sorted again before the window goes back to the
    // user, also after an early end. Switching it on when it is on already
    // would re-sort the whole table for nothing.
    QTableWidget *table = ui->tableWidget_Devices;
    if (!table->isSortingEnabled())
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
    knownBoardAddresses.append(sender);
    const QJsonObject reply = textproto::parseReply(bytes);
    const QString hostname = reply.value(QLatin1String("Hostname")).toString();
    const QString type = reply.value(QLatin1String("Sender")).toString();
    boards.append(BoardRecord{sender, hostname, type,
                              reply.value(QLatin1String("Netmask")).toString(),
                              reply.value(QLatin1String("Netgw")).toString()});

    const QString ipText = sender.toString();
    QTableWidgetItem *cells[] = {
        centredItem(ipText),
        centredItem(hostname),
        centredItem(type),
        centredItem(reply.value(QLatin1String("SERIAL_ID")).toString()),
        centredItem(QString()),
        centredItem(textproto::ipSortKey(ipText)),
    };
    // Sorting stays on: the row is appended and its sorted cell written last,
    // so the view moves the whole row into place with one binary search.
    // Re-sorting the whole table for every reply would make listing a fleet
    // quadratic.
    const int sortColumn = table->isSortingEnabled() ? table->horizontalHeader()->sortIndicatorSection() : -1;
    const int row = table->rowCount();
    table->setRowCount(row + 1);
    for (int column = IpColumn; column <= SortKeyColumn; ++column) {
        if (column != sortColumn)
            table->setItem(row, column, cells[column]);
    }
    if (sortColumn >= IpColumn && sortColumn <= SortKeyColumn)
        table->setItem(row, sortColumn, cells[sortColumn]);
    serialIndex.add(cells[SerialColumn]);
    ++deviceRowCount;

    // The "Paired" column first, so the head lists never offer a head that
    // this very reply has just paired.
    updatePairedColumn(cells[SerialColumn]->row());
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

void NIVO_Darura::updatePairedColumn(int newRow)
{
    if (productMode != 1)
        return;
    QTableWidget *table = ui->tableWidget_Devices;
    if (newRow < 0) {
        for (int row = 0; row < table->rowCount(); ++row)
            pairRow(row);
        return;
    }
    // A new row can only change the pairing of itself and of the rows whose
    // partner serial it carries; every other row's partner lookup is unchanged.
    pairRow(newRow);
    const QTableWidgetItem *serialItem = table->item(newRow, SerialColumn);
    if (!serialItem || !textproto::hasRoleDigit(serialItem->text()))
        return;
    const auto partners = serialIndex.items(textproto::partnerSerial(serialItem->text()));
    for (QTableWidgetItem *item : partners) {
        if (item->row() != newRow)
            pairRow(item->row());
    }
}
