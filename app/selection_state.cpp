/*
 * Keeps the selected device IP, board hostname and IP mode flag in file-local strings behind plain
 * getters and setters. Each setter simply replaces the stored value.
 */
#include "app/selection_state.h"

namespace {
QString g_selectedDeviceIp;
QString g_selectedBoardHostname;
QString g_ipModeFlag;
}

QString selectedDeviceIp() { return g_selectedDeviceIp; }
void setSelectedDeviceIp(const QString &ip) { g_selectedDeviceIp = ip; }

QString selectedBoardHostname() { return g_selectedBoardHostname; }
void setSelectedBoardHostname(const QString &hostname) { g_selectedBoardHostname = hostname; }

QString ipModeFlag() { return g_ipModeFlag; }
void setIpModeFlag(const QString &flag) { g_ipModeFlag = flag; }
