// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include "core/devices/addressing.h"
#include "core/hex/settings_record.h"

class QLineEdit;
class QRadioButton;

// The address part of the form, which every family uses: "DHCP" and
// "Static", and the address, mask and gateway fields. In the DHCP view the
// three fields show what the device holds but are not the user's to edit.
class AddressingFields
{
public:
    AddressingFields(QRadioButton *dhcp, QRadioButton *fixed, QLineEdit *address, QLineEdit *mask,
                     QLineEdit *gateway);

    // Neither radio checked, the three fields empty.
    void clear();
    void showDhcpView();
    void showStaticView();
    void show(const hexproto::NetworkSettings &settings);
    // Mask and gateway as a board's reply gave them; no address.
    void showMaskAndGateway(const QString &mask, const QString &gateway);
    // What was sent: each address without its leading zeros.
    void showSent(const Addressing &sent);
    // The radios follow `enabled`; the three fields too, unless DHCP is
    // chosen.
    void setEnabled(bool enabled);
    Addressing form() const;

private:
    void setFieldsEnabled(bool enabled);

    QRadioButton *dhcp;
    QRadioButton *fixed;
    QLineEdit *address;
    QLineEdit *mask;
    QLineEdit *gateway;
};
