// The product selector: switching family rebuilds the table, shows the
// family's frames and opens or releases the family's socket.
#include "app/nivo_darura.h"

#include <QDebug>
#include <QMessageBox>
#include <QUdpSocket>

#include "textproto/requests.h"
#include "textproto/udp_receive_buffer.h"
#include "ui_nivo_darura.h"

void NIVO_Darura::setFamilyFramesVisible(bool visible)
{
    ui->frame_App_name->setVisible(visible);
    ui->frame_Options->setVisible(visible);
    ui->frame_Update_credentials->setVisible(visible);
}

// The combo index becomes the product mode directly. Resetting the table under the new mode clears
// that mode's board lists. Mode 0 releases both sockets, mode 1 keeps only the board socket and
// mode 2 keeps only the probe-reply socket. Any other index leaves the sockets as they were.
void NIVO_Darura::on_comboBox_currentIndexChanged(int index)
{
    productMode = index;
    resetDeviceTable();
    clearSelectionState();
    ui->frame_HWID->hide();
    ui->frame_Head_mode->hide();
    setFamilyColumns();

    switch (productMode) {
    case 0:
        setFamilyFramesVisible(true);
        releaseBoardSocket();
        releaseProbeReplySocket();
        break;
    case 1:
        setFamilyFramesVisible(false);
        releaseProbeReplySocket();
        openBoardSocket();
        ui->frame_HWID->show();
        ui->frame_Head_mode->show();
        break;
    case 2:
        setFamilyFramesVisible(false);
        releaseBoardSocket();
        openProbeReplySocket();
        break;
    default:
        break;
    }
}

// Does nothing when a socket already exists. The socket is bound to the group address itself, and
// the receive buffer is enlarged only after a successful bind. Bind and join failures are only
// logged: the socket is still kept, connected, and sent one timeout-reset request to the group.
void NIVO_Darura::openBoardSocket()
{
    if (boardSocket)
        return;
    boardSocket = new QUdpSocket;
    const QHostAddress group(textproto::kBoardGroup);
    if (!boardSocket->bind(group, textproto::kBoardPort))
        qDebug().noquote() << "Error binding to port:" << boardSocket->errorString();
    else
        textproto::enlargeReceiveBuffer(*boardSocket);
    if (!boardSocket->joinMulticastGroup(group))
        qDebug().noquote() << "Error joining multicast group:" << boardSocket->errorString();
    connect(boardSocket, SIGNAL(readyRead()), this, SLOT(onReadyReadVortelanData()));
    boardSocket->writeDatagram(textproto::request_TimeoutReset(), group, textproto::kBoardPort);
}

// Binds on every IPv4 interface. A bind failure shows a box, but the socket is kept and connected
// either way, so a later call returns early at the check above.
void NIVO_Darura::openProbeReplySocket()
{
    if (probeReplySocket)
        return;
    probeReplySocket = new QUdpSocket;
    if (!probeReplySocket->bind(QHostAddress::AnyIPv4, textproto::kProbeReplyPort)) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Error"),
                        QStringLiteral("Error binding to port: 1905"), QMessageBox::Ok);
        box.exec();
    } else {
        textproto::enlargeReceiveBuffer(*probeReplySocket);
    }
    connect(probeReplySocket, SIGNAL(readyRead()), this, SLOT(onReadyReadQuendrixData()));
}
