#pragma once

#include <QString>

// Process-wide selection state shared by the window, the commands and the
// credential dialogs.
QString selectedDeviceIp();
void setSelectedDeviceIp(const QString &ip);

QString selectedBoardHostname();
void setSelectedBoardHostname(const QString &hostname);

// "00" for DHCP, "80" for a static address, empty when unknown.
QString ipModeFlag();
void setIpModeFlag(const QString &flag);
