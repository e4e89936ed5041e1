// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Text replies of the board and probe families: the key = value parser and
// the classifiers that decide what a datagram on the group is.
#include <QJsonObject>
#include <QStringList>

#include "core/text/board_reply.h"
#include "core/text/reply_parsing.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), int(size));
    const QString text = QString::fromUtf8(datagram);
    // Whatever bytes arrive, every parsed key and value must be trimmed and free of '=' and line
    // feeds.
    const QJsonObject reply = textproto::parseReply(datagram);
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        const QString key = it.key();
        const QString value = it.value().toString();
        FUZZ_CHECK(!key.contains(QLatin1Char('=')) && !value.contains(QLatin1Char('=')));
        FUZZ_CHECK(!key.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\n')));
        FUZZ_CHECK(key == key.trimmed() && value == value.trimmed());
    }
    const textproto::BoardDatagram kind = textproto::classifyBoardDatagram(datagram);
    // A datagram classed as a board reply must contain a Hostname line and be neither of the app's
    // own echoes. Its record must agree with the parser on Hostname and SERIAL_ID, and a missing
    // key reads as an empty string on both sides.
    if (kind == textproto::BoardDatagram::Board) {
        FUZZ_CHECK(textproto::hasHostnameLine(text));
        FUZZ_CHECK(!textproto::isOwnTimeoutResetEcho(text) && !textproto::isOwnRequestEcho(text));
        const DeviceRecord board = textproto::boardRecordFromReply(QHostAddress(QStringLiteral("10.0.0.1")), datagram);
        FUZZ_CHECK(board.hostname == reply.value(QLatin1String("Hostname")).toString());
        FUZZ_CHECK(board.serialId == reply.value(QLatin1String("SERIAL_ID")).toString());
    }
    // The match is case-sensitive, so "Quendrix" in the text alone does not make it a probe reply.
    FUZZ_CHECK(textproto::isQuendrixReply(text) == text.contains(QLatin1String("quendrix")));
    return 0;
}
