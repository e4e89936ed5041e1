// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>

#include "core/devices/device_record.h"
#include "core/text/text_commands.h"

class QPushButton;
namespace Ui { class NIVO_Darura; }

// What the window's form shows, shared by the window and its controllers.
namespace formview {

// The command controls: search, apply buttons, restart, open, reset, Save
// COM, the two address radios and the name field. The three address fields
// follow too, unless DHCP is chosen: a DHCP unit's addresses are not the
// user's to edit.
void setControlsEnabled(Ui::NIVO_Darura &ui, bool enabled);
// Both address radios unchecked, the three address fields empty.
void clearIpSettings(Ui::NIVO_Darura &ui);
// The form shows no device: the address part cleared as above, and no baud
// rate, flow control or work mode chosen.
void clearDeviceFields(Ui::NIVO_Darura &ui);
// Open Device, Restart Web UI and Factory Reset do nothing to a
// "TELVO/QDX" device: in that family they are disabled and say why. In the
// others they are left as they are.
void offerFamilyCommands(Ui::NIVO_Darura &ui, Family family);
void showDhcpView(Ui::NIVO_Darura &ui);
void showStaticView(Ui::NIVO_Darura &ui);
// "Pair Mode" / "Unpair Mode": the button of the current view is active.
void setButtonActiveStyle(QPushButton *button, bool active);
// The address part of the form as the user left it.
textproto::IpForm ipForm(const Ui::NIVO_Darura &ui);

} // namespace formview
