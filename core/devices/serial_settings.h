// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include <optional>

// The serial port of a unit: its baud rate, flow control and work mode,
// each one of the few a unit takes. The codes are those the hex protocol
// carries; the names are the unit's own for them. A value outside the
// enumerators (a cast from a number) is no setting: `isKnown` tells.
enum class BaudRate {
    Bps9600,
    Bps115200,
};

// On the wire as one decimal digit: 1 none, 3 hardware, 5 RS485.
enum class FlowControl {
    None = 1,
    Hardware = 3,
    Rs485 = 5,
};

// On the wire as one decimal digit, 0 to 4. A unit may report other
// digits; those name no mode this program writes.
enum class WorkMode {
    Udp = 0,
    TcpClient = 1,
    UdpServer = 2,
    TcpServer = 3,
    HttpdClient = 4,
};

struct SerialSettings
{
    BaudRate baudRate = BaudRate::Bps9600;
    WorkMode workMode = WorkMode::Udp;
    FlowControl flowControl = FlowControl::None;

    bool operator==(const SerialSettings &other) const
    {
        return baudRate == other.baudRate && workMode == other.workMode && flowControl == other.flowControl;
    }
};

namespace serialport {

// Every choice, in the order a unit's documentation lists them.
inline constexpr BaudRate kBaudRates[] = {BaudRate::Bps9600, BaudRate::Bps115200};
inline constexpr FlowControl kFlowControls[] = {FlowControl::None, FlowControl::Hardware, FlowControl::Rs485};
inline constexpr WorkMode kWorkModes[]
    = {WorkMode::Udp, WorkMode::TcpClient, WorkMode::UdpServer, WorkMode::TcpServer, WorkMode::HttpdClient};

template <typename T, size_t N> constexpr bool listed(const T (&choices)[N], T value)
{
    for (const T choice : choices) {
        if (choice == value)
            return true;
    }
    return false;
}

constexpr bool isKnown(BaudRate value)
{
    return listed(kBaudRates, value);
}
constexpr bool isKnown(FlowControl value)
{
    return listed(kFlowControls, value);
}
constexpr bool isKnown(WorkMode value)
{
    return listed(kWorkModes, value);
}

constexpr int bitsPerSecond(BaudRate rate)
{
    return rate == BaudRate::Bps9600 ? 9600 : 115200;
}

// The wire digit of a flow control or work mode.
constexpr int code(FlowControl flow)
{
    return int(flow);
}
constexpr int code(WorkMode mode)
{
    return int(mode);
}

// A work mode from its wire digit; nothing for a digit no mode has.
inline std::optional<WorkMode> workModeOfCode(int digit)
{
    for (const WorkMode mode : kWorkModes) {
        if (code(mode) == digit)
            return mode;
    }
    return std::nullopt;
}

// "9600", "115200".
inline QString name(BaudRate rate)
{
    return QString::number(bitsPerSecond(rate));
}

// "None", "Hardware", "RS485".
inline QString name(FlowControl flow)
{
    switch (flow) {
    case FlowControl::None: return QStringLiteral("None");
    case FlowControl::Hardware: return QStringLiteral("Hardware");
    case FlowControl::Rs485: return QStringLiteral("RS485");
    }
    return QString();
}

// "UDP", "TCP Client", "UDP Server", "TCP Server", "HTTPD Client".
inline QString name(WorkMode mode)
{
    switch (mode) {
    case WorkMode::Udp: return QStringLiteral("UDP");
    case WorkMode::TcpClient: return QStringLiteral("TCP Client");
    case WorkMode::UdpServer: return QStringLiteral("UDP Server");
    case WorkMode::TcpServer: return QStringLiteral("TCP Server");
    case WorkMode::HttpdClient: return QStringLiteral("HTTPD Client");
    }
    return QString();
}

} // namespace serialport
