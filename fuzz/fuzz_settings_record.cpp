// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The settings record a unit answers the read frame with, and its field
// readers, on any bytes a unit (or a stranger) may send.
#include "core/hex/settings_record.h"
#include "core/net/ipv4.h"
#include "fuzz_check.h"

namespace {
// The baud-rate rule written out plainly: a byte-aligned 80 25 00 00 outside
// the name, credential and MAC fields.
int referenceBaud(const QByteArray &bytes)
{
    for (int at = 0; at + 4 <= bytes.size(); ++at) {
        const bool inText = at + 4 > 21 && at < 49;
        const bool inMac = at + 4 > 53 && at < 59;
        if (!inText && !inMac && bytes.mid(at, 4) == QByteArray::fromHex("80250000"))
            return 0;
    }
    return 1;
}
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString record = QString::fromLatin1(bytes.toHex());
    const QString mode = hexproto::recordIpMode(record);
    FUZZ_CHECK(mode == QLatin1String("00") || mode == QLatin1String("80"));
    FUZZ_CHECK((mode == QLatin1String("00")) == (bytes.size() > 3 && quint8(bytes.at(3)) == 0x40));
    FUZZ_CHECK(hexproto::recordBaudRate(record) == serialport::kBaudRates[referenceBaud(bytes)]);
    const FlowControl flow = hexproto::recordFlowControl(record);
    FUZZ_CHECK(serialport::isKnown(flow));
    const int work = hexproto::recordWorkModeDigit(record);
    FUZZ_CHECK(work >= 0 && work <= 9);
    const hexproto::NetworkSettings settings = hexproto::recordNetworkSettings(record);
    for (const QString &address : {settings.address, settings.gateway, settings.subnetMask}) {
        // Either no address (too short a record) or one a device can take back.
        FUZZ_CHECK(address.isEmpty() || canonicalIpv4(address) == address);
    }
    if (bytes.size() >= 21)
        FUZZ_CHECK(!settings.address.isEmpty() && !settings.subnetMask.isEmpty());
    // Hex text read in upper case reads the same.
    FUZZ_CHECK(hexproto::recordFlowControl(record.toUpper()) == flow);
    return 0;
}
