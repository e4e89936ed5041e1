// The device table: its per-family columns, its reset, the numeric sort of
// the "Device IP" header, and the search button with its "Loading..." label.
#include "app/nivo_darura.h"

#include <QTimer>

#include "ui_nivo_darura.h"

namespace {
QStringList familyColumnLabels(int productMode)
{
    switch (productMode) {
    case 1:
        return {QStringLiteral("Device IP"), QStringLiteral("Name"), QStringLiteral("Type"),
                QStringLiteral("Serial ID"), QStringLiteral("Paired"), QStringLiteral("Device IP hidden")};
    case 2:
        return {QStringLiteral("Device IP"), QStringLiteral("Device IP hidden")};
    default:
        return {QStringLiteral("Device IP"), QStringLiteral("Device Name"), QStringLiteral("MAC"),
                QStringLiteral("Device IP hidden")};
    }
}
}

void NIVO_Darura::setFamilyColumns()
{
    QTableWidget *table = ui->tableWidget_Devices;
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnHidden(column, false);
    const QStringList labels = familyColumnLabels(productMode);
    table->setColumnCount(int(labels.size()));
    // The last column holds the sort key of "Device IP" and is never shown.
    table->setColumnHidden(int(labels.size()) - 1, true);
    table->setHorizontalHeaderLabels(labels);
}

void NIVO_Darura::resetDeviceTable()
{
    QTableWidget *table = ui->tableWidget_Devices;
    table->clearSelection();
    table->clearContents();
    table->model()->removeRows(0, table->rowCount());
    table->clear();
    table->setRowCount(0);
    serialIndex.clear();

    if (productMode == 1) {
        knownBoardAddresses.clear();
        boards.clear();
        deviceRowCount = 0;
    } else if (productMode == 2) {
        knownBoardAddresses.clear();
        deviceRowCount = 0;
    }
    setFamilyColumns();
}

void NIVO_Darura::onHeaderSectionClicked(int section)
{
    if (section != 0)
        return;
    const int last = ui->tableWidget_Devices->columnCount() - 1;
    if (sortAscendingNext) {
        ui->tableWidget_Devices->sortByColumn(last, Qt::AscendingOrder);
        sortAscendingNext = false;
    } else {
        ui->tableWidget_Devices->sortByColumn(last, Qt::DescendingOrder);
        sortAscendingNext = true;
    }
}

void NIVO_Darura::on_pushButton_Search_device_clicked()
{
    // The hex discovery blocks the window; the button returns when it is done.
    if (productMode == 0)
        ui->pushButton_Search_device->hide();
    ui->label_Loading->show();
    QTimer::singleShot(40, this, SLOT(search_devices()));
}

void NIVO_Darura::hide_loading_label()
{
    ui->label_Loading->hide();
}
