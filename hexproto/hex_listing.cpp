// The "Corvanta Devices" search: one discovery, then one row per reply.
#include "app/nivo_darura.h"

#include <QUdpSocket>

#include "app/table_cells.h"
#include "hexproto/hex_codec.h"
#include "hexproto/hex_discovery.h"
#include "hexproto/settings_record.h"
#include "ui_nivo_darura.h"

void NIVO_Darura::searchHexDevices()
{
    ui->pushButton_Apply_IP->setEnabled(true);
    resetDeviceTable();

    {
        QUdpSocket socket;
        discoverHexDevices(socket); // blocks for the whole pass
    }

    QTableWidget *table = ui->tableWidget_Devices;
    const QList<QHostAddress> addresses = discoveredAddresses();
    const QList<QString> replies = discoveredReplies();
    // With sorting on, a row moves as soon as its sort cell is written and the
    // rest of its cells would land in another device's row.
    table->setSortingEnabled(false);
    for (int i = 0; i < addresses.size() && i < replies.size(); ++i) {
        table->setRowCount(i + 1);
        table->setItem(i, 0, centredItem(addresses.at(i).toString()));
        table->setItem(i, 1, centredItem(hexproto::decodeNameField(hexproto::discoveryNameHex(replies.at(i)))));
        table->setItem(i, 2, centredItem(hexproto::formatMacText(hexproto::discoveryMacHex(replies.at(i)))));
    }
    table->setSortingEnabled(true);

    ui->label_Loading->hide();
    ui->pushButton_Search_device->show();
}
