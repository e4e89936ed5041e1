// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

#include <optional>

#include "core/devices/addressing.h"
#include "core/devices/device_rules.h"
#include "core/hex/settings_record.h"

class QLineEdit;
class QRadioButton;

// The address part of the form, which every family uses: "DHCP" and
// "Static", and the address, mask and gateway fields. In the DHCP view the
// three fields show what the device holds but are not the user's to edit.
class AddressingFields
{
public:
    AddressingFields(QRadioButton *dhcpButton, QRadioButton *fixedButton, QLineEdit *addressEdit, QLineEdit *maskEdit,
                     QLineEdit *gatewayEdit);

    // Neither radio checked, the three fields empty.
    void clear();
    void showDhcpView();
    void showStaticView();
    void show(const hexproto::NetworkSettings &settings);
    // The addressing a device's reply gave: its own address, and a board's
    // mask and gateway. The radios stay as they are: the reply does not
    // say how the device came by its address.
    void showListed(const QString &address, const QString &mask, const QString &gateway);
    // What was sent: each address without its leading zeros.
    void showSent(const Addressing &sent);
    // The radios follow `enabled`; the three fields too, unless DHCP is
    // chosen.
    void setEnabled(bool enabled);
    Addressing form() const;

    // A static addressing as it will be written: a field left empty keeps
    // what the device held at its latest read shown here (`show`), if any.
    Addressing asWritten(const Addressing &form) const;
    // Why a device could not work with that addressing, naming one field
    // (a mask with holes, a gateway outside the subnet, ...); none for
    // DHCP, for usable addressing, and for text that is no address at all
    // (the family answers that as it always has).
    Failure unusable(const Addressing &form) const;
    // The warning for such a refusal: what is wrong, with the field and
    // its value, and that nothing was sent.
    static QString refusalText(const Failure &failure, const Addressing &written);
    // Puts the cursor into the field a refusal names.
    void focusField(AddressingField field);

private:
    void setFieldsEnabled(bool enabled);

    QRadioButton *dhcp;
    QRadioButton *fixed;
    QLineEdit *address;
    QLineEdit *mask;
    QLineEdit *gateway;
    // The device's addressing as last read and shown.
    std::optional<hexproto::NetworkSettings> lastRead;
};
