// Commands that write to a hex-protocol device. None waits for an answer.
#include "hexproto/hex_session.h"

#include <QThread>

#include <functional>

#include "app/ipv4_text.h"
#include "app/selection_state.h"
#include "hexproto/hex_codec.h"
#include "hexproto/hex_frames.h"
#include "hexproto/hex_state.h"

using namespace hexproto;

// A held record proves the device accepts the current credentials. The
// socket is closed once the frame is out: a socket left holding port 1888
// would make every later discovery fail to bind, and nothing is read here.
void HexDeviceSession::sendCommandFrame(const std::function<QString()> &buildFrame)
{
    try {
        if (!ensureRecord())
            return;
        bindToInterface();
        sendFrame(buildFrame());
    } catch (...) {
        // Malformed discovery data or a field that does not fit: nothing is sent.
    }
    exchangeSocket.close();
}

void HexDeviceSession::sendControlCommand(ControlCommand command)
{
    sendCommandFrame([&] {
        return controlFrame(command, macHex, hexState().currentUsername, hexState().currentPassword);
    });
}

void HexDeviceSession::restartDevice()
{
    sendControlCommand(ControlCommand::Restart);
}

void HexDeviceSession::factoryReset()
{
    sendControlCommand(ControlCommand::FactoryReset);
}

void HexDeviceSession::saveComSettings(int baudrateIndex, int workModeIndex, int flowControlIndex)
{
    sendCommandFrame([&] {
        return serialSettingsFrame(macHex, hexState().currentUsername, hexState().currentPassword,
                                   baudrateIndex, workModeIndex, flowControlIndex);
    });
}

void HexDeviceSession::setIpAddress(const QString &address)
{
    if (!isValidIpv4Text(address.toUtf8()))
        throw -1;
    hexState().deviceIpAddress = address;
}

void HexDeviceSession::setSubnetMask(const QString &mask)
{
    if (!isValidIpv4Text(mask.toUtf8()))
        throw -1;
    hexState().deviceSubnetMask = mask;
}

void HexDeviceSession::setDefaultGateway(const QString &gateway)
{
    if (!isValidIpv4Text(gateway.toUtf8()))
        throw -1;
    hexState().deviceDefaultGateway = gateway;
}

QString HexDeviceSession::buildSettingsFrame()
{
    HexSharedState &shared = hexState();
    if (shared.deviceIpAddress.isEmpty())
        queryIpAddress();
    if (shared.deviceDefaultGateway.isEmpty())
        queryDefaultGateway();
    if (shared.deviceSubnetMask.isEmpty())
        querySubnetMask();

    SettingsFrameFields fields;
    fields.macHex = macHex;
    fields.username = shared.currentUsername;
    fields.password = shared.currentPassword;
    fields.ipModeFlag = ipModeFlag();
    fields.ipAddress = shared.deviceIpAddress;
    fields.gateway = shared.deviceDefaultGateway;
    fields.subnetMask = shared.deviceSubnetMask;
    fields.nameHex = nameChangePending ? newNameHex : nameHex;
    // Only a name/credential change writes new credentials; any other
    // settings write keeps the ones the device accepts now.
    fields.newUsername = nameChangePending ? newUsername : shared.currentUsername;
    fields.newPassword = nameChangePending ? newPassword : shared.currentPassword;
    nameChangePending = false;
    return settingsFrame(fields);
}

int HexDeviceSession::applyConfig()
{
    try {
        refreshFromDiscovery();
        // Built before binding: filling a missing address may run a read
        // exchange, which closes the socket when it is done.
        const QString settings = buildSettingsFrame();
        const QString commit = controlFrame(ControlCommand::Commit, macHex, hexState().currentUsername,
                                            hexState().currentPassword);
        bindToInterface();
        sendFrame(settings);
        QThread::msleep(1);
        sendFrame(commit);
        exchangeSocket.close();
        return 1;
    } catch (...) {
        exchangeSocket.close();
        return -1;
    }
}

bool HexDeviceSession::setNameAndCredentials(const QString &name, const QString &username,
                                            const QString &password)
{
    // Counted as they go on the wire: a longer field would shift the frame.
    if (username.toUtf8().size() > kMaxCredentialBytes || password.toUtf8().size() > kMaxCredentialBytes
        || name.toUtf8().size() > kMaxNameBytes)
        return false;

    HexSharedState &shared = hexState();
    newUsername = username;
    newPassword = password;
    newNameHex = textToHexField(name, kNameFieldWidth);
    nameChangePending = true;

    if (applyConfig() == 1) {
        shared.currentUsername = newUsername;
        shared.currentPassword = newPassword;
        nameHex = newNameHex;
        nameWritten = true;
        shared.deviceName = name;
        return true;
    }
    newUsername = shared.currentUsername;
    newPassword = shared.currentPassword;
    newNameHex = nameHex;
    return false;
}
