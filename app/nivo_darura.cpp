/*
 * Sets up the main window and the helpers its subsystems share. The constructor builds the
 * generated UI, disables every control except the search button, hooks up the table header, the
 * head-mode radios and combo box, and creates the single-shot timer that batches head-list
 * rebuilds. The helpers switch controls and the DHCP or static view, find table items by text, and
 * release the two family sockets, disconnecting each before deleting it. Selection lives in
 * process-wide state, which clearSelectionState empties. scheduleHeadListRefresh pairs the timer
 * with an elapsed clock, so frequent calls are merged into one rebuild.
 */
#include "app/nivo_darura.h"

#include <QHeaderView>
#include <QElapsedTimer>
#include <QIcon>
#include <QTimer>
#include <QUdpSocket>

#include "app/message_box.h"
#include "app/selection_state.h"
#include "hexproto/hex_session.h"
#include "ui_nivo_darura.h"

namespace {
const char *const kActiveButtonStyle =
    "background-color: rgb(96, 144, 194); border: 2.5px solid rgb(189,189,189); "
    "border-radius: 10px; color: rgb(0, 0, 0);";
const char *const kInactiveButtonStyle =
    "background-color: rgb(189,189,189); border: 2.5px solid rgb(96, 144, 194); "
    "border-radius: 10px; color: rgb(0, 0, 0);";
// The head lists are rebuilt once replies pause for this long, so a burst of
// board replies costs one rebuild, and at the latest after the longer delay
// while replies keep trickling in.
const int kHeadListQuietMs = 60;
// Measured from the first call of a burst, not from the latest one.
const int kHeadListMaxDelayMs = 500;
}

NIVO_Darura::NIVO_Darura(QWidget *parent)
    : QMainWindow(parent)
{
    // The window icon below comes from the embedded resources, so they are registered first.
    ensureDaruraResources();
    ui = new Ui::NIVO_Darura;
    ui->setupUi(this);

    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("NIVO Darura"));
    setWindowIcon(QIcon(QStringLiteral(":/img/logos/icon_logo_Corvanta.png")));

    ui->tableWidget_Devices->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableWidget_Devices->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableWidget_Devices->setSortingEnabled(true);

    // setControlsEnabled(false) disables the search button as well, so it is switched back on
    // alone on the next line.
    setControlsEnabled(false);
    ui->pushButton_Search_device->setEnabled(true);

    ui->label_Loading->hide();
    ui->frame_HWID->hide();
    ui->frame_Head_mode->hide();

    setButtonActiveStyle(ui->pushButton_Pair, true);

    QHeaderView *header = ui->tableWidget_Devices->horizontalHeader();
    // Clicks on any header section reach the handler, but only section 0 ("Device IP") acts. It
    // sorts by the hidden last column, which holds the address's sort key.
    connect(header, &QHeaderView::sectionClicked, header,
            [this](int section) { onHeaderSectionClicked(section); }, Qt::DirectConnection);
    connect(ui->radioButton_Reciever, &QRadioButton::clicked, this, &NIVO_Darura::update_Head_mode_comboboxes);
    connect(ui->radioButton_Transmitter, &QRadioButton::clicked, this, &NIVO_Darura::update_Head_mode_comboboxes);
    connect(ui->comboBox_Main_head_ip, &QComboBox::currentIndexChanged,
            this, &NIVO_Darura::update_Secondary_head_mode_combobox);

    // A user may type over a serial id; keep the index and the pairs in step.
    connect(ui->tableWidget_Devices, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Only cells tracked by the serial index matter. Edits anywhere else in the table are
        // ignored.
        if (!serialIndex.contains(item))
            return;
        serialIndex.rekey(item);
        updatePairedColumn();
        scheduleHeadListRefresh();
    });

    // Parented to the window, so Qt deletes the timer along with it.
    headListRefreshTimer = new QTimer(this);
    headListRefreshTimer->setSingleShot(true);
    headListRefreshTimer->setInterval(kHeadListQuietMs);
    connect(headListRefreshTimer, &QTimer::timeout, this, &NIVO_Darura::update_Head_mode_comboboxes);
}

NIVO_Darura::~NIVO_Darura()
{
    delete ui;
    ui = nullptr;
    // The sockets are released after the UI is gone. Each release disconnects the socket before
    // deleting it, so no readyRead can reach the window while it is being destroyed.
    delete hexSession;
    hexSession = nullptr;
    releaseBoardSocket();
    releaseProbeReplySocket();
}

void NIVO_Darura::setControlsEnabled(bool enabled)
{
    ui->pushButton_Search_device->setEnabled(enabled);
    ui->pushButton_Apply_IP->setEnabled(enabled);
    ui->pushButton_Apply_Name->setEnabled(enabled);
    ui->pushButton_Apply_Credentials->setEnabled(enabled);
    ui->pushButton_Device_Restart->setEnabled(enabled);
    ui->pushButton_Open_Device->setEnabled(enabled);
    ui->pushButton_Factory_Reset->setEnabled(enabled);
    ui->pushButton_Save_COM->setEnabled(enabled);
    ui->radioButton_DHCP->setEnabled(enabled);
    ui->radioButton_Static->setEnabled(enabled);
    ui->lineEdit_Name->setEnabled(enabled);
    // A DHCP device's addresses are not the user's to edit.
    if (ipModeFlag() != QLatin1String("00"))
        setAddressFieldsEnabled(enabled);
}

void NIVO_Darura::setAddressFieldsEnabled(bool enabled)
{
    ui->lineEdit_IPv4_Address->setEnabled(enabled);
    ui->lineEdit_Subnet_Mask->setEnabled(enabled);
    ui->lineEdit_Default_Gateway->setEnabled(enabled);
}

void NIVO_Darura::clearIpSettings()
{
    // Unchecking both radios of one group needs the group's exclusivity off.
    ui->radioButton_DHCP->setAutoExclusive(false);
    ui->radioButton_Static->setAutoExclusive(false);
    ui->radioButton_DHCP->setChecked(false);
    ui->radioButton_Static->setChecked(false);
    // Exclusivity is turned back on so that later clicks again behave as one radio group.
    ui->radioButton_DHCP->setAutoExclusive(true);
    ui->radioButton_Static->setAutoExclusive(true);
    ui->lineEdit_IPv4_Address->clear();
    ui->lineEdit_Default_Gateway->clear();
    ui->lineEdit_Subnet_Mask->clear();
}

void NIVO_Darura::showDhcpView()
{
    setAddressFieldsEnabled(false);
    ui->radioButton_DHCP->setChecked(true);
    ui->radioButton_Static->setChecked(false);
}

void NIVO_Darura::showStaticView()
{
    setAddressFieldsEnabled(true);
    ui->radioButton_DHCP->setChecked(false);
    ui->radioButton_Static->setChecked(true);
}

void NIVO_Darura::setButtonActiveStyle(QPushButton *button, bool active)
{
    button->setStyleSheet(QString::fromLatin1(active ? kActiveButtonStyle : kInactiveButtonStyle));
}

// Scans rows top to bottom and returns the first exact match. Rows without an item or with empty
// text are skipped, so searching for an empty text always gives nullptr.
QTableWidgetItem *NIVO_Darura::findItemByText(QTableWidget *table, int column, const QString &text)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *item = table->item(row, column);
        if (!item || item->text().isEmpty())
            continue;
        if (item->text() == text)
            return item;
    }
    return nullptr;
}

void NIVO_Darura::releaseBoardSocket()
{
    if (!boardSocket)
        return;
    // Cuts every connection before deletion, so no queued slot can run for this socket afterwards.
    QObject::disconnect(boardSocket, nullptr, nullptr, nullptr);
    delete boardSocket;
    boardSocket = nullptr;
}

void NIVO_Darura::releaseProbeReplySocket()
{
    if (!probeReplySocket)
        return;
    QObject::disconnect(probeReplySocket, nullptr, nullptr, nullptr);
    delete probeReplySocket;
    probeReplySocket = nullptr;
}

void NIVO_Darura::clearSelectionState()
{
    setSelectedDeviceIp(QString());
    setSelectedBoardHostname(QString());
}

// Trace: with replies every 40 ms, the first call starts the clock and the 60 ms timer. Each later
// call restarts the timer. Once 500 ms have passed, calls stop restarting it, so the rebuild fires
// within 60 ms. After the timeout the timer is idle again, and the next call opens a new window.
void NIVO_Darura::scheduleHeadListRefresh()
{
    if (!headListRefreshTimer->isActive())
        headListRefreshPending.start();
    else if (headListRefreshPending.elapsed() >= kHeadListMaxDelayMs)
        return; // let the pending rebuild happen
    headListRefreshTimer->start();
}
