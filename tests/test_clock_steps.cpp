// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The discovery's listening window is measured on a clock that never
// steps: a wall clock set forward or back while a search runs must neither
// cut the window short nor stretch it.
#include <QtTest>

#include <atomic>
#include <ctime>
#include <sys/time.h>
#include <dlfcn.h>

#include "core/devices/hex_finder.h"
#include "core/hex/discovery_reply.h"
#include "fake_network.h"

namespace {
// Seconds the wall clock moves at every reading; 0 leaves it alone.
std::atomic<long> wallClockStep{0};
std::atomic<long> wallClockOffset{0};
}

// Every wall-clock reading of this process goes through here (the test is
// linked so that the libraries resolve to it); each one sees the clock
// stepped once more.
namespace {
long nextStep()
{
    return wallClockOffset.fetch_add(wallClockStep.load()) + wallClockStep.load();
}
}

extern "C" int clock_gettime(clockid_t clock, struct timespec *time)
{
    using Real = int (*)(clockid_t, struct timespec *);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    const int result = real(clock, time);
    if (result == 0 && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE))
        time->tv_sec += nextStep();
    return result;
}

extern "C" int gettimeofday(struct timeval *time, void *zone)
{
    using Real = int (*)(struct timeval *, void *);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "gettimeofday"));
    const int result = real(time, zone);
    if (result == 0)
        time->tv_sec += nextStep();
    return result;
}

namespace {
QByteArray replyFrom(const QByteArray &mac)
{
    QByteArray reply = QByteArray::fromHex("ff24010000") + QByteArray::fromHex("0a4d0063") + mac + QByteArray(4, '\0')
        + QByteArray("Late").leftJustified(16, '\0') + QByteArray(1, '\0');
    reply[35] = char(hexproto::frameChecksumOf(reply));
    return reply;
}
}

Q_DECLARE_METATYPE(HexSearchResult)

class TestClockSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<HexSearchResult>(); }
    void cleanup()
    {
        wallClockStep = 0;
        wallClockOffset = 0;
    }

    void theWindowSurvivesAWallClockStep_data()
    {
        QTest::addColumn<long>("step");
        QTest::newRow("forward an hour") << 3600L;
        QTest::newRow("back an hour") << -3600L;
    }

    void theWindowSurvivesAWallClockStep()
    {
        QFETCH(long, step);
        const QDateTime before = QDateTime::currentDateTimeUtc();
        wallClockStep = step;
        QVERIFY(qAbs(QDateTime::currentDateTimeUtc().secsTo(before)) >= 3600); // the wall clock does move

        FakeNetwork network;
        HexFinder finder(network);
        QSignalSpy finished(&finder, &HexFinder::finished);
        finder.start();
        // A unit that answers late in the window, one second in.
        QTimer::singleShot(1000, [&] {
            network.inject(QHostAddress(QStringLiteral("10.77.0.99")), 1901, QHostAddress(QStringLiteral("10.77.0.1")),
                           1888, replyFrom(QByteArray::fromHex("0a0b0c0d0e0f")));
        });
        // Not stretched: it ends; not cut short: the late unit is listed.
        QVERIFY(finished.wait(10000));
        const auto result = finished.first().first().value<HexSearchResult>();
        QCOMPARE(result.devices.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestClockSteps)
#include "test_clock_steps.moc"
