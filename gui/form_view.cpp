// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/form_view.h"

#include "ui_nivo_darura.h"

namespace formview {
namespace {
// The active look: blue face, grey border. The inactive look swaps the two colours. Both draw a
// black border on the button that has focus.
const char *const kActiveButtonStyle =
    "QPushButton{background-color: rgb(96, 144, 194); border: 2.5px solid rgb(189,189,189); "
    "border-radius: 10px; color: rgb(0, 0, 0);}\nQPushButton:focus{border: 2.5px solid rgb(0, 0, 0);}";
const char *const kInactiveButtonStyle =
    "QPushButton{background-color: rgb(189,189,189); border: 2.5px solid rgb(96, 144, 194); "
    "border-radius: 10px; color: rgb(0, 0, 0);}\nQPushButton:focus{border: 2.5px solid rgb(0, 0, 0);}";

// The three static-address fields are always enabled or disabled together.
void setAddressFieldsEnabled(Ui::NIVO_Darura &ui, bool enabled)
{
    ui.lineEdit_IPv4_Address->setEnabled(enabled);
    ui.lineEdit_Subnet_Mask->setEnabled(enabled);
    ui.lineEdit_Default_Gateway->setEnabled(enabled);
}
}

// The address fields follow `enabled` only when DHCP is not checked. With DHCP checked and enabled
// true, they stay disabled, because the unit gets those values from DHCP.
void setControlsEnabled(Ui::NIVO_Darura &ui, bool enabled)
{
    ui.pushButton_Search_device->setEnabled(enabled);
    ui.pushButton_Apply_IP->setEnabled(enabled);
    ui.pushButton_Apply_Name->setEnabled(enabled);
    ui.pushButton_Apply_Credentials->setEnabled(enabled);
    ui.pushButton_Device_Restart->setEnabled(enabled);
    ui.pushButton_Open_Device->setEnabled(enabled);
    ui.pushButton_Factory_Reset->setEnabled(enabled);
    ui.pushButton_Save_COM->setEnabled(enabled);
    ui.radioButton_DHCP->setEnabled(enabled);
    ui.radioButton_Static->setEnabled(enabled);
    ui.lineEdit_Name->setEnabled(enabled);
    if (!ui.radioButton_DHCP->isChecked())
        setAddressFieldsEnabled(ui, enabled);
}

void clearIpSettings(Ui::NIVO_Darura &ui)
{
    // Unchecking both radios of one group needs the group's exclusivity off.
    ui.radioButton_DHCP->setAutoExclusive(false);
    ui.radioButton_Static->setAutoExclusive(false);
    ui.radioButton_DHCP->setChecked(false);
    ui.radioButton_Static->setChecked(false);
    // Exclusivity is turned back on, so later clicks again leave exactly one radio checked.
    ui.radioButton_DHCP->setAutoExclusive(true);
    ui.radioButton_Static->setAutoExclusive(true);
    ui.lineEdit_IPv4_Address->clear();
    ui.lineEdit_Default_Gateway->clear();
    ui.lineEdit_Subnet_Mask->clear();
}

void clearDeviceFields(Ui::NIVO_Darura &ui)
{
    clearIpSettings(ui);
    // Index -1 leaves each combo box showing nothing until a unit's settings are read.
    ui.comboBox_Baudrate->setCurrentIndex(-1);
    ui.comboBox_Flow_Control->setCurrentIndex(-1);
    ui.comboBox_Work_Mode->setCurrentIndex(-1);
}

void offerFamilyCommands(Ui::NIVO_Darura &ui, Family family)
{
    // For Telvo, Open, Restart and Reset are disabled and the tooltip says why. For other families
    // the tooltip is cleared, and enabling those buttons is left to setControlsEnabled.
    const bool offered = family != Family::Telvo;
    const QString why = offered ? QString()
                                : QStringLiteral("TELVO/QDX devices take only new addressing (Apply IP); "
                                                 "they cannot be opened, restarted or reset from here.");
    for (QPushButton *button : {ui.pushButton_Open_Device, ui.pushButton_Device_Restart, ui.pushButton_Factory_Reset}) {
        if (!offered)
            button->setEnabled(false);
        button->setToolTip(why);
    }
}

void showDhcpView(Ui::NIVO_Darura &ui)
{
    // The fields are disabled before the radios are set, so the DHCP view never shows editable
    // address fields.
    setAddressFieldsEnabled(ui, false);
    ui.radioButton_DHCP->setChecked(true);
    ui.radioButton_Static->setChecked(false);
}

void showStaticView(Ui::NIVO_Darura &ui)
{
    setAddressFieldsEnabled(ui, true);
    ui.radioButton_DHCP->setChecked(false);
    ui.radioButton_Static->setChecked(true);
}

void setButtonActiveStyle(QPushButton *button, bool active)
{
    // The style sheet replaces the button's whole style each time, so toggling between the two
    // never stacks rules.
    button->setStyleSheet(QString::fromLatin1(active ? kActiveButtonStyle : kInactiveButtonStyle));
}

textproto::IpForm ipForm(const Ui::NIVO_Darura &ui)
{
    textproto::IpForm form;
    // If neither radio is checked, `mode` keeps IpForm's default value.
    if (ui.radioButton_DHCP->isChecked())
        form.mode = textproto::IpMode::Dhcp;
    else if (ui.radioButton_Static->isChecked())
        form.mode = textproto::IpMode::Static;
    // The three texts are read whatever the mode, so a DHCP form still carries whatever the fields
    // hold, even if they are empty.
    form.address = ui.lineEdit_IPv4_Address->text();
    form.mask = ui.lineEdit_Subnet_Mask->text();
    form.gateway = ui.lineEdit_Default_Gateway->text();
    return form;
}

} // namespace formview
