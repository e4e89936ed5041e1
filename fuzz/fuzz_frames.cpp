// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The frame builders behind the checks the window applies: whatever the
// user types and the unit reported, a frame is either refused or has its
// fixed length, its fields where they belong and a correct checksum.
#include <stdexcept>

#include "core/hex/credentials.h"
#include "core/hex/discovery_reply.h"
#include "core/hex/hex_codec.h"
#include "core/hex/hex_frames.h"
#include "core/net/ipv4.h"
#include "fuzz_check.h"

using namespace hexproto;

namespace {
QByteArray bytesOf(const QString &frameHex)
{
    const QByteArray frame = hexToBytes(frameHex);
    FUZZ_CHECK(!frame.isEmpty() && quint8(frame.at(0)) == 0xff);
    FUZZ_CHECK(quint8(frame.back()) == frameChecksumOf(frame));
    return frame;
}

QByteArray field(const QString &text, int width)
{
    return text.toUtf8().leftJustified(width, '\0');
}
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QList<QByteArray> pieces = fuzzPieces(data, size, 9);
    auto text = [&](int i) { return QString::fromUtf8(pieces.value(i)); };
    const QString user = text(0), password = text(1), name = text(2), address = text(3), mask = text(4),
                  gateway = text(5);
    const QString mac = QString::fromLatin1(pieces.value(6).leftJustified(6, '\0', true).toHex());
    const int choice = pieces.value(7).isEmpty() ? 0 : quint8(pieces.value(7).at(0));

    // The rules the dialogs apply guarantee the control frames can be built;
    // a frame that cannot be is empty, never a shifted one.
    const Credentials pair{user, password};
    const bool widthsFit = checkCredentialWidths(pair) == FailureCode::None;
    const QString controlHex = controlFrame(ControlCommand::Read, mac, user, password);
    FUZZ_CHECK(controlHex.isEmpty() != widthsFit);
    if (!controlHex.isEmpty()) {
        const QByteArray control = bytesOf(controlHex);
        FUZZ_CHECK(control.size() == 22);
        FUZZ_CHECK(control.mid(9, 6) == field(user, 6) && control.mid(15, 6) == field(password, 6));
    }
    // Serial settings cast from numbers of any value: a frame only for a
    // unit's choices.
    const QByteArray indexBytes = pieces.value(8).leftJustified(12, '\0');
    FuzzReader indexes(reinterpret_cast<const unsigned char *>(indexBytes.constData()), size_t(indexBytes.size()));
    const int baud = indexes.number(), work = indexes.number(), flow = indexes.number();
    const bool choices = (baud == 0 || baud == 1) && work >= 0 && work <= 4 && (flow == 1 || flow == 3 || flow == 5);
    const QString serialHex
        = serialSettingsFrame(mac, user, password, SerialSettings{BaudRate(baud), WorkMode(work), FlowControl(flow)});
    FUZZ_CHECK(serialHex.isEmpty() != (choices && widthsFit));
    if (!serialHex.isEmpty())
        FUZZ_CHECK(quint8(bytesOf(serialHex).at(28)) == flow);
    if (checkCredentials(pair) == FailureCode::None) {
        const SerialSettings chosen{serialport::kBaudRates[choice % 2], serialport::kWorkModes[choice % 5],
                                    serialport::kFlowControls[choice % 3]};
        const QByteArray serial = bytesOf(serialSettingsFrame(mac, user, password, chosen));
        FUZZ_CHECK(serial.size() == 85);
        FUZZ_CHECK(quint8(serial.at(72)) == choice % 5 && quint8(serial.at(28)) == 2 * (choice % 3) + 1);
    }

    SettingsFrameFields fields;
    fields.macHex = mac;
    fields.username = fields.newUsername = user;
    fields.password = fields.newPassword = password;
    fields.ipModeFlag = choice % 2 ? QStringLiteral("80") : QStringLiteral("00");
    fields.ipAddress = address;
    fields.gateway = gateway;
    fields.subnetMask = mask;
    fields.nameHex = QString::fromLatin1(name.toUtf8().toHex());
    const bool sendable = checkCredentialWidths(pair) == FailureCode::None && name.toUtf8().size() == kMaxNameBytes
        && canonicalIpv4(address) && canonicalIpv4(mask) && canonicalIpv4(gateway);
    const QString settingsHex = settingsFrame(fields);
    if (settingsHex.isEmpty()) {
        FUZZ_CHECK(!sendable);
        return 0;
    }
    const QByteArray settings = bytesOf(settingsHex);
    FUZZ_CHECK(settings.size() == 89);
    FUZZ_CHECK(settings.mid(42, 16) == name.toUtf8());
    FUZZ_CHECK(settings.mid(58, 6) == field(user, 6));
    FUZZ_CHECK(settings.mid(3, 6) == settings.mid(74, 6));
    return 0;
}
