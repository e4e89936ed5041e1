#pragma once

#include <QString>

// State shared by every hex-protocol session of the process: the
// credentials that authenticate each frame and the address settings being
// read from or written to the selected device.
struct HexSharedState
{
    QString currentUsername;
    QString currentPassword;
    QString deviceName;
    QString deviceIpAddress;
    QString deviceDefaultGateway;
    QString deviceSubnetMask;
};

HexSharedState &hexState();

// The factory credential a device is first tried with (user name and
// password alike). Read from the environment variable
// NIVO_DARURA_DEFAULT_CREDENTIAL, "zudor" when it is not set. Never logged.
QString defaultCredential();
