#pragma once

#include <QByteArray>
#include <QString>
#include <QUdpSocket>

#include <functional>

namespace hexproto { enum class ControlCommand : unsigned char; }

// The handle on one hex-protocol device: it finds the device in the
// discovery results, talks to it from the local address that reached it,
// reads its settings record once and writes commands to it. Frames name
// their device by MAC and are broadcast, so a device is reachable whatever
// its current address settings.
class HexDeviceSession
{
public:
    // Both throw `const char*` for an address that is not dotted IPv4 text;
    // the second also for credentials that break the length rules.
    explicit HexDeviceSession(const QString &ip);
    HexDeviceSession(const QString &ip, const QString &username, const QString &password);
    ~HexDeviceSession();
    HexDeviceSession(const HexDeviceSession &) = delete;
    HexDeviceSession &operator=(const HexDeviceSession &) = delete;

    // Length rules of user name and password, each with its warning box.
    bool checkCredentials(const QString &username, const QString &password);
    // Makes the pair current for every session and tries it on the device.
    bool setCredentials(const QString &username, const QString &password);

    // Reads the settings record; false when the device refused the
    // credentials or never gave a usable answer.
    bool exchange();
    void refreshFromDiscovery();
    void bindToInterface();
    QByteArray readReply();

    QString queryIpMode();
    QString queryIpAddress();
    QString queryDefaultGateway();
    QString querySubnetMask();
    int queryBaudrate();
    int queryFlowControl();
    int queryWorkMode();

    // Commands.
    void restartDevice();
    void factoryReset();
    void saveComSettings(int baudrateIndex, int workModeIndex, int flowControlIndex);
    void setIpAddress(const QString &address);
    void setSubnetMask(const QString &mask);
    void setDefaultGateway(const QString &gateway);
    int applyConfig();
    bool setNameAndCredentials(const QString &name, const QString &username, const QString &password);

    // What the session knows, for the window and for tests.
    QString deviceMacHex() const { return macHex; }
    bool holdsRecord() const { return !reply.isEmpty(); }

    // Field widths on the wire, in UTF-8 bytes.
    static constexpr int kMaxCredentialBytes = 6;
    static constexpr int kMaxNameBytes = 16;
    static constexpr int kMaxExchangeAttempts = 5;
    static constexpr unsigned long kReplyWaitMs = 50;

private:
    bool ensureRecord();
    QString readAddress(int position);
    void sendFrame(const QString &frameHex);
    void sendCommandFrame(const std::function<QString()> &buildFrame);
    void sendControlCommand(hexproto::ControlCommand command);
    QString buildSettingsFrame();

    QUdpSocket discoverySocket;
    QString ipAddress;
    QString ipHex;
    QString macHex;
    QString nameHex;
    QString newNameHex;
    QString newUsername;
    QString newPassword;
    bool nameChangePending = false;
    // Set once this session has written a name: the discovery's copy of the
    // name is older from then on and must not be written back.
    bool nameWritten = false;
    QByteArray reply;
    QUdpSocket exchangeSocket;
};
