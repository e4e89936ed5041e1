// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// The text families' commands behind the window's buttons, on boards as
// their replies describe them (the simulator's, or anything) and on any form
// input: a request comes out only when every check of its command passed,
// and then it is exactly its lines, carrying exactly the fields given (the
// board's host name, the typed text, addresses as sent), nothing more.
#include <QRegularExpression>

#include <utility>

#include "core/devices/device_rules.h"
#include "core/devices/head_pairing.h"
#include "core/net/ipv4.h"
#include "core/text/board_reply.h"
#include "core/text/requests.h"
#include "core/text/text_commands.h"
#include "fuzz_check.h"

using namespace textproto;

namespace {
// Each text becomes one UTF-8 line, and an empty element is appended so the list matches a payload
// that ends in a line feed once it is split at '\n': "a\nb\n" splits into "a", "b" and "".
QList<QByteArray> lines(const QStringList &texts)
{
    QList<QByteArray> result;
    for (const QString &text : texts)
        result << text.toUtf8();
    result << QByteArray(); // every line ends in a line feed
    return result;
}

// These are the five lines every board-family request is expected to carry, in this order: the
// request, the product, the board's own host name, the sender and the recipient.
QList<QByteArray> boardLines(const QString &request, const QString &hostname)
{
    return lines({QStringLiteral("REQUEST = ") + request, QStringLiteral("PRODUCT = CorvantaKvmIp"),
                  QStringLiteral("Hostname = ") + hostname, QStringLiteral("Sender = VORTELAN-Darura"),
                  QStringLiteral("Recipient = Board")});
}

// A request is refused exactly when its payload is empty. When it is not refused, its payload must
// split into exactly the expected lines, with nothing added and nothing reordered.
void checkRefusedOrExactly(const TextRequest &request, const QList<QByteArray> &expected)
{
    FUZZ_CHECK(request.payload.isEmpty() == request.failure.failed());
    if (!request.failure.failed())
        FUZZ_CHECK(request.payload.split('\n') == expected);
}

bool allAsciiDigits(const QString &text)
{
    // The pattern is anchored and uses '+', so empty text fails, as does any sign, space or
    // non-ASCII digit.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

QString padded(const QString &number)
{
    // Zeros are added on the left up to four characters, so "12" becomes "0012". Longer numbers
    // pass unchanged, so "12345" stays "12345".
    return number.size() < 4 ? QString(4 - number.size(), QLatin1Char('0')) + number : number;
}

DeviceRecord boardFrom(FuzzReader &input)
{
    // The first byte chooses the address kind. A value of 7 mod 8 gives fe80::1 and reads no
    // further byte. Any other value reads a second byte as the last octet of 10.0.0.x.
    const QHostAddress address = input.byte() % 8 == 7 ? QHostAddress(QStringLiteral("fe80::1"))
                                                       : QHostAddress(quint32(0x0a000000 | input.byte()));
    return boardRecordFromReply(address, input.piece());
}

void checkAddressing(const DeviceRecord *board, FuzzReader &input)
{
    IpForm form;
    // The byte is reduced mod 3, so all three IpMode values occur, including one that is neither
    // Dhcp nor Static.
    form.mode = IpMode(input.byte() % 3);
    form.address = QString::fromUtf8(input.piece());
    form.mask = QString::fromUtf8(input.piece());
    form.gateway = QString::fromUtf8(input.piece());
    // The canonical forms are computed here, apart from the code under test, so the expected lines
    // show the addresses in the form a request must carry.
    const auto address = canonicalIpv4(form.address);
    const auto mask = canonicalIpv4(form.mask);
    const auto gateway = canonicalIpv4(form.gateway);
    const bool addresses = address && mask && gateway;
    const bool static_ = form.mode == IpMode::Static;

    const TextRequest toBoard = boardIpRequest(board, form);
    // An accepted board request needs a selected board with a non-empty host name. It also needs
    // either DHCP, or Static with all three addresses canonical, so the third mode must always be
    // refused.
    if (!toBoard.failure.failed()) {
        FUZZ_CHECK(board && !board->hostname.isEmpty());
        FUZZ_CHECK(form.mode == IpMode::Dhcp || (static_ && addresses));
    }
    // A static request spreads NewIP, MASK and GW over three lines ahead of the board tail. Every
    // other mode is held to the DHCP lines, and this only matters when that mode was accepted.
    checkRefusedOrExactly(
        toBoard,
        static_ ? lines({QStringLiteral(" REQUEST = NewIP:") + address.value_or(QString()),
                         QStringLiteral("MASK:") + mask.value_or(QString()),
                         QStringLiteral("GW:") + gateway.value_or(QString()), QStringLiteral("PRODUCT = CorvantaKvmIp"),
                         QStringLiteral("Hostname = ") + (board ? board->hostname : QString()),
                         QStringLiteral("Sender = VORTELAN-Darura"), QStringLiteral("Recipient = Board")})
                : boardLines(QStringLiteral("NewIP:dhcp"), board ? board->hostname : QString()));

    const TextRequest toProbe = probeIpRequest(board, form);
    // The probe request needs a board but no host name, because its tail names the product and
    // carries no Hostname line.
    if (!toProbe.failure.failed())
        FUZZ_CHECK(board && (form.mode == IpMode::Dhcp || (static_ && addresses)));
    const QStringList quendrixTail{QStringLiteral("PRODUCT = Quendrix"), QStringLiteral("Sender = VORTELAN-Darura"),
                                   QStringLiteral("Recipient = Board")};
    checkRefusedOrExactly(toProbe,
                          static_ ? lines(QStringList{QStringLiteral("REQUEST = NewIP:") + address.value_or(QString()),
                                                      QStringLiteral("MASK:") + mask.value_or(QString()),
                                                      QStringLiteral("GW:") + gateway.value_or(QString())}
                                          + quendrixTail)
                                  : lines(QStringList{QStringLiteral("REQUEST = NewIP:dhcp")} + quendrixTail));
}

void checkBoardCommands(const DeviceRecord *board, FuzzReader &input)
{
    const QString hostname = board ? board->hostname : QString();
    // Reboot and factory reset share one rule: they are accepted only for a selected board with a
    // host name, and their request name sits in the REQUEST line.
    for (const auto &[request, name] : {std::make_pair(rebootRequest(board), QStringLiteral("Reboot")),
                                        std::make_pair(factoryResetRequest(board), QStringLiteral("Factory-Reset"))}) {
        if (!request.failure.failed())
            FUZZ_CHECK(board && !hostname.isEmpty());
        checkRefusedOrExactly(request, boardLines(name, hostname));
    }

    const QString text = QString::fromUtf8(input.piece());
    const TextRequest hwid = hwidRequest(board, text);
    if (!hwid.failure.failed()) {
        FUZZ_CHECK(board && allAsciiDigits(text));
        // The range depends on the host name, and "ast3" is tested first, so a name containing
        // both strings allows up to 9999. A name with neither string gets a maximum of 0, so every
        // HWID is refused on such a board.
        const int maximum = hostname.contains(QLatin1String("ast3")) ? 9999
            : hostname.contains(QLatin1String("hse"))                ? 99
                                                                     : 0;
        FUZZ_CHECK(text.toInt() >= 1 && text.toInt() <= maximum);
    }
    // The typed text goes out unchanged, leading zeros included, so "0042" is sent as
    // "NewHWID:0042".
    checkRefusedOrExactly(hwid, boardLines(QStringLiteral("NewHWID:") + text, hostname));
}

// The builder under the pairing commands, with its fields as the commands
// give them (a number of digits, one letter each) and any role index.
void checkSerialIds(FuzzReader &input)
{
    QString number;
    for (const char digit : input.piece())
        number += QLatin1Char(char('0' + quint8(digit) % 10));
    const QChar type = QLatin1Char(char('A' + input.byte() % 26));
    const QChar mode = QLatin1Char(char('A' + input.byte() % 26));
    const int role = input.number();
    const QString id = composeSerialId(number, type, role, mode);
    // Only roles 0 and 1 yield an id. Any other number must give both an empty id and an empty
    // request.
    const bool pairRole = role == 0 || role == 1;
    FUZZ_CHECK(id.isEmpty() != pairRole);
    if (pairRole)
        FUZZ_CHECK(id == QStringLiteral("B") + type + mode + QLatin1Char(role == 0 ? '1' : '2') + padded(number));
    const QByteArray request = request_NewSERIAL_ID(QStringLiteral("kvm1"), number, type, role, mode);
    FUZZ_CHECK(request.isEmpty() != pairRole);
    if (pairRole)
        FUZZ_CHECK(request.split('\n') == boardLines(QStringLiteral("NewSERIAL_ID:") + id, QStringLiteral("kvm1")));
}

void checkPairing(const DeviceRecord &main, const DeviceRecord &other, QChar type)
{
    // A head's number is whatever lastIpOctet takes from its address text. An empty result is what
    // the failure checks below test for.
    const QString mainNumber = lastIpOctet(main.addressText());
    const QString otherNumber = lastIpOctet(other.addressText());
    const QString serial = QStringLiteral("NewSERIAL_ID:B") + type;

    // Neither head may go by a name every board answers to, or by none.
    const bool named = !checkBoardHostname(main.hostname).failed() && !checkBoardHostname(other.hostname).failed();
    const headmode::HeadRequests pairing = headmode::pairingRequests(main, other, type);
    // Pairing only needs the main head's number, because both requests carry it, marked D1 and D2.
    // It fails exactly when that number is empty or either host name fails the board host name
    // check.
    FUZZ_CHECK(pairing.failure.failed() == (mainNumber.isEmpty() || !named));
    if (!pairing.failure.failed()) {
        FUZZ_CHECK(pairing.requests.size() == 2);
        FUZZ_CHECK(pairing.requests.at(0).split('\n')
                   == boardLines(serial + QStringLiteral("D1") + padded(mainNumber), main.hostname));
        FUZZ_CHECK(pairing.requests.at(1).split('\n')
                   == boardLines(serial + QStringLiteral("D2") + padded(mainNumber), other.hostname));
    }
    const headmode::HeadRequests unpairing = headmode::unpairingRequests(main, other, type);
    // Unpairing needs both numbers. Each head gets S1 with its own number padded to four digits.
    FUZZ_CHECK(unpairing.failure.failed() == (mainNumber.isEmpty() || otherNumber.isEmpty() || !named));
    if (!unpairing.failure.failed()) {
        FUZZ_CHECK(unpairing.requests.size() == 2);
        FUZZ_CHECK(unpairing.requests.at(0).split('\n')
                   == boardLines(serial + QStringLiteral("S1") + padded(mainNumber), main.hostname));
        FUZZ_CHECK(unpairing.requests.at(1).split('\n')
                   == boardLines(serial + QStringLiteral("S1") + padded(otherNumber), other.hostname));
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    FuzzReader input(data, size);
    // Bit 0 of this byte decides whether the commands see the board or no board at all. Bit 1
    // picks the pairing type. Pairing always uses the parsed board, whatever bit 0 says.
    const unsigned choices = input.byte();
    // The input is consumed in a fixed order: choices, board, IP form, HWID, serial id parts, then
    // the second board. The text_commands seeds are laid out in that same order.
    const DeviceRecord board = boardFrom(input);
    const DeviceRecord *selected = (choices & 1) ? &board : nullptr;
    checkAddressing(selected, input);
    checkBoardCommands(selected, input);
    checkSerialIds(input);
    const DeviceRecord other = boardFrom(input);
    checkPairing(board, other, (choices & 2) ? QLatin1Char('T') : QLatin1Char('R'));
    return 0;
}
