// Head mode: pairing boards as main and secondary heads, and unpairing them.
#include "app/nivo_darura.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>

#include "app/message_box.h"
#include "app/table_cells.h"
#include "textproto/board_columns.h"
#include "textproto/requests.h"
#include "textproto/serial_ids.h"
#include "ui_nivo_darura.h"

namespace {
// In the pair view this role holds each board's type; in the unpair view it holds the two
// hostnames, in the same order as the two IPs in the item text, which unpairHeads reads back.
const int kHeadNamesRole = 3; // Qt::ToolTipRole, where the lists keep names and types
const char *const kPlaceholder = "-Select Device-";
}

QString NIVO_Darura::lastIpOctet(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("(\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3})"));
    const QRegularExpressionMatch match = address.match(text);
    if (!match.hasMatch())
        return QString();
    return match.captured(1).split(QLatin1Char('.')).last();
}

void NIVO_Darura::update_Head_mode_comboboxes()
{
    // A rebuild asked for directly makes a pending coalesced one pointless.
    headListRefreshTimer->stop();

    QComboBox *mainList = ui->comboBox_Main_head_ip;
    QComboBox *secondaryList = ui->comboBox_Secondary_head_ip;
    mainList->clear();
    secondaryList->clear();
    // headType is read by the type filter below and again by sendSerialId, so a radio change only
    // takes effect once the lists are rebuilt.
    headType = ui->radioButton_Reciever->isChecked() ? QStringLiteral("RX") : QStringLiteral("TX");
    mainList->setPlaceholderText(QString::fromLatin1(kPlaceholder));
    secondaryList->setPlaceholderText(QString::fromLatin1(kPlaceholder));

    const QTableWidget *table = ui->tableWidget_Devices;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString serial = cellText(table, row, SerialColumn);
        const QString paired = cellText(table, row, PairedColumn);
        if (!textproto::hasRoleDigit(serial))
            continue;
        // In pair mode ('S'), a board qualifies if position 3 of its serial is '1' and its Paired
        // cell is empty, e.g. "BRS10003". Otherwise, it qualifies if position 2 is 'D', position 3
        // is '1' or '2' and the Paired cell is set, e.g. "BRD20000".
        const bool candidate = pairMode == QLatin1Char('S')
            ? serial.at(3) == QLatin1Char('1') && paired.isEmpty()
            : serial.at(2) == QLatin1Char('D')
                && (serial.at(3) == QLatin1Char('1') || serial.at(3) == QLatin1Char('2'))
                && !paired.isEmpty();
        if (!candidate)
            continue;
        const QString type = cellText(table, row, TypeColumn);
        if (type != headType)
            continue;
        const QString ip = cellText(table, row, IpColumn);
        const QString name = cellText(table, row, NameColumn);

        if (pairMode == QLatin1Char('S')) {
            // pairHeads splits this "name ip" text on the space, using piece 0 as the hostname and
            // piece 1 as the IP. Both lists start with the same items.
            const QString itemText = name + QLatin1Char(' ') + ip;
            mainList->addItem(itemText);
            mainList->setItemData(mainList->count() - 1, type, kHeadNamesRole);
            secondaryList->addItem(itemText);
            secondaryList->setItemData(secondaryList->count() - 1, type, kHeadNamesRole);
            continue;
        }
        // A paired board whose partner row is not in the table gives no item, since there is no
        // second IP or hostname to send.
        const int partnerRow = serialIndex.firstRow(textproto::secondaryHeadSerial(serial));
        if (partnerRow < 0)
            continue;
        const QString partnerIp = cellText(table, partnerRow, IpColumn);
        if (partnerIp == ip)
            continue; // only the main head of a pair makes an item
        // The item reads "mainIp partnerIp", and its data reads "mainName partnerName", so
        // unpairHeads can pair them up by position.
        mainList->addItem(ip + QLatin1Char(' ') + partnerIp);
        mainList->setItemData(mainList->count() - 1,
                              name + QLatin1Char(' ') + cellText(table, partnerRow, NameColumn),
                              kHeadNamesRole);
    }
}

// Copies the main list's texts except the one now chosen, so a board cannot be paired with itself.
// Only the text is copied, which is all pairHeads reads.
void NIVO_Darura::update_Secondary_head_mode_combobox()
{
    QComboBox *mainList = ui->comboBox_Main_head_ip;
    QComboBox *secondaryList = ui->comboBox_Secondary_head_ip;
    secondaryList->clear();
    secondaryList->setPlaceholderText(QString::fromLatin1(kPlaceholder));
    const QString chosen = mainList->currentText();
    for (int i = 0; i < mainList->count(); ++i) {
        const QString text = mainList->itemText(i);
        if (text != chosen)
            secondaryList->addItem(text);
    }
}

void NIVO_Darura::on_pushButton_Pair_clicked()
{
    // pairMode must be set before the rebuild, because update_Head_mode_comboboxes chooses its
    // filter by it.
    pairMode = QLatin1Char('S');
    update_Head_mode_comboboxes();
    setButtonActiveStyle(ui->pushButton_Pair, true);
    setButtonActiveStyle(ui->pushButton_Unpair, false);
    ui->label_Secondary_head->show();
    ui->comboBox_Secondary_head_ip->show();
    ui->pushButton_Apply_head_mode->setText(QStringLiteral("Pair"));
}

void NIVO_Darura::on_pushButton_Unpair_clicked()
{
    pairMode = QLatin1Char('D');
    update_Head_mode_comboboxes();
    setButtonActiveStyle(ui->pushButton_Unpair, true);
    setButtonActiveStyle(ui->pushButton_Pair, false);
    ui->label_Secondary_head->hide();
    ui->comboBox_Secondary_head_ip->hide();
    ui->pushButton_Apply_head_mode->setText(QStringLiteral("Unpair"));
}

void NIVO_Darura::on_pushButton_Apply_head_mode_clicked()
{
    if (pairMode == QLatin1Char('S'))
        pairHeads();
    else
        unpairHeads();

    // The search is queued on the event loop 40 ms later, after the requests have gone out, so the
    // table is listed anew.
    if (productMode == 0)
        ui->pushButton_Search_device->hide();
    ui->label_Loading->show();
    QTimer::singleShot(40, this, SLOT(search_devices()));
}

void NIVO_Darura::sendSerialId(const QString &hostname, const QString &number, int roleIndex,
                               QChar modeLetter)
{
    // The type letter is 'R' or 'T' from headType; an empty headType gives a null QChar.
    const QChar typeLetter = headType.isEmpty() ? QChar() : headType.at(0);
    sendToBoardGroup(textproto::request_NewSERIAL_ID(hostname, number, typeLetter, roleIndex, modeLetter));
}

void NIVO_Darura::pairHeads()
{
    const QString mainText = ui->comboBox_Main_head_ip->currentText();
    const QString secondaryText = ui->comboBox_Secondary_head_ip->currentText();
    if (mainText.isEmpty() || secondaryText.isEmpty()) {
        showMessage(QStringLiteral("Select device"), QMessageBox::Warning);
        return;
    }
    const QStringList mainPieces = mainText.split(QLatin1Char(' '));
    const QStringList secondaryPieces = secondaryText.split(QLatin1Char(' '));
    const QString number = lastIpOctet(mainPieces.value(1));
    sendSerialId(mainPieces.at(0), number, 0, QLatin1Char('D'));
    sendSerialId(secondaryPieces.at(0), number, 1, QLatin1Char('D'));
    showMessage(QStringLiteral("Settings were applied successfully"), QMessageBox::Information);
}

// Each board of the pair gets the last octet of its own IP, role 0 and mode 'S'. A missing piece
// becomes an empty string through value().
void NIVO_Darura::unpairHeads()
{
    QComboBox *mainList = ui->comboBox_Main_head_ip;
    const QString mainText = mainList->currentText();
    if (mainText.isEmpty()) {
        showMessage(QStringLiteral("Select device"), QMessageBox::Warning);
        return;
    }
    const QStringList ips = mainText.split(QLatin1Char(' '));
    const QStringList names =
        mainList->itemData(mainList->currentIndex(), kHeadNamesRole).toString().split(QLatin1Char(' '));
    sendSerialId(names.value(0), lastIpOctet(ips.value(0)), 0, QLatin1Char('S'));
    sendSerialId(names.value(1), lastIpOctet(ips.value(1)), 0, QLatin1Char('S'));
    showMessage(QStringLiteral("Settings were applied successfully"), QMessageBox::Information);
}
