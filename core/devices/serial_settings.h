// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

// The serial-port settings of a unit, as indexes of the window's lists:
// baud rate 0 9600, 1 115200; flow control 0 None, 1 Hardware, 2 RS485;
// work mode 0..4.
struct SerialSettings
{
    int baudrateIndex = 0;
    int workModeIndex = 0;
    int flowControlIndex = 0;
};
