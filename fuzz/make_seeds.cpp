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
#include "hex_sim.h"
#include "sim_config.h"

namespace {
DeviceSpec spec(const char *line)
{
    DeviceSpec result;
    QString error;
    parseDeviceLine(QString::fromLatin1(line), &result, &error);
    return result;
}

// The fuzzers' piece format: a length byte, then the bytes.
QByteArray piece(const QByteArray &bytes)
{
    return char(qMin(255, int(bytes.size()))) + bytes.left(255);
}

bool write(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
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
    for (const char *target : {"text_replies", "discovery", "settings_record", "frames", "board_listing"})
        out.mkpath(QString::fromLatin1(target));
    bool ok = true;

    const QList<BoardSim> boards{BoardSim::fromSpec(spec("board ip=10.0.0.12 host=kvm1 type=RX serial=BRD10012")),
                                 BoardSim::fromSpec(spec("board ip=10.0.0.40 host=kvm2 type=RX serial=BRD20012")),
                                 BoardSim::fromSpec(spec("board ip=10.0.0.50 host=rack%205 type=TX serial=BTS10050 crlf=1")),
                                 BoardSim::fromSpec(spec("board ip=10.0.0.51 host=ast3-1 type=RX serial=BRS10051"))};
    const QDir text(out.filePath(QStringLiteral("text_replies")));
    QByteArray listing;
    for (int i = 0; i < boards.size(); ++i) {
        ok &= write(text, QStringLiteral("board%1").arg(i), boards.at(i).reply());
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
        heard += piece(char(i) + units.at(i).discoveryReply());
        heard += piece(char(i) + units.at(i).discoveryReply()); // heard twice
        ok &= write(records, QStringLiteral("unit%1").arg(i), units.at(i).settingsRecord());
    }
    ok &= write(discovery, QStringLiteral("three_units"), heard);
    ok &= write(records, QStringLiteral("refusal"), QByteArray::fromHex("ff130300"));

    const QDir frames(out.filePath(QStringLiteral("frames")));
    ok &= write(frames, QStringLiteral("defaults"),
                piece("zudor") + piece("zudor") + piece("Rack 1") + piece("10.77.0.44") + piece("255.255.255.0")
                    + piece("10.77.0.254") + piece(QByteArray::fromHex("a1b2c3d4e5f6")) + piece("\x03"));
    ok &= write(frames, QStringLiteral("full_fields"),
                piece("admin1") + piece("secret") + piece("ABCDEFGHIJKLMNOP") + piece("010.000.000.012")
                    + piece("255.255.256.0") + piece("999.1.1.1") + piece(QByteArray::fromHex("0a0b0c0d0e0f"))
                    + piece("\x80"));
    if (!ok) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write the seeds\n");
        return 1;
    }
    return 0;
}
