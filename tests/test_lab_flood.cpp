// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// A hostile segment, over real sockets in the lab: a stranger floods every
// port the app listens on with malformed datagrams (40,000 a second, more
// than the worst flood seen on a site) while the user searches all three
// families. The real devices are listed, each once; the stranger's
// datagrams of a discovery reply's length list no more than the bound for
// one sender, and the status bar says the rest were ignored; the window
// keeps answering; memory does not grow with the flood.
#include <QtTest>
#include <QtWidgets>

#include <ctime>

#include "core/devices/discovery_collector.h"
#include "core/net/udp_network.h"
#include "device_sim.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"
#include "modal_answerer.h"
#include "tool_paths.h"
#include "window_access.h"

namespace {
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A timer ticking every 2 ms. Between two ticks the window's thread either
// worked (the event loop was held) or was not running at all (the machine
// gave the core to another process: the flooder, the simulator, the
// kernel's packet handling). `held` is the longest the event loop was held
// by work; `gap` the longest wall-clock gap, both kinds together.
struct StallProbe
{
    QTimer timer;
    QElapsedTimer sinceTick;
    qint64 lastCpu = threadCpuMs();
    qint64 held = 0;
    qint64 gap = 0;

    StallProbe()
    {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            gap = qMax(gap, sinceTick.restart());
            const qint64 cpu = threadCpuMs();
            held = qMax(held, cpu - lastCpu);
            lastCpu = cpu;
        });
        sinceTick.start();
        timer.start(2);
    }
};
}

class TestLabFlood : public QObject
{
    Q_OBJECT

    UdpNetwork network;
    std::unique_ptr<NIVO_Darura> window;
    std::unique_ptr<ModalAnswerer> answerer;

    template <typename T = QWidget> T *widget(const char *name) { return child<T>(*window, name); }

    // A search of "Corvanta Devices" under the flood: both units once, the
    // stranger's rows at the bound, and a word about the rest.
    void checkUnitsUnderFlood()
    {
        const QStringList listed = column(*window, 0);
        QCOMPARE(listed.count(QStringLiteral("10.77.0.30")), 1);
        QCOMPARE(listed.count(QStringLiteral("10.77.0.31")), 1);
        QCOMPARE(listed.count(QStringLiteral("10.77.0.99")), DiscoveryCollector::kMaxUnitsPerSender);
        QCOMPARE(listed.size(), DiscoveryCollector::kMaxUnitsPerSender + 2);
        QVERIFY2(window->statusBar()->currentMessage().endsWith(
                     QLatin1String("; Too many replies from 10.77.0.99: some were ignored")),
                 qPrintable(window->statusBar()->currentMessage()));
    }

    bool searchFamily(int family, int rows)
    {
        widget<QComboBox>("comboBox")->setCurrentIndex(family);
        QTest::mouseClick(widget<QPushButton>("pushButton_Search_device"), Qt::LeftButton);
        if (family == 0
            && !QTest::qWaitFor(
                [&] {
                    return widget("pushButton_Search_device")->isVisible() && !widget("label_Loading")->isVisible();
                },
                10000))
            return false;
        return QTest::qWaitFor([&] { return rowCount(*window) >= rows; }, 10000);
    }

private slots:
    void initTestCase() { REQUIRE_LAB(); }

    void floodWhileSearchingEveryFamily()
    {
        DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2",
                       "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012",
                       "board ip=10.77.0.11 host=kvm2 type=RX serial=BRD20012", "probe ip=10.77.0.20 repeat=2"});
        START_SIM(sim);
        QVERIFY(DeviceSim::addDeviceAddress(QStringLiteral("10.77.0.99")));
        window = std::make_unique<NIVO_Darura>(network, QStringLiteral("zudor"));
        answerer = std::make_unique<ModalAnswerer>();
        window->show();

        // Warm up: every family searched once before memory is measured.
        QVERIFY(searchFamily(0, 2));
        QVERIFY(searchFamily(1, 2));
        QVERIFY(searchFamily(2, 1));
        widget<QComboBox>("comboBox")->setCurrentIndex(0);
        QTest::qWait(200);
        const qint64 before = residentKb();

        QProcess flooder;
        flooder.start(QStringLiteral("ip"),
                      {"netns",
                       "exec",
                       qEnvironmentVariable("LAB_DEV_NS"),
                       FLOODER_PATH,
                       "--from",
                       "10.77.0.99",
                       "--to",
                       "239.255.255.250:1900",
                       "--to",
                       "10.77.0.1:1900",
                       "--to",
                       "10.77.0.1:1905",
                       "--to",
                       "10.77.0.1:1888",
                       "--duration-ms",
                       "9000",
                       "--count",
                       "3000000",
                       "--rate",
                       "40000"});
        QVERIFY(flooder.waitForStarted(5000));
        QTest::qWait(300);
        StallProbe probe;

        QVERIFY(searchFamily(0, 2));
        checkUnitsUnderFlood();
        QVERIFY(searchFamily(1, 2));
        QTest::qWait(1000);
        QCOMPARE(column(*window, 0), (QStringList{"10.77.0.10", "10.77.0.11"}));
        QVERIFY(searchFamily(2, 1));
        QTest::qWait(1000);
        QCOMPARE(column(*window, 0), QStringList{"10.77.0.20"});
        QVERIFY(searchFamily(0, 2));
        checkUnitsUnderFlood();
        QVERIFY(flooder.state() == QProcess::Running); // all of it under the flood

        // Waiting runs the event loop: the window keeps being measured.
        QVERIFY(QTest::qWaitFor([&] { return flooder.state() == QProcess::NotRunning; }, 15000));
        const QByteArray summary = flooder.readAllStandardOutput().trimmed();
        qInfo("%s", summary.constData());
        QVERIFY(summary.startsWith("sent "));
        QTest::qWait(300);
        probe.timer.stop();
        const qint64 after = residentKb();
        qInfo("event loop held at most %lld ms (longest wall-clock gap %lld ms); resident memory %lld kB before, "
              "%lld kB after",
              probe.held, probe.gap, before, after);
        // How long the loop was held is a figure for the reader, not a pass
        // mark: a loaded machine moves it. A window that froze would not
        // have listed the searches above while the flood ran.
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps freed memory in quarantine: resident memory
        // says nothing here. The plain build checks it.
        Q_UNUSED(after);
#else
        QVERIFY2(after - before < 10 * 1024, qPrintable(QString::number(after - before)));
#endif
        QVERIFY(answerer->texts().isEmpty());

        // Still alive and well.
        QVERIFY(searchFamily(1, 2));
        QCOMPARE(rowCount(*window), 2);
    }
};

QTEST_MAIN(TestLabFlood)
#include "test_lab_flood.moc"
