#pragma once

#include <QHostAddress>
#include <QString>

// One board of the "VORTELAN Devices" family, as its first reply described it.
struct BoardRecord
{
    QHostAddress address; // sender of the reply
    QString hostname;     // "Hostname"
    QString sender;       // "Sender": the board's type
    QString netmask;      // "Netmask"
    QString gateway;      // "Netgw"
};
