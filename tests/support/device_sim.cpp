// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "device_sim.h"

#include <QHostAddress>
#include <QTemporaryFile>
#include <QtTest>

#include "tool_paths.h"

namespace {
// An unset variable yields an empty string, which is passed to ip unchanged.
QString labValue(const char *name)
{
    return qEnvironmentVariable(name);
}

// Runs the system ip tool synchronously. It succeeds only if ip finishes within ten seconds with
// exit code 0.
bool runIp(const QStringList &arguments)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), arguments);
    return ip.waitForFinished(10000) && ip.exitCode() == 0;
}
}

DeviceSim::DeviceSim(const QStringList &specs)
    : devices(specs)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
}

DeviceSim::~DeviceSim()
{
    stop();
}

bool DeviceSim::addDeviceAddress(const QString &address, int prefix)
{
    // Runs inside the device namespace. Uses replace rather than add, so adding an address that is
    // already present is not an error.
    return runIp({QStringLiteral("-n"), labValue("LAB_DEV_NS"), QStringLiteral("addr"), QStringLiteral("replace"),
                  QStringLiteral("%1/%2").arg(address).arg(prefix), QStringLiteral("dev"), labValue("LAB_DEV_IF")});
}

bool DeviceSim::addAppAddress(const QString &addressWithPrefix)
{
    return runIp({QStringLiteral("addr"), QStringLiteral("add"), addressWithPrefix, QStringLiteral("dev"),
                  labValue("LAB_APP_IF")});
}

bool DeviceSim::removeAppAddress(const QString &addressWithPrefix)
{
    return runIp({QStringLiteral("addr"), QStringLiteral("del"), addressWithPrefix, QStringLiteral("dev"),
                  labValue("LAB_APP_IF")});
}

bool DeviceSim::addDeviceAddresses(const QString &first, int count, int prefix)
{
    QTemporaryFile batch;
    if (!batch.open())
        return false;
    const quint32 base = QHostAddress(first).toIPv4Address();
    for (int i = 0; i < count; ++i) {
        batch.write(QStringLiteral("addr replace %1/%2 dev %3\n")
                        .arg(QHostAddress(base + quint32(i)).toString())
                        .arg(prefix)
                        .arg(labValue("LAB_DEV_IF"))
                        .toUtf8());
    }
    // Flushed so that ip, which opens the file by name, sees every line before it runs them in
    // batch mode.
    batch.flush();
    return runIp({QStringLiteral("-n"), labValue("LAB_DEV_NS"), QStringLiteral("-batch"), batch.fileName()});
}

bool DeviceSim::start(QString *error)
{
    // The simulator is started through ip netns exec so that it runs in the device namespace;
    // DEVSIM_PATH is a compile-time path.
    QStringList arguments{QStringLiteral("netns"), QStringLiteral("exec"), labValue("LAB_DEV_NS"),
                          QStringLiteral(DEVSIM_PATH)};
    for (const QString &device : devices) {
        for (const QString &word : device.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Every ip= or second= word of a device spec has its address added on the device host
            // before the simulator starts. The first address that cannot be added ends start with
            // an error.
            if (word.startsWith(QLatin1String("ip=")) || word.startsWith(QLatin1String("second="))) {
                const QString address = word.section(QLatin1Char('='), 1);
                if (!addDeviceAddress(address)) {
                    *error = QStringLiteral("cannot add %1 on the device host").arg(address);
                    return false;
                }
            }
        }
        arguments << QStringLiteral("--device") << device;
    }
    process.start(QStringLiteral("ip"), arguments);
    if (!process.waitForStarted(5000)) {
        *error = QStringLiteral("devsim did not start: ") + process.errorString();
        return false;
    }
    // Readiness means a ready event on the simulator's standard output. On timeout, its standard
    // error becomes the error text.
    if (!waitFor([](const Event &e) { return e.word == QLatin1String("ready"); }, 10000)) {
        *error = QStringLiteral("devsim is not ready: ") + QString::fromUtf8(process.readAllStandardError());
        return false;
    }
    return true;
}

void DeviceSim::stop()
{
    // Does nothing when the process is not running, so the destructor can call it after an
    // explicit stop.
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks the process to terminate first, kills it if it is still alive after three seconds, then
    // waits up to three more.
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

void DeviceSim::pump()
{
    // Output is gathered in pending because a read can end mid-line. Only complete lines are
    // parsed; the remainder waits for the next read.
    pending += process.readAllStandardOutput();
    for (;;) {
        const int newline = int(pending.indexOf('\n'));
        if (newline < 0)
            break;
        const QString line = QString::fromUtf8(pending.left(newline));
        pending.remove(0, newline + 1);
        const Event event = SimEvent::fromLine(line);
        // Lines that parse to an event without a word are dropped.
        if (!event.word.isEmpty())
            log.append(event);
    }
}

QList<DeviceSim::Event> DeviceSim::events()
{
    // A zero timeout only polls for output already available, so events never blocks.
    process.waitForReadyRead(0);
    pump();
    return log;
}

QList<DeviceSim::Event> DeviceSim::matching(const Predicate &predicate)
{
    QList<Event> result;
    // Reads new output first, so matching and count see every event logged up to now.
    for (const Event &event : events()) {
        if (predicate(event))
            result.append(event);
    }
    return result;
}

bool DeviceSim::waitFor(const Predicate &predicate, int timeoutMs)
{
    // qWaitFor runs the event loop between checks, which lets the simulator's output arrive while
    // waiting.
    return QTest::qWaitFor([&] { return !matching(predicate).isEmpty(); }, timeoutMs);
}

void DeviceSim::settle(int ms)
{
    // After the fixed wait, output is drained so the log holds everything that arrived.
    QTest::qWait(ms);
    events();
}

void DeviceSim::clear()
{
    // Pending output is drained before clearing, so those old events cannot show up on the next
    // read.
    events();
    log.clear();
}

QStringList DeviceSim::frameKinds(quint16 port)
{
    QStringList kinds;
    // The kind is the first three bytes (six hex characters) of the logged hex field, joined by a
    // slash to the len field.
    for (const Event &e : matching(received(port)))
        kinds << e[QStringLiteral("hex")].left(6) + QLatin1Char('/') + e[QStringLiteral("len")];
    return kinds;
}
