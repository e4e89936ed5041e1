/*
 * Talks to one discovered hex-protocol device over UDP. A session learns the device's MAC and name
 * from the discovery lists, then reads its settings record by broadcasting a read frame and
 * keeping only datagrams sent by that device. Construction throws a C string for an address that
 * is not IPv4 text or for credentials that fail their checks, and puts the credentials into the
 * shared hexState, from which read frames are built. Every query goes through ensureRecord, which
 * runs the exchange only while no reply is held: the first query pays for the round trip and later
 * ones decode the cached hex. Queries that read a value also copy it into hexState.
 */
#include "hexproto/hex_session.h"

#include <QDebug>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QThread>

#include "app/ipv4_text.h"
#include "app/selection_state.h"
#include "hexproto/hex_codec.h"
#include "hexproto/hex_discovery.h"
#include "hexproto/hex_frames.h"
#include "hexproto/hex_state.h"
#include "hexproto/settings_record.h"

using namespace hexproto;

namespace {
void warn(const char *text)
{
    QMessageBox::warning(nullptr, QStringLiteral("Warning"), QString::fromLatin1(text));
}
}

HexDeviceSession::HexDeviceSession(const QString &ip)
    : ipAddress(ip)
{
    if (!isValidIpv4Text(ip.toUtf8()))
        throw "Invalid IP error";
}

HexDeviceSession::HexDeviceSession(const QString &ip, const QString &username, const QString &password)
    : HexDeviceSession(ip)
{
    // This throw comes after checkCredentials has already shown its warning box.
    if (!checkCredentials(username, password))
        throw "Invalid username or password error";
    newUsername = username;
    newPassword = password;
    // Read frames take their credentials from the shared state, not from these members.
    hexState().currentUsername = username;
    hexState().currentPassword = password;
}

HexDeviceSession::~HexDeviceSession() = default;

// Only the first failing check is warned about. Lengths are checked before emptiness, and in UTF-8
// bytes, so "é" counts as two.
bool HexDeviceSession::checkCredentials(const QString &username, const QString &password)
{
    // Counted in UTF-8 bytes: that is what has to fit the 6-byte fields.
    if (username.toUtf8().size() > kMaxCredentialBytes) {
        warn("Username is too long");
        return false;
    }
    if (password.toUtf8().size() > kMaxCredentialBytes) {
        warn("Password is too long");
        return false;
    }
    if (username.isEmpty()) {
        warn("Enter username");
        return false;
    }
    if (password.isEmpty()) {
        warn("Enter password");
        return false;
    }
    return true;
}

bool HexDeviceSession::setCredentials(const QString &username, const QString &password)
{
    if (!checkCredentials(username, password))
        return false;
    hexState().currentUsername = username;
    hexState().currentPassword = password;
    // The new pair replaces the shared one before the exchange and stays there even when the
    // device refuses it.
    return exchange();
}

void HexDeviceSession::refreshFromDiscovery()
{
    // Discovery runs again only when this address is missing from the last results; otherwise the
    // stored replies are reused.
    bool listed = false;
    const QList<QHostAddress> addresses = discoveredAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.toString() == ipAddress) {
            listed = true;
            break;
        }
    }
    if (!listed)
        discoverHexDevices(discoverySocket);

    const QList<QString> replies = discoveredReplies();
    for (const QString &entry : replies) {
        // A reply too short to hold an address throws int, and so does a matching reply too short
        // for the MAC and name.
        if (entry.size() < 10)
            throw -1;
        const QString addressHex = discoveryAddressHex(entry);
        if (addressHex.isEmpty() || hexToDotted(addressHex) != ipAddress)
            continue;
        if (entry.size() < 38)
            throw -1;
        ipHex = addressHex;
        macHex = discoveryMacHex(entry);
        // Once nameWritten is set, the name from discovery no longer replaces the stored one.
        if (!nameWritten) {
            nameHex = discoveryNameHex(entry);
            hexState().deviceName = decodeNameField(nameHex);
        }
    }
}

void HexDeviceSession::bindToInterface()
{
    // The local address comes from the map of the last successful discovery; a device missing from
    // it gives a null QHostAddress.
    const QHostAddress local = replyInterfaceMap().value(QHostAddress(ipAddress));
    qDebug().noquote() << "Ip for sending: " << local.toString();
    if (!exchangeSocket.bind(local, hexdiscovery::kLocalPort, QAbstractSocket::DefaultForPlatform))
        qDebug().noquote() << "Error binding to port:" << exchangeSocket.errorString();
}

QByteArray HexDeviceSession::readReply()
{
    // Only the device may answer for itself; every datagram is taken at its
    // own size.
    const QHostAddress device(ipAddress);
    QByteArray result;
    while (exchangeSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = exchangeSocket.receiveDatagram();
        // IPv4-mapped senders compare equal to the plain address, so replies that arrive in mapped
        // form still match.
        if (!datagram.senderAddress().isEqual(device, QHostAddress::ConvertV4MappedToIPv4))
            continue;
        // Several datagrams from the device are joined into one hex string.
        result += datagram.data().toHex();
    }
    return result;
}

bool HexDeviceSession::exchange()
{
    // A device that keeps silent, or keeps answering with an unknown length,
    // must not hold the window: after a few attempts the read counts as
    // refused, which is how every caller already reports it.
    for (int attempt = 0; attempt < kMaxExchangeAttempts; ++attempt) {
        // Each attempt rereads the discovery results, so a device missing from them brings on a
        // fresh discovery.
        refreshFromDiscovery();
        if (macHex.isEmpty())
            break; // not among the devices that answered the discovery
        QString readFrame;
        try {
            readFrame = controlFrame(ControlCommand::Read, macHex, hexState().currentUsername,
                                     hexState().currentPassword);
        } catch (const FrameFieldError &) {
            // A field that does not fit the frame ends the attempts as a refusal.
            break;
        }
        bindToInterface();
        sendFrame(readFrame);
        // After the fixed wait, whatever has arrived is read without blocking.
        QThread::msleep(kReplyWaitMs);
        reply = readReply();
        // The socket is closed after each attempt, so the next bind to the local port succeeds.
        exchangeSocket.close();
        if (reply.size() == kSettingsRecordHexLength)
            return true;
        // A reply of refusal length stops at once; any other wrong length tries again, up to
        // kMaxExchangeAttempts times.
        if (reply.size() == kRefusalHexLength) {
            reply.clear();
            return false;
        }
    }
    reply.clear();
    return false;
}

void HexDeviceSession::sendFrame(const QString &frameHex)
{
    // The frame goes to broadcast, not to the device's address; readReply sorts the answers by
    // sender.
    exchangeSocket.writeDatagram(hexToBytes(frameHex), QHostAddress::Broadcast, hexdiscovery::kDevicePort);
}

bool HexDeviceSession::ensureRecord()
{
    // A held reply is reused as it is; only an empty one, never read or cleared by a failed
    // exchange, starts a new exchange.
    return !reply.isEmpty() || exchange();
}

QString HexDeviceSession::queryIpMode()
{
    // The flag is cleared first, so a failed read leaves it empty instead of holding an earlier
    // mode.
    setIpModeFlag(QString());
    if (!ensureRecord())
        return QStringLiteral("-1");
    const QString mode = recordIpMode(QString::fromLatin1(reply));
    setIpModeFlag(mode);
    return mode;
}

QString HexDeviceSession::readAddress(int position)
{
    if (!ensureRecord())
        return QStringLiteral("-1");
    return recordAddress(QString::fromLatin1(reply), position);
}

QString HexDeviceSession::queryIpAddress()
{
    const QString address = readAddress(kRecordIpAddressPos);
    // The sentinel is passed on without touching ipHex or the shared state.
    if (address == QLatin1String("-1"))
        return address;
    ipHex = recordIpAddressHex(QString::fromLatin1(reply));
    hexState().deviceIpAddress = address;
    return address;
}

QString HexDeviceSession::queryDefaultGateway()
{
    const QString gateway = readAddress(kRecordGatewayPos);
    if (gateway != QLatin1String("-1"))
        hexState().deviceDefaultGateway = gateway;
    return gateway;
}

QString HexDeviceSession::querySubnetMask()
{
    const QString mask = readAddress(kRecordSubnetMaskPos);
    if (mask != QLatin1String("-1"))
        hexState().deviceSubnetMask = mask;
    return mask;
}

int HexDeviceSession::queryBaudrate()
{
    // -1 without a record, which leaves the combo box with nothing chosen.
    return ensureRecord() ? recordBaudrateIndex(QString::fromLatin1(reply)) : -1;
}

int HexDeviceSession::queryFlowControl()
{
    return ensureRecord() ? recordFlowControlIndex(QString::fromLatin1(reply)) : -1;
}

int HexDeviceSession::queryWorkMode()
{
    return ensureRecord() ? recordWorkModeIndex(QString::fromLatin1(reply)) : -1;
}
