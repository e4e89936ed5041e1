// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/addressing_fields.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "core/net/ipv4.h"
#include "frontend/failure_text.h"

// Binds two radios and three line edits that the class does not own, and moves addressing between
// them and the device's records. show() fills the widgets from a device read and keeps that read
// in lastRead. form() reads the widgets back. asWritten() fills empty fields from lastRead.
// unusable() checks a static form and keeps only failures that name a field, and refusalText() and
// focusField() turn such a failure into a message and a cursor position. clear() forgets lastRead,
// so a later asWritten() adds nothing until show() runs again.
AddressingFields::AddressingFields(QRadioButton *dhcpButton, QRadioButton *fixedButton, QLineEdit *addressEdit,
                                   QLineEdit *maskEdit, QLineEdit *gatewayEdit)
    : dhcp(dhcpButton)
    , fixed(fixedButton)
    , address(addressEdit)
    , mask(maskEdit)
    , gateway(gatewayEdit)
{
}

void AddressingFields::clear()
{
    // Unchecking both radios of one group needs the group's exclusivity off.
    dhcp->setAutoExclusive(false);
    fixed->setAutoExclusive(false);
    dhcp->setChecked(false);
    fixed->setChecked(false);
    // Exclusivity is restored afterwards, so a later click still leaves exactly one radio checked.
    dhcp->setAutoExclusive(true);
    fixed->setAutoExclusive(true);
    address->clear();
    gateway->clear();
    mask->clear();
    // With the last read forgotten, asWritten() returns the form unchanged.
    lastRead.reset();
}

void AddressingFields::setFieldsEnabled(bool enabled)
{
    address->setEnabled(enabled);
    mask->setEnabled(enabled);
    gateway->setEnabled(enabled);
}

void AddressingFields::showDhcpView()
{
    setFieldsEnabled(false);
    dhcp->setChecked(true);
    fixed->setChecked(false);
}

void AddressingFields::showStaticView()
{
    setFieldsEnabled(true);
    dhcp->setChecked(false);
    fixed->setChecked(true);
}

void AddressingFields::show(const hexproto::NetworkSettings &settings)
{
    // Only the flag text "80" gives the static view; any other value, an empty one included, gives
    // the DHCP view with disabled fields.
    if (settings.ipModeFlag == QLatin1String("80"))
        showStaticView();
    else
        showDhcpView();
    // The fields are filled in either view, so in the DHCP view they show the device's values
    // while not editable.
    address->setText(settings.address);
    mask->setText(settings.subnetMask);
    gateway->setText(settings.gateway);
    lastRead = settings;
}

void AddressingFields::showListed(const QString &addressText, const QString &maskText, const QString &gatewayText)
{
    address->setText(addressText);
    mask->setText(maskText);
    gateway->setText(gatewayText);
}

void AddressingFields::showSent(const Addressing &sent)
{
    // When canonicalIpv4 yields no value, the text is shown exactly as sent.
    address->setText(canonicalIpv4(sent.address).value_or(sent.address));
    mask->setText(canonicalIpv4(sent.mask).value_or(sent.mask));
    gateway->setText(canonicalIpv4(sent.gateway).value_or(sent.gateway));
}

void AddressingFields::setEnabled(bool enabled)
{
    dhcp->setEnabled(enabled);
    fixed->setEnabled(enabled);
    // A checked DHCP radio keeps the three fields disabled even when everything else is enabled;
    // with neither radio checked, the fields follow `enabled`.
    if (!dhcp->isChecked())
        setFieldsEnabled(enabled);
}

Addressing AddressingFields::form() const
{
    Addressing form;
    // With neither radio checked, as after clear(), the mode keeps Addressing's default.
    if (dhcp->isChecked())
        form.mode = Addressing::Mode::Dhcp;
    else if (fixed->isChecked())
        form.mode = Addressing::Mode::Static;
    form.address = address->text();
    form.mask = mask->text();
    form.gateway = gateway->text();
    return form;
}

Addressing AddressingFields::asWritten(const Addressing &form) const
{
    Addressing written = form;
    if (!lastRead)
        return written;
    if (written.address.isEmpty())
        written.address = lastRead->address;
    if (written.mask.isEmpty())
        written.mask = lastRead->subnetMask;
    if (written.gateway.isEmpty())
        written.gateway = lastRead->gateway;
    return written;
}

Failure AddressingFields::unusable(const Addressing &form) const
{
    // DHCP, or no mode chosen, is never refused here.
    if (form.mode != Addressing::Mode::Static)
        return Failure{};
    const Addressing written = asWritten(form);
    const Failure failure = checkStaticAddressing(written.address, written.mask, written.gateway);
    // A failure that addressingFieldOf maps to None is dropped, so only a refusal tied to a field
    // stops the send.
    return addressingFieldOf(failure) == AddressingField::None ? Failure{} : failure;
}

QString AddressingFields::refusalText(const Failure &failure, const Addressing &written)
{
    QString field;
    QString value;
    switch (addressingFieldOf(failure)) {
    case AddressingField::Address:
        field = QCoreApplication::translate("AddressingFields", "IP address");
        value = written.address;
        break;
    case AddressingField::Mask:
        field = QCoreApplication::translate("AddressingFields", "Subnet mask");
        value = written.mask;
        break;
    case AddressingField::Gateway:
        field = QCoreApplication::translate("AddressingFields", "Gateway");
        value = written.gateway;
        break;
    // With no field named, the plain failure text is returned, without the line saying nothing was
    // sent.
    case AddressingField::None: return failureText(failure);
    }
    return QCoreApplication::translate("AddressingFields", "%1 %2: %3.\nNothing was sent.")
        .arg(field, value, failureText(failure));
}

void AddressingFields::focusField(AddressingField field)
{
    QLineEdit *named = field == AddressingField::Address ? address
        : field == AddressingField::Mask                 ? mask
        : field == AddressingField::Gateway              ? gateway
                                                         : nullptr;
    // None maps to no field, and a disabled field, as in the DHCP view, is not given focus.
    if (named && named->isEnabled()) {
        named->setFocus(Qt::OtherFocusReason);
        named->selectAll();
    }
}
