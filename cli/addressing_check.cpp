// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/addressing_check.h"

#include "frontend/failure_text.h"

namespace addressingcheck {

// Only a static addressing is filled; any other mode comes back unchanged. A value the user gave
// always wins. Next come the unit's held settings, and last, for mask and gateway only, the values
// from the unit's reply. With no held settings an empty address therefore stays empty. Example:
// --ip alone with held settings present takes the mask and gateway from those settings.
Addressing filled(const Addressing &given, const DeviceRecord &unit, const std::optional<hexproto::UnitSettings> &held)
{
    Addressing addressing = given;
    if (addressing.mode != Addressing::Mode::Static)
        return addressing;
    if (held) {
        if (addressing.address.isEmpty())
            addressing.address = held->network.address;
        if (addressing.mask.isEmpty())
            addressing.mask = held->network.subnetMask;
        if (addressing.gateway.isEmpty())
            addressing.gateway = held->network.gateway;
    }
    if (addressing.mask.isEmpty())
        addressing.mask = unit.netmask;
    if (addressing.gateway.isEmpty())
        addressing.gateway = unit.gateway;
    return addressing;
}

// Empty for a non-static addressing or when the static check passes. Otherwise the message is
// where(field), ": ", and the failure in both local and English wording.
Message problem(const Addressing &written, const Addressing &given,
                const std::function<Message(AddressingField)> &where)
{
    if (written.mode != Addressing::Mode::Static)
        return Message();
    const Failure failure = checkStaticAddressing(written.address, written.mask, written.gateway);
    if (!failure.failed())
        return Message();
    const AddressingField field = addressingFieldOf(failure);
    Message text = where(field) + Message::same(QStringLiteral(": "))
        + Message{failureText(failure, Wording::Local), failureText(failure, Wording::English)};
    const std::pair<AddressingField, std::pair<QString, QString>> fields[] = {
        {AddressingField::Address, {given.address, written.address}},
        {AddressingField::Mask, {given.mask, written.mask}},
        {AddressingField::Gateway, {given.gateway, written.gateway}},
    };
    for (const auto &[which, values] : fields) {
        // Adds the note only for the failing field, and only when the user left that field out.
        // The note names the written value, or says "it" when the field is empty even after
        // filling.
        if (which == field && values.first.isEmpty()) {
            const Message kept = values.second.isEmpty()
                ? Message::translated("AddressingCheck", QT_TRANSLATE_NOOP("AddressingCheck", "it"))
                : Message::same(values.second);
            text = text
                + Message::translated(
                      "AddressingCheck",
                      QT_TRANSLATE_NOOP("AddressingCheck", " (%1 is kept as the unit holds it; give it)"))
                      .arg(kept);
        }
    }
    // When no single field is to blame, all three written values are listed for context.
    if (field == AddressingField::None)
        text
            = text + Message::same(QStringLiteral(" (%1, %2, %3)").arg(written.address, written.mask, written.gateway));
    return text;
}

} // namespace addressingcheck
