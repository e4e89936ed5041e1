// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// devsim: plays NIVO Darura's devices on this host, for tests and demos.
//
//   devsim [--config FILE] [--device "board ip=... host=..."]...
//
// Every device needs its address configured on this host (see --help).
// Each datagram received and sent, and what each device did about it, is
// written to stdout one line at a time.
#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <cstdio>

#include "sim_config.h"
#include "simulator.h"

namespace {
const char *const kHelp = R"(Device kinds and their settings (key=value; %20 stands for a space):
  board  ip= host= type=RX|TX serial= mask= gw= [crlf=1] [delay=MS] [replyhex=HEX]
         a "VORTELAN Devices" board on 239.255.255.250:1900
  fleet  count= base=FIRST-IP [spread=MS] [type=RX|TX]
         that many boards on consecutive addresses, replies spread over MS
  probe  ip= [reply=TEXT] [repeat=N]
         a "TELVO/QDX" device answering "sm01" on port 1901
  hex    ip= mac=12HEX name= [namehex=HEX] user= pass= mode=static|dhcp addr= mask= gw=
         baud=9600|115200 flow=0-2 work=0-9 [replyaddr=IP]
         [refuse=1] [silent=1] [shortdiscovery=N] [recordbytes=N] [second=IP] [delay=MS]
         [readdelay=MS] [lead=HH] [tail=HH] [appear=MS]
         a "Corvanta Devices" unit speaking the hex protocol; appear= keeps it
         silent until MS after devsim started (plugged in later); delay= holds back
         its discovery reply, readdelay= its answer to each read frame (record
         or refusal); lead= and tail= set bytes 0 and 35 of its discovery reply;
         a factory reset sets its user and password back to zudor
  hexfleet count= base=FIRST-IP [spread=MS] [appear=MS]
         that many units on consecutive addresses, discovery replies spread over MS;
         with appear=, unit N is plugged in N*MS after devsim started
Every device's address must be assigned on the host devsim runs on, and
that host must be the lab's device host: devsim answers broadcasts and
multicasts, so it never runs on a real network. In the lab, as root:
  tests/lab/netlab.sh run bash -c '
    ip -n $LAB_DEV_NS addr add 10.77.0.10/24 dev $LAB_DEV_IF
    ip netns exec $LAB_DEV_NS build/tools/devsim/devsim \
        --device "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012"'
scripts/demo.sh starts a lab with a few devices and the window.
)";

// Every line is flushed as it is written, so nothing is lost by leaving at once.
void quit(int)
{
    std::_Exit(0);
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated NIVO Darura devices.\n") + QLatin1String(kHelp));
    parser.addHelpOption();
    QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Device list, one per line."),
                              QStringLiteral("file"));
    QCommandLineOption device(QStringLiteral("device"), QStringLiteral("One device description."),
                              QStringLiteral("description"));
    parser.addOption(config);
    parser.addOption(device);
    parser.process(app);

    QList<DeviceSpec> specs;
    QString error;
    if (parser.isSet(config) && !parseDeviceFile(parser.value(config), &specs, &error)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
        return 2;
    }
    for (const QString &line : parser.values(device)) {
        DeviceSpec spec;
        if (!parseDeviceLine(line, &spec, &error)) {
            std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
            return 2;
        }
        specs.append(spec);
    }
    if (specs.isEmpty()) {
        std::fprintf(stderr, "devsim: no devices given (--config or --device); see --help\n");
        return 2;
    }

    Simulator simulator(specs);
    if (!simulator.start(&error)) {
        std::fprintf(stderr, "devsim: %s\n", qPrintable(error));
        return 1;
    }
    std::signal(SIGTERM, quit);
    std::signal(SIGINT, quit);
    return app.exec();
}
