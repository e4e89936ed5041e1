// Selecting a listed device, and writing the serial-port settings back.
#include "app/nivo_darura.h"

#include "app/selection_state.h"
#include "dialogs/change_credentials_dialog.h"
#include "dialogs/credentials_dialog.h"
#include "hexproto/hex_session.h"
#include "hexproto/hex_state.h"
#include "ui_nivo_darura.h"

// The clicked row's address cell, column 0, gives the selected device IP; productMode then picks
// which routine fills the rest of the form.
void NIVO_Darura::on_tableWidget_Devices_cellClicked(int row, int column)
{
    Q_UNUSED(column);
    setControlsEnabled(true);
    clearIpSettings();

    QTableWidget *table = ui->tableWidget_Devices;
    // Clearing the selection first leaves only the clicked row's cells highlighted.
    table->clearSelection();
    QTableWidgetItem *ipItem = table->item(row, 0);
    if (ipItem)
        ipItem->setSelected(true);
    // A row with no address cell records an empty selected IP.
    setSelectedDeviceIp(ipItem ? ipItem->text() : QString());

    if (productMode == 0)
        selectHexDevice(row);
    else if (productMode == 1)
        selectBoard(row);
}

void NIVO_Darura::selectHexDevice(int row)
{
    QTableWidget *table = ui->tableWidget_Devices;
    for (int column : {1, 2}) {
        if (QTableWidgetItem *item = table->item(row, column))
            item->setSelected(true);
    }
    // Any earlier session is dropped first, so a constructor that throws leaves hexSession null,
    // and Save COM and Apply Credentials then do nothing.
    delete hexSession;
    hexSession = nullptr;
    ui->lineEdit_Name->clear();

    // The default credential serves as both user name and password.
    const QString credential = defaultCredential();
    try {
        // The constructor throws a C string when the address is not IPv4 text, or when the
        // credential fails its length or empty check.
        hexSession = new HexDeviceSession(selectedDeviceIp(), credential, credential);
    } catch (const char *) {
        return; // an unusable address or default credential: nothing to talk to
    }

    // Every query reaches refreshFromDiscovery, which throws int on a discovery reply that is too
    // short; that stops filling the form where it stands.
    try {
        // "-1" means no settings record could be read. A failed exchange leaves no reply behind,
        // so the second query tries the exchange again after the dialog.
        if (hexSession->queryIpMode() == QLatin1String("-1")) {
            Credentials_dialog dialog;
            dialog.exec();
        }
        if (hexSession->queryIpMode() == QLatin1String("-1"))
            return;
        if (hexSession->queryIpMode() == QLatin1String("80"))
            showStaticView();
        else
            showDhcpView();
        ui->lineEdit_IPv4_Address->setText(hexSession->queryIpAddress());
        ui->lineEdit_Subnet_Mask->setText(hexSession->querySubnetMask());
        ui->lineEdit_Default_Gateway->setText(hexSession->queryDefaultGateway());
        // The combo indexes come straight from the record's index decoders, and are -1 when no
        // record is held.
        ui->comboBox_Baudrate->setCurrentIndex(hexSession->queryBaudrate());
        ui->comboBox_Flow_Control->setCurrentIndex(hexSession->queryFlowControl());
        ui->comboBox_Work_Mode->setCurrentIndex(hexSession->queryWorkMode());
    } catch (int) {
        // Malformed discovery data for this device: the form stays empty.
    }
}

// Boards have no session: the form is filled from the first board whose address text equals the
// selected IP.
void NIVO_Darura::selectBoard(int row)
{
    QTableWidget *table = ui->tableWidget_Devices;
    for (int column : {1, 2, 3, 4}) {
        if (QTableWidgetItem *item = table->item(row, column))
            item->setSelected(true);
    }
    const QString ip = selectedDeviceIp();
    for (const BoardRecord &board : qAsConst(boards)) {
        if (board.address.toString() == ip) {
            ui->lineEdit_Default_Gateway->setText(board.gateway);
            ui->lineEdit_Subnet_Mask->setText(board.netmask);
            setSelectedBoardHostname(board.hostname);
            return;
        }
    }
    // A row typed over or left from another listing: nothing to act on.
    ui->lineEdit_Default_Gateway->clear();
    ui->lineEdit_Subnet_Mask->clear();
    setSelectedBoardHostname(QString());
}

void NIVO_Darura::on_pushButton_Save_COM_clicked()
{
    if (!hexSession)
        return;
    // The list positions are sent as they stand; a list with nothing chosen passes -1.
    hexSession->saveComSettings(ui->comboBox_Baudrate->currentIndex(), ui->comboBox_Work_Mode->currentIndex(),
                                ui->comboBox_Flow_Control->currentIndex());
}

void NIVO_Darura::on_pushButton_Apply_Credentials_clicked()
{
    if (!hexSession)
        return;
    // The session only decides whether the dialog opens; the dialog runs modally on its own.
    Change_credentials_Dialog dialog;
    dialog.exec();
}
