/*
 * Reads settings-record and discovery-reply fields by fixed character offset in their hex text.
 * Stored addresses are byte-reversed, then shown in dotted form, and serial fields become combo
 * indexes.
 */
#include "hexproto/settings_record.h"

#include "hexproto/hex_codec.h"

namespace hexproto {
namespace {
int digitAt(const QString &text, int position)
{
    // An offset past the end or a non-digit gives -1, so both callers treat a short record as
    // index 0.
    if (position >= text.size() || !text.at(position).isDigit())
        return -1;
    return text.at(position).digitValue();
}
}

QString recordIpMode(const QString &record)
{
    return record.mid(6, 2) == QLatin1String("40") ? QStringLiteral("00") : QStringLiteral("80");
}

QString recordIpAddressHex(const QString &record)
{
    return reverseHexBytes(record.mid(kRecordIpAddressPos, 8));
}

QString recordAddress(const QString &record, int position)
{
    return hexToDotted(reverseHexBytes(record.mid(position, 8)));
}

int recordBaudrateIndex(const QString &record)
{
    // The eight-character pattern is searched anywhere in the record, so a match at any offset
    // selects index 0.
    return record.contains(QLatin1String("80250000")) ? 0 : 1;
}

int recordFlowControlIndex(const QString &record)
{
    switch (digitAt(record, 149)) {
    case 3:
        return 1;
    case 5:
        return 2;
    default:
        return 0;
    }
}

int recordWorkModeIndex(const QString &record)
{
    const int digit = digitAt(record, 237);
    return digit < 0 ? 0 : digit;
}

QString discoveryAddressHex(const QString &reply)
{
    return reply.mid(10, 8);
}

QString discoveryMacHex(const QString &reply)
{
    return reply.mid(18, 12);
}

QString discoveryNameHex(const QString &reply)
{
    return reply.mid(38, 32);
}

} // namespace hexproto
