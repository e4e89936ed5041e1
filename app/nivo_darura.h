#pragma once

#include <QChar>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QMainWindow>
#include <QString>

#include "textproto/board_record.h"
#include "textproto/serial_index.h"

class QNetworkDatagram;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QUdpSocket;
class HexDeviceSession;
QT_BEGIN_NAMESPACE
namespace Ui { class NIVO_Darura; }
QT_END_NAMESPACE

// The main window. Its slots are spread over the subsystem folders: the
// product selector and table in app/, the text-protocol search, commands
// and head mode in textproto/, the hex-protocol listing, row click and
// "Save COM" in hexproto/.
class NIVO_Darura : public QMainWindow
{
    Q_OBJECT

public:
    explicit NIVO_Darura(QWidget *parent = nullptr);
    ~NIVO_Darura() override;

    // Window helpers shared by the subsystems.
    void setControlsEnabled(bool enabled);
    void clearIpSettings();
    void showDhcpView();
    void showStaticView();
    static void setButtonActiveStyle(QPushButton *button, bool active);
    static QTableWidgetItem *findItemByText(QTableWidget *table, int column, const QString &text);
    void releaseBoardSocket();
    void releaseProbeReplySocket();
    void clearSelectionState();

    // Product selector and device table.
    void resetDeviceTable();
    void setFamilyFramesVisible(bool visible);
    void openBoardSocket();
    void openProbeReplySocket();

    // Text-protocol reply handling (pure enough to be driven by benchmarks).
    // Returns false when the notification's handling must end here.
    bool handleBoardDatagram(const QNetworkDatagram &datagram);
    void finishBoardNotification();
    // Fills the "Paired" column where a board's partner is listed; with a
    // row given, only what that new row can have changed.
    void updatePairedColumn(int newRow = -1);

    static QString lastIpOctet(const QString &text);

    // Read-only access for tests, tools and dialogs.
    int productModeValue() const { return productMode; }
    const QList<BoardRecord> &boardList() const { return boards; }
    HexDeviceSession *currentHexSession() const { return hexSession; }
    QUdpSocket *currentBoardSocket() const { return boardSocket; }
    QUdpSocket *currentProbeReplySocket() const { return probeReplySocket; }
    QChar currentPairMode() const { return pairMode; }
    QString currentHeadType() const { return headType; }

public slots:
    void hide_loading_label();
    void on_pushButton_Search_device_clicked();
    void on_pushButton_Apply_IP_clicked();
    void on_tableWidget_Devices_cellClicked(int row, int column);
    void on_radioButton_DHCP_clicked();
    void on_radioButton_Static_clicked();
    void search_devices();
    void on_pushButton_Open_Device_clicked();
    void on_pushButton_Device_Restart_clicked();
    void on_pushButton_Factory_Reset_clicked();
    void on_pushButton_Apply_Name_clicked();
    void on_pushButton_Save_COM_clicked();
    void on_pushButton_Apply_Credentials_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void onReadyReadVortelanData();
    void onReadyReadQuendrixData();
    void on_pushButton_Apply_HWID_clicked();
    void on_pushButton_Apply_head_mode_clicked();
    void update_Head_mode_comboboxes();
    void update_Secondary_head_mode_combobox();
    void on_pushButton_Pair_clicked();
    void on_pushButton_Unpair_clicked();

private:
    void onHeaderSectionClicked(int section);
    void setAddressFieldsEnabled(bool enabled);
    void sendToBoardGroup(const QByteArray &request);
    void setFamilyColumns();
    void searchHexDevices();
    void selectHexDevice(int row);
    void selectBoard(int row);
    void applyHexIpSettings();
    void applyTextIpSettings();
    void pairHeads();
    void sendSerialId(const QString &hostname, const QString &number, int roleIndex, QChar modeLetter);
    void unpairHeads();
    void scheduleHeadListRefresh();
    void pairRow(int row);

    int productMode = 0;
    HexDeviceSession *hexSession = nullptr;
    QList<QHostAddress> knownBoardAddresses;
    QList<BoardRecord> boards;
    QUdpSocket *boardSocket = nullptr;
    QUdpSocket *probeReplySocket = nullptr;
    QString headType;
    int deviceRowCount = 0;
    bool sortAscendingNext = true;
    QChar pairMode = QLatin1Char('S');
    Ui::NIVO_Darura *ui = nullptr;

    // Serial id -> table items of the "Serial ID" column, so that pairing a
    // new row and rebuilding the head lists never rescan the whole table.
    SerialIndex serialIndex;
    // Coalesces head-list rebuilds while a burst of replies is listed.
    QTimer *headListRefreshTimer = nullptr;
    QElapsedTimer headListRefreshPending;
};
