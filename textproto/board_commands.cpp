// Command buttons and addressing radios, acting on the selected device of
// the current family.
#include "app/nivo_darura.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>

#include "app/ipv4_text.h"
#include "app/message_box.h"
#include "app/selection_state.h"
#include "hexproto/hex_session.h"
#include "hexproto/hex_state.h"
#include "textproto/requests.h"
#include "ui_nivo_darura.h"

namespace {
// Success box shown right after a request is sent; no reply from the device is awaited.
void reportApplied()
{
    showMessage(QStringLiteral("Settings were applied successfully"), QMessageBox::Information);
}

// Shared warning for invalid address text and for a failed hex-session apply.
void reportIpError()
{
    showMessage(QStringLiteral("Error in applying IP"), QMessageBox::Warning);
}
}

// The web interface of the site's KVM gateway, opened by "Open Device" for
// the "VORTELAN Devices" family; the gateway answers on its local host name.
static const char *const kGatewayUrl = "https://vortelan-gateway.local";

// Does nothing while boardSocket is null, which is the case from construction until a socket is
// created.
void NIVO_Darura::sendToBoardGroup(const QByteArray &request)
{
    if (boardSocket)
        boardSocket->writeDatagram(request, QHostAddress(textproto::kBoardGroup), textproto::kBoardPort);
}

// Mode 0 goes through the hex session, and does nothing when there is none; mode 1 sends a reboot
// request naming the selected board's hostname; any other mode does nothing.
void NIVO_Darura::on_pushButton_Device_Restart_clicked()
{
    if (productMode == 0 && hexSession)
        hexSession->restartDevice();
    else if (productMode == 1)
        sendToBoardGroup(textproto::request_Reboot(selectedBoardHostname()));
}

// Same dispatch as the restart button, with the factory reset request.
void NIVO_Darura::on_pushButton_Factory_Reset_clicked()
{
    if (productMode == 0 && hexSession)
        hexSession->factoryReset();
    else if (productMode == 1)
        sendToBoardGroup(textproto::request_Factory_Reset(selectedBoardHostname()));
}

// Refuses in every mode when no device is selected; mode 0 takes the hex path, modes 1 and 2 the
// text path, and other modes do nothing.
void NIVO_Darura::on_pushButton_Apply_IP_clicked()
{
    if (selectedDeviceIp().isEmpty()) {
        showMessage(QStringLiteral("Select device"), QMessageBox::Warning);
        return;
    }
    if (productMode == 0)
        applyHexIpSettings();
    else if (productMode == 1 || productMode == 2)
        applyTextIpSettings();
}

// Mode 1 sends hostname-addressed board requests through boardSocket on kBoardPort; mode 2 sends
// hostname-free requests, converted to UTF-8, through probeReplySocket on kProbePort; either way
// the datagram goes straight to the selected device's IP.
void NIVO_Darura::applyTextIpSettings()
{
    const bool boardFamily = productMode == 1;
    const QString hostname = selectedBoardHostname();
    // Only the board family needs a hostname, because its requests name the target board.
    if (boardFamily && hostname.isEmpty()) {
        showMessage(QStringLiteral("Hostname is empty"), QMessageBox::Warning);
        return;
    }
    QUdpSocket *socket = boardFamily ? boardSocket : probeReplySocket;
    const quint16 port = boardFamily ? textproto::kBoardPort : textproto::kProbePort;
    const QHostAddress device(selectedDeviceIp());

    QByteArray request;
    // DHCP is tested first; with neither radio checked a warning is shown and nothing is sent.
    if (ui->radioButton_DHCP->isChecked()) {
        request = boardFamily ? textproto::request_NewIP_dhcp(hostname)
                              : textproto::request_Quendrix_NewIP_dhcp().toUtf8();
    } else if (!ui->radioButton_Static->isChecked()) {
        showMessage(QStringLiteral("Select IP allocation"), QMessageBox::Warning);
        return;
    } else {
        const QString address = ui->lineEdit_IPv4_Address->text();
        const QString mask = ui->lineEdit_Subnet_Mask->text();
        const QString gateway = ui->lineEdit_Default_Gateway->text();
        for (const QString &text : {address, mask, gateway}) {
            if (!isValidIpv4Text(text.toUtf8())) {
                reportIpError();
                return;
            }
        }
        request = boardFamily ? textproto::request_NewIP_static(address, mask, gateway, hostname)
                              : textproto::request_Quendrix_NewIP_static(address, mask, gateway).toUtf8();
    }
    // Without a socket nothing is sent, yet success is still reported.
    if (socket)
        socket->writeDatagram(request, device, port);
    reportApplied();
}

void NIVO_Darura::applyHexIpSettings()
{
    // Controls stay disabled while applying and are enabled again only on the failure paths.
    setControlsEnabled(false);
    try {
        // Throwing lets a missing session take the same catch path as a failure in any session
        // call.
        if (!hexSession)
            throw -1;
        hexSession->setIpAddress(ui->lineEdit_IPv4_Address->text());
        hexSession->setSubnetMask(ui->lineEdit_Subnet_Mask->text());
        hexSession->setDefaultGateway(ui->lineEdit_Default_Gateway->text());
        // A negative result from applyConfig marks the apply as failed.
        if (hexSession->applyConfig() < 0) {
            reportIpError();
            setControlsEnabled(true);
            return;
        }
        // Give the device time to take its new address before listing again.
        if (ui->radioButton_DHCP->isChecked())
            QTimer::singleShot(5500, this, SLOT(search_devices()));
        else if (ui->radioButton_Static->isChecked())
            QTimer::singleShot(3000, this, SLOT(search_devices()));
        // Success is also reported when neither radio is checked, in which case no new search is
        // scheduled.
        reportApplied();
    } catch (...) {
        // Catches anything thrown, including from the three setters.
        reportIpError();
        setControlsEnabled(true);
    }
}

// The current username and password from the shared hex state are sent along with the new name; a
// false result means the name is too long. The field is cleared whether or not the name was taken,
// but is left as it is when no session exists.
void NIVO_Darura::on_pushButton_Apply_Name_clicked()
{
    if (!hexSession)
        return;
    const HexSharedState &shared = hexState();
    if (!hexSession->setNameAndCredentials(ui->lineEdit_Name->text(), shared.currentUsername,
                                           shared.currentPassword))
        showMessage(QStringLiteral("Name is too long"), QMessageBox::Warning);
    ui->lineEdit_Name->clear();
}

void NIVO_Darura::on_pushButton_Apply_HWID_clicked()
{
    const QString text = ui->lineEdit_Apply_HWID->text();
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // The first run of digits must be the whole text: "12a" captures "12" and is rejected. Empty
    // text passes here because the missing capture compares equal to an empty string, and is then
    // rejected by the range check.
    if (digits.match(text).captured(0) != text) {
        showMessage(QStringLiteral("Data should be in num format"), QMessageBox::Warning);
        return;
    }
    const QString hostname = selectedBoardHostname();
    int maximum = 0;
    // "ast3" is tested first, so a hostname containing both markers gets the limit of 9999; a
    // hostname with neither returns silently without a message.
    if (hostname.contains(QLatin1String("ast3")))
        maximum = 9999;
    else if (hostname.contains(QLatin1String("hse")))
        maximum = 99;
    else
        return;

    bool fits = false;
    const int value = text.toInt(&fits, 10);
    // A digit string too large for int sets fits to false, so "99999999999" gets the range
    // message; "0042" reads as 42 and is sent as written.
    if (!fits || value < 1 || value > maximum) {
        showMessage(QStringLiteral("Data should be from 1 to %1").arg(maximum), QMessageBox::Warning);
        return;
    }
    sendToBoardGroup(textproto::request_NewHWID(text, hostname));
    reportApplied();
}

void NIVO_Darura::on_pushButton_Open_Device_clicked()
{
    // Mode 0 opens the selected device's own web page over http; mode 1 opens the fixed gateway
    // page whatever is selected; other modes do nothing.
    if (productMode == 0) {
        if (!selectedDeviceIp().isEmpty())
            QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + selectedDeviceIp(), QUrl::TolerantMode));
    } else if (productMode == 1) {
        QDesktopServices::openUrl(QUrl(QString::fromLatin1(kGatewayUrl)));
    }
}

void NIVO_Darura::on_radioButton_DHCP_clicked()
{
    // "00" marks DHCP and "80" marks static; setControlsEnabled reads this flag to decide whether
    // the address fields follow.
    setIpModeFlag(QStringLiteral("00"));
    showDhcpView();
}

void NIVO_Darura::on_radioButton_Static_clicked()
{
    showStaticView();
    setIpModeFlag(QStringLiteral("80"));
}
