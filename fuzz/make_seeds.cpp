// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Writes the fuzzers' seed corpora from the frames the device simulator
// sends and the requests the app sends, one directory per fuzz target.
//
//   make_fuzz_seeds OUTPUT_DIR
#include <QDir>
#include <QFile>

#include <cstdio>

#include "board_sim.h"
#include "core/text/requests.h"
#include "hex_client_script.h"
#include "hex_sim.h"
#include "sim_config.h"

namespace {
DeviceSpec spec(const char *line)
{
    DeviceSpec result;
    QString error;
    // The result is whatever parseDeviceLine left in result. The error text is never looked at.
    parseDeviceLine(QString::fromLatin1(line), &result, &error);
    return result;
}

// The fuzzers' piece format: a length byte, then the bytes.
QByteArray piece(const QByteArray &bytes)
{
    // The length is capped at 255 and the bytes are cut to match, so 300 bytes give a length byte
    // of 255 followed by the first 255 bytes.
    return char(qMin(255, int(bytes.size()))) + bytes.left(255);
}

// A two-byte length (least significant first), then the bytes.
QByteArray longPiece(const QByteArray &bytes)
{
    const int size = int(bytes.size());
    // For 300 bytes the two length bytes are 0x2c and 0x01, followed by all 300 bytes.
    return QByteArray(1, char(size & 0xff)) + char(size >> 8) + bytes;
}

// Four bytes, least significant first.
QByteArray number(int value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((quint32(value) >> (8 * i)) & 0xff);
    return bytes;
}

using namespace hexscript;

QByteArray fromUnit(const QByteArray &datagram)
{
    // This delivers the datagram from sender byte 0, carried as a long piece so a whole settings
    // record fits.
    return QByteArray(1, char(Deliver)) + char(0) + longPiece(datagram);
}

QByteArray readAnswered(const QList<QByteArray> &datagrams)
{
    // The client is let start, each datagram is delivered, and then its first wait is ended with
    // ExpireTimer 0.
    QByteArray script = QByteArray(1, char(StartQueued));
    for (const QByteArray &datagram : datagrams)
        script += fromUnit(datagram);
    return script + char(ExpireTimer) + char(0);
}

bool write(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    // The result is folded into ok with &=, so one failed file makes main return 1 while every
    // other seed is still written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUTPUT_DIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // The results of mkpath are not checked. A missing directory surfaces when write cannot open
    // the file.
    for (const char *target : {"text_replies", "discovery", "settings_record", "frames", "board_listing", "hex_client",
                               "head_pairing", "text_commands"})
        out.mkpath(QString::fromLatin1(target));
    bool ok = true;

    // The order of this list matters: commandSeed below picks boards by their index in it.
    const QList<BoardSim> boards{
        BoardSim::fromSpec(spec("board ip=10.0.0.12 host=kvm1 type=RX serial=BRD10012")),
        BoardSim::fromSpec(spec("board ip=10.0.0.40 host=kvm2 type=RX serial=BRD20012")),
        BoardSim::fromSpec(spec("board ip=10.0.0.50 host=rack%205 type=TX serial=BTS10050 crlf=1")),
        BoardSim::fromSpec(spec("board ip=10.0.0.51 host=ast3-1 type=RX serial=BRS10051"))};
    const QDir text(out.filePath(QStringLiteral("text_replies")));
    QByteArray listing;
    for (int i = 0; i < boards.size(); ++i) {
        ok &= write(text, QStringLiteral("board%1").arg(i), boards.at(i).reply());
        // Each listing entry is a piece made of the byte i + 1 followed by that board's reply.
        listing += piece(char(i + 1) + boards.at(i).reply());
    }
    ok &= write(text, QStringLiteral("timeout_reset"), textproto::request_TimeoutReset());
    ok &= write(text, QStringLiteral("reboot"), textproto::request_Reboot(QStringLiteral("kvm1")));
    ok &= write(text, QStringLiteral("probe_reply"), QByteArray("quendrix 10.0.0.20"));
    ok &= write(QDir(out.filePath(QStringLiteral("board_listing"))), QStringLiteral("pairs"), listing);

    const QList<HexSim> units{
        HexSim::fromSpec(spec("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1 mode=dhcp baud=9600 flow=2 work=3")),
        HexSim::fromSpec(spec("hex ip=10.77.0.31 mac=0a0b0c0d0e0f namehex=42fc726f2d5a656e7472616c652d3031 "
                              "baud=115200 flow=1 work=7 user=admin pass=secret")),
        HexSim::fromSpec(spec("hex ip=10.77.0.32 mac=a1b280250000 name=ABCDEFGHIJKLMNOP mode=static"))};
    const QDir discovery(out.filePath(QStringLiteral("discovery")));
    const QDir records(out.filePath(QStringLiteral("settings_record")));
    QByteArray heard;
    for (int i = 0; i < units.size(); ++i) {
        // Each discovery reply is prefixed with the unit's index and added twice, so the target
        // sees repeats.
        heard += piece(char(i) + units.at(i).discoveryReply());
        heard += piece(char(i) + units.at(i).discoveryReply()); // heard twice
        ok &= write(records, QStringLiteral("unit%1").arg(i), units.at(i).settingsRecord());
    }
    ok &= write(discovery, QStringLiteral("three_units"), heard);
    // These are the same four refusal bytes the hex client seeds below deliver.
    ok &= write(records, QStringLiteral("refusal"), QByteArray::fromHex("ff130300"));

    const QDir frames(out.filePath(QStringLiteral("frames")));
    // Each frames seed holds eight pieces in this order: user, password, name, address, mask,
    // gateway, MAC and a one-byte mode. The second seed uses zero-padded and out-of-range octets.
    ok &= write(frames, QStringLiteral("defaults"),
                piece("zudor") + piece("zudor") + piece("Rack 1") + piece("10.77.0.44") + piece("255.255.255.0")
                    + piece("10.77.0.254") + piece(QByteArray::fromHex("a1b2c3d4e5f6")) + piece("\x03"));
    ok &= write(frames, QStringLiteral("full_fields"),
                piece("admin1") + piece("secret") + piece("ABCDEFGHIJKLMNOP") + piece("010.000.000.012")
                    + piece("255.255.256.0") + piece("999.1.1.1") + piece(QByteArray::fromHex("0a0b0c0d0e0f"))
                    + piece("\x80"));
    // The hex client, answered by the units' records and refusals.
    const QDir client(out.filePath(QStringLiteral("hex_client")));
    // Every hex client seed below answers with unit 0's record, except the login one, which uses
    // unit 1, whose credentials are admin and secret.
    const QByteArray record = units.at(0).settingsRecord();
    const QByteArray refusal = QByteArray::fromHex("ff130300");
    const QByteArray read = QByteArray(1, char(Queue)) + char(Read);
    ok &= write(client, QStringLiteral("read"), read + readAnswered({record}));
    ok &= write(client, QStringLiteral("refused"), read + readAnswered({refusal}));
    ok &= write(client, QStringLiteral("refusal_and_a_piece"), read + readAnswered({refusal, record.left(256)}));
    // The record arrives split at byte 130 into two datagrams, then once more whole after the
    // read's wait has ended.
    ok &= write(client, QStringLiteral("halves_then_whole"),
                read + readAnswered({record.left(130), record.mid(130)}) + fromUnit(record) + char(ExpireTimer)
                    + char(0));
    ok &= write(client, QStringLiteral("apply_network"),
                QByteArray(1, char(Queue)) + char(ApplyNetwork) + char(1) + piece("10.77.0.44") + piece("10.77.0.254")
                    + piece("255.255.255.0") + readAnswered({record}) + char(ExpireTimer) + char(1));
    ok &= write(client, QStringLiteral("save_serial"),
                QByteArray(1, char(Queue)) + char(SaveSerial) + number(1) + number(4) + number(5)
                    + readAnswered({record}));
    ok &= write(client, QStringLiteral("login_then_restart"),
                QByteArray(1, char(Queue)) + char(TryCredentials) + piece("admin") + piece("secret")
                    + readAnswered({units.at(1).settingsRecord()}) + char(Queue) + char(Restart) + char(StartQueued)
                    + char(Queue) + char(FactoryReset) + char(FailNextSend) + char(StartQueued));
    // A unit answering late: the right pair times out, and the records of
    // its reads arrive while a wrong pair is tried; a read after a write
    // hears the late answer of the read before it.
    const QByteArray expireAll = QByteArray(1, char(ExpireTimer)) + char(0) + char(ExpireTimer) + char(0)
        + char(ExpireTimer) + char(0) + char(ExpireTimer) + char(0) + char(ExpireTimer) + char(0);
    // The two bytes are 1 for how many read frames back and 0 for the record-or-refusal choice.
    const QByteArray late = QByteArray(1, char(LateAnswer)) + char(1) + char(0);
    ok &= write(client, QStringLiteral("late_record_next_login"),
                QByteArray(1, char(Queue)) + char(TryCredentials) + piece("admin") + piece("secret") + char(StartQueued)
                    + expireAll + char(Queue) + char(TryCredentials) + piece("admin") + piece("wrong")
                    + char(StartQueued) + late + char(ExpireTimer) + char(0) + late + late + expireAll);
    ok &= write(client, QStringLiteral("read_write_read"),
                read + char(StartQueued) + char(ExpireTimer) + char(0) + fromUnit(record) + char(ExpireTimer) + char(0)
                    + char(Queue) + char(WriteName) + piece("Rack 2") + char(StartQueued) + char(ExpireTimer) + char(1)
                    + read + char(StartQueued) + late + char(ExpireTimer) + char(2) + late + expireAll);
    ok &= write(client, QStringLiteral("name_port_held_abort"),
                QByteArray(1, char(Queue)) + char(WriteName) + piece("Rack 7") + char(FailNextBind) + char(StartQueued)
                    + read + char(StartQueued) + char(Abort) + read + readAnswered({refusal, refusal}));

    // Boards for head pairing: the simulator's replies, then the same kind of
    // pair with a second secondary head. Each: network, host, 0x80 (a reply).
    QByteArray heads(1, '\0'); // sorted by address, ascending
    auto board = [&](const char *line) {
        const BoardSim sim = BoardSim::fromSpec(spec(line));
        // Each entry is a network byte of 0, the board's last octet, 0x80 and the reply as a
        // piece. Entries go in the order of the calls below.
        heads += char(0) + char(quint8(sim.address.toIPv4Address() & 0xff)) + char(0x80) + piece(sim.reply());
    };
    board("board ip=10.0.0.12 host=kvm1 type=RX serial=BRD10012");
    board("board ip=10.0.0.40 host=kvm2 type=RX serial=BRD20012");
    board("board ip=10.0.0.50 host=tx5 type=TX serial=BTS10050");
    board("board ip=10.0.0.14 host=kvmA type=RX serial=BRD10005");
    // kvmB and kvmC carry the same serial, and tx7 and tx8 share one too.
    board("board ip=10.0.0.13 host=kvmB type=RX serial=BRD20005");
    board("board ip=10.0.0.11 host=kvmC type=RX serial=BRD20005");
    board("board ip=10.0.0.21 host=tx7 type=TX serial=BTD30007");
    board("board ip=10.0.0.22 host=tx8 type=TX serial=BTD30007");
    ok &= write(QDir(out.filePath(QStringLiteral("head_pairing"))), QStringLiteral("pairs"), heads);

    // Commands on the simulator's boards: choices, the board (network, host,
    // reply), the IP form, a HWID, a serial id's parts, a second board.
    const QDir commands(out.filePath(QStringLiteral("text_commands")));
    auto commandSeed = [&](int chosen, int first, int mode, const char *hwid, int role, int second) {
        // The bytes follow the target's read order. 'R' and 'D' are raw bytes that the target
        // reduces mod 26, and the role is written as four bytes.
        return QByteArray(1, char(chosen)) + char(0) + char(quint8(boards.at(first).address.toIPv4Address() & 0xff))
            + piece(boards.at(first).reply()) + char(mode) + piece("010.000.000.012") + piece("255.255.255.0")
            + piece("10.0.0.1") + piece(hwid) + piece("12") + 'R' + 'D' + number(role) + char(0)
            + char(quint8(boards.at(second).address.toIPv4Address() & 0xff)) + piece(boards.at(second).reply());
    };
    // Choices 1 hands board 0, kvm1, to the commands and selects pairing type 'R', with role 0.
    ok &= write(commands, QStringLiteral("static_pair"), commandSeed(1, 0, 2, "0042", 0, 1));
    // Choices 3 selects the board and type 'T'. Board 3's host name contains "ast3", so HWID "42"
    // lies inside 1–9999.
    ok &= write(commands, QStringLiteral("dhcp_hwid_ast3"), commandSeed(3, 3, 1, "42", 1, 2));
    // With choices 0 the commands see no board. HWID "12a" is not all digits, and role 2 yields no
    // serial id.
    ok &= write(commands, QStringLiteral("nothing_chosen"), commandSeed(0, 2, 0, "12a", 2, 0));

    if (!ok) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write the seeds\n");
        return 1;
    }
    return 0;
}
