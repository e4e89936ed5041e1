// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// How long the window stops answering while it works, and how its start-up
// compares with a bare Qt window.
//
// Holds of the event loop: a timer ticking every 2 ms measures the longest
// gap between its ticks. Each case runs several times; the figures are the
// median and the worst of the runs' longest holds. The cases run twice, in
// child processes: on the offscreen platform, and on an X server with the
// accessibility bridge on (an AT-SPI bus of its own, started here), where a
// second thread also asks the window's accessible root for its role over
// the bus again and again, as a screen reader does, and reports the longest
// wait for an answer. Beside each wall-clock hold, the most CPU time the
// window's thread spent between two ticks: on a shared machine the first
// also counts the time the thread waited for a core.
//
// Start-up: the window and a bare QMainWindow holding a QTableWidget of the
// same size are started as processes, alternately; the time from the start
// of the process to the first paint of the window, and the peak resident
// size then. Beside it, the time until the process has ended, which also
// counts taking the window down.
//
// Run it inside the lab, as root:
//   tests/lab/netlab.sh run build/tools/stall_bench [--runs N] [--startup-only] [--screen WxH]
// --startup-only skips the holds and runs the start-up comparison alone.
// The offscreen comparison runs on a screen as large as the X server's, then
// on a laptop's, where the window scrolls its form; --screen replaces both
// with one offscreen screen of that size.
// STALL_BENCH_WATCHDOG=20 prints the stack of any measured hold of 20 ms
// or more to standard error.
// For an instruction count of one start-up up to the first paint, which a
// busy machine does not blur:
//   STALL_BENCH_END_AT_PAINT=1 valgrind --tool=callgrind stall_bench --startup window|bare
// (with QT_QPA_PLATFORM and DISPLAY set; the bare window takes its size
// from BARE_WIDTH and BARE_HEIGHT).
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QThread>
#include <QtTest>

#include <execinfo.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "core/net/udp_network.h"
#include "device_sim.h"
#include "gui/font_warm_up.h"
#include "gui/nivo_darura.h"
#include "lab_guard.h"

namespace {
qint64 monotonicNs();

// STALL_BENCH_WATCHDOG=MS prints the stack of the window's thread to
// standard error whenever a measured case holds it for MS ms: where a hold
// is, not only how long.
class Watchdog : public QThread
{
public:
    // Runs until the process ends.
    static void startIfAsked()
    {
        const int limitMs = qEnvironmentVariableIntValue("STALL_BENCH_WATCHDOG");
        if (limitMs <= 0)
            return;
        watched = pthread_self();
        // backtrace() loads what it needs on its first call, which a signal
        // handler must not do.
        void *frame = nullptr;
        backtrace(&frame, 1);
        std::signal(SIGUSR2, [](int) {
            void *frames[64];
            const int count = backtrace(frames, 64);
            const char header[] = "stall_bench watchdog: the window's thread is held here\n";
            (void)!write(STDERR_FILENO, header, sizeof header - 1);
            backtrace_symbols_fd(frames, count, STDERR_FILENO);
        });
        (new Watchdog(limitMs))->start();
    }
    // The window's thread is alive now; 0: nothing is measured.
    static void beat(qint64 ns) { lastBeatNs = ns; }

private:
    explicit Watchdog(int limit)
        : limitNs(qint64(limit) * 1000000)
    {
    }
    void run() override
    {
        qint64 reported = 0;
        for (;;) {
            usleep(2000);
            const qint64 beat = lastBeatNs;
            if (beat != 0 && beat != reported && monotonicNs() - beat > limitNs) {
                reported = beat;
                pthread_kill(watched, SIGUSR2);
            }
        }
    }

    static inline pthread_t watched;
    static inline std::atomic<qint64> lastBeatNs{0};
    qint64 limitNs;
};

// The longest gap between the ticks of a 2 ms timer, beyond its interval.
class StallProbe : public QObject
{
public:
    StallProbe()
    {
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, [this] { tick(); });
    }
    void start()
    {
        longest = 0;
        longestCpuUs = 0;
        sinceTick.start();
        cpuAtTick = threadCpuUs();
        Watchdog::beat(monotonicNs());
        timer.start(2);
    }
    qint64 stop()
    {
        timer.stop();
        tick();
        Watchdog::beat(0);
        return longest;
    }
    // The most CPU time this thread spent between two ticks: what the
    // window itself did in one go, whatever else the machine ran.
    qint64 longestCpuMs() const { return (longestCpuUs + 500) / 1000; }

private:
    static qint64 threadCpuUs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }
    void tick()
    {
        Watchdog::beat(monotonicNs());
        longest = std::max(longest, sinceTick.restart() - 2);
        const qint64 cpu = threadCpuUs();
        longestCpuUs = std::max(longestCpuUs, cpu - cpuAtTick);
        cpuAtTick = cpu;
    }

    QTimer timer;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    qint64 cpuAtTick = 0;
    qint64 longestCpuUs = 0;
};

// A screen reader's single queries: the accessible root's role, asked over
// the accessibility bus from a thread of its own, one after another.
class BusProbe : public QThread
{
public:
    BusProbe(QString busAddress, QString serviceName)
        : address(std::move(busAddress))
        , service(std::move(serviceName))
    {
    }
    void begin()
    {
        longest = 0;
        measuring = true;
    }
    qint64 end()
    {
        measuring = false;
        return longest;
    }
    void finish()
    {
        stopping = true;
        wait();
    }

protected:
    void run() override
    {
        const QString name = QStringLiteral("stall_bench_probe");
        {
            QDBusConnection bus = QDBusConnection::connectToBus(address, name);
            const QDBusMessage ask = QDBusMessage::createMethodCall(
                service, QStringLiteral("/org/a11y/atspi/accessible/root"), QStringLiteral("org.a11y.atspi.Accessible"),
                QStringLiteral("GetRole"));
            while (!stopping) {
                QElapsedTimer clock;
                clock.start();
                const QDBusMessage answer = bus.call(ask, QDBus::Block, 5000);
                const qint64 took = clock.elapsed();
                if (answer.type() == QDBusMessage::ErrorMessage)
                    failures++;
                if (measuring)
                    longest = std::max<qint64>(longest, took);
                msleep(2);
            }
        }
        QDBusConnection::disconnectFromBus(name);
    }

public:
    std::atomic<int> failures{0};

private:
    QString address;
    QString service;
    std::atomic<bool> measuring{false};
    std::atomic<bool> stopping{false};
    std::atomic<qint64> longest{0};
};

struct Hold
{
    qint64 loopMs = 0;
    qint64 cpuMs = 0;
    qint64 busMs = -1;
};

BusProbe *busProbe = nullptr;

// Runs the event loop until `done`, looking every 2 ms. QTest::qWaitFor and
// qWait sleep 10 ms between their looks, a hold of their own that the
// probes would count.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    look.start(2);
    loop.exec();
    return done();
}

void pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitUntil([&] { return clock.elapsed() >= ms; }, ms + 100);
}

Hold measure(const std::function<void()> &act, const std::function<bool()> &done)
{
    StallProbe probe;
    probe.start();
    if (busProbe)
        busProbe->begin();
    act();
    if (!waitUntil(done, 20000))
        std::printf("  (a case did not finish in 20 s)\n");
    Hold hold;
    hold.loopMs = probe.stop();
    hold.cpuMs = probe.longestCpuMs();
    if (busProbe)
        hold.busMs = busProbe->end();
    return hold;
}

// Case name -> the longest hold of each run.
std::map<QString, QList<Hold>> holds;
QStringList caseOrder;

void record(const QString &what, const Hold &hold)
{
    if (qEnvironmentVariableIsSet("STALL_BENCH_VERBOSE"))
        std::printf("  %s: %lld (cpu %lld)\n", qPrintable(what), hold.loopMs, hold.cpuMs);
    if (!holds.count(what))
        caseOrder << what;
    holds[what] << hold;
}

void report()
{
    for (const QString &what : std::as_const(caseOrder)) {
        QList<qint64> loop, cpu, bus;
        for (const Hold &hold : holds[what]) {
            loop << hold.loopMs;
            cpu << hold.cpuMs;
            if (hold.busMs >= 0)
                bus << hold.busMs;
        }
        std::sort(loop.begin(), loop.end());
        std::sort(cpu.begin(), cpu.end());
        std::sort(bus.begin(), bus.end());
        std::printf("  %-36s hold %3lld/%3lld ms  cpu %3lld/%3lld ms", qPrintable(what), loop.at(loop.size() / 2),
                    loop.last(), cpu.at(cpu.size() / 2), cpu.last());
        if (!bus.isEmpty())
            std::printf("  bus answer %3lld/%3lld ms", bus.at(bus.size() / 2), bus.last());
        std::printf("\n");
    }
}

void closeBoxes()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(top) && top->isVisible())
            top->close();
    }
}

template <typename T> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

QString a11yBusAddress()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QString();
}

// Two hex units and two boards: a search, a row click, a switch and a
// search of boards.
void smallCases(int runs)
{
    DeviceSim sim({"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Dev1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2",
                   "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012",
                   "board ip=10.77.0.11 host=kvm2 type=RX serial=BRD20012"});
    QString error;
    if (!sim.start(&error)) {
        std::printf("  devices: %s\n", qPrintable(error));
        return;
    }
    for (int round = 0; round < runs; ++round) {
        UdpNetwork network;
        NIVO_Darura window(network, QStringLiteral("zudor"));
        window.setListeningWindow(QStringLiteral("corvanta"), 600);
        window.setListeningWindow(QStringLiteral("vortelan"), 600);
        window.show();
        QTest::qWait(50);
        auto *search = child<QPushButton>(window, "pushButton_Search_device");
        auto *table = child<QTableView>(window, "tableWidget_Devices");
        auto *address = child<QLineEdit>(window, "lineEdit_IPv4_Address");
        auto *loading = child<QWidget>(window, "label_Loading");

        record(QStringLiteral("index-0 search, 2 units"),
               measure([&] { QTest::mouseClick(search, Qt::LeftButton); },
                       [&] { return table->model()->rowCount() == 2 && search->isVisible(); }));
        record(QStringLiteral("index-0 row click, read and fill"),
               measure(
                   [&] {
                       const QRect row = table->visualRect(table->model()->index(0, 0));
                       QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
                   },
                   [&] { return !address->text().isEmpty() && !loading->isVisible(); }));
        record(QStringLiteral("index-1 switch and search, 2 boards"),
               measure(
                   [&] {
                       child<QComboBox>(window, "comboBox")->setCurrentIndex(1);
                       QTest::mouseClick(search, Qt::LeftButton);
                   },
                   [&] { return table->model()->rowCount() == 2; }));
        pause(100);
        record(QStringLiteral("index-1 board search, 2 boards"),
               measure([&] { QTest::mouseClick(search, Qt::LeftButton); },
                       [&] {
                           return table->model()->rowCount() == 2
                               && window.statusBar()->currentMessage().contains(QLatin1String("found"));
                       }));
        closeBoxes();
    }
}

// 150 units and 1,000 boards: a search, a batch, a switch, the filter.
void fleetCases(int runs)
{
    const int units = 150, boards = 1000;
    DeviceSim::addDeviceAddresses(QStringLiteral("10.79.0.1"), units, 16);
    DeviceSim::addDeviceAddresses(QStringLiteral("10.78.0.1"), boards, 16);
    DeviceSim sim({QStringLiteral("hexfleet count=%1 base=10.79.0.1 spread=300").arg(units),
                   QStringLiteral("fleet count=%1 base=10.78.0.1 spread=50").arg(boards)});
    QString error;
    if (!sim.start(&error)) {
        std::printf("  fleet: %s\n", qPrintable(error));
        return;
    }
    for (int round = 0; round < runs; ++round) {
        UdpNetwork network;
        NIVO_Darura window(network, QStringLiteral("zudor"));
        window.setListeningWindow(QStringLiteral("corvanta"), 600);
        window.setListeningWindow(QStringLiteral("vortelan"), 600);
        window.show();
        QTest::qWait(50);
        auto *search = child<QPushButton>(window, "pushButton_Search_device");
        auto *table = child<QTableView>(window, "tableWidget_Devices");
        auto *loading = child<QWidget>(window, "label_Loading");
        auto *filter = child<QLineEdit>(window, "lineEdit_Filter");

        record(QStringLiteral("index-0 search, 150 units"),
               measure([&] { QTest::mouseClick(search, Qt::LeftButton); },
                       [&] { return table->model()->rowCount() >= units && search->isVisible(); }));
        record(QStringLiteral("batch of 16 (Restart)"),
               measure(
                   [&] {
                       const QItemSelection first16(table->model()->index(0, 0), table->model()->index(15, 0));
                       table->selectionModel()->select(first16,
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                       child<QPushButton>(window, "pushButton_Device_Restart")->click();
                   },
                   [&] {
                       return !loading->isVisible() && sim.count([](const SimEvent &e) {
                           return e.word == QLatin1String("act")
                               && e[QStringLiteral("kind")] == QLatin1String("restart");
                       }) >= 16 * (round + 1);
                   }));
        closeBoxes();
        record(QStringLiteral("index-1 switch, 1,000 boards"),
               measure([&] { child<QComboBox>(window, "comboBox")->setCurrentIndex(1); },
                       [&] { return table->model()->rowCount() >= boards; }));
        pause(600); // the head lists' coalesced rebuild
        const QString typed = QStringLiteral("fleet12");
        for (int i = 0; i < 2 * typed.size(); ++i) {
            record(QStringLiteral("filter key over 1,000 boards"),
                   measure(
                       [&] {
                           if (i < typed.size())
                               QTest::keyClick(filter, typed.at(i).toLatin1());
                           else
                               QTest::keyClick(filter, Qt::Key_Backspace);
                       },
                       [&] {
                           pause(20);
                           return true;
                       }));
        }
    }
}

int runCases(int runs, bool accessible)
{
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "stall_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    Watchdog::startIfAsked();
    std::unique_ptr<BusProbe> probe;
    if (accessible) {
        QAccessible::isActive(); // brings the bridge up
        const QString address = a11yBusAddress();
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000) || address.isEmpty()) {
            std::printf("  the accessibility bridge did not come up\n");
            return 1;
        }
        const QString service = QDBusConnection(QStringLiteral("a11y")).baseService();
        probe = std::make_unique<BusProbe>(address, service);
        probe->start();
        busProbe = probe.get();
    }
    for (const char *address : {"10.77.0.3/24", "10.77.0.4/24"})
        DeviceSim::addAppAddress(QString::fromLatin1(address));
    smallCases(runs);
    fleetCases(runs);
    report();
    if (probe) {
        busProbe = nullptr;
        probe->finish();
        if (probe->failures > 0)
            std::printf("  (%d bus queries failed)\n", int(probe->failures));
    }
    return 0;
}

// The monotonic clock, which the parent and the child read alike.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Start-up, in the child: the moment of the first paint of the window, and
// the peak resident size then.
int runStartup(int argc, char *argv[])
{
    const QString which = QString::fromLatin1(argv[2]);
    // The program's own start: its fonts are read while it connects.
    std::optional<FontWarmUp> fonts;
    if (which == QLatin1String("window"))
        fonts.emplace();
    QApplication app(argc, argv);
    QElapsedTimer phase;
    phase.start();
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<UdpNetwork> network;
    if (which == QLatin1String("window")) {
        fonts->wait();
        network = std::make_unique<UdpNetwork>();
        window = std::make_unique<NIVO_Darura>(*network, QStringLiteral("zudor"));
    } else {
        window = std::make_unique<QMainWindow>();
        auto *table = new QTableWidget(0, 3);
        table->setHorizontalHeaderLabels(
            {QStringLiteral("Device IP"), QStringLiteral("Device Name"), QStringLiteral("MAC")});
        window->setCentralWidget(table);
        window->resize(qEnvironmentVariableIntValue("BARE_WIDTH"), qEnvironmentVariableIntValue("BARE_HEIGHT"));
    }
    struct PaintSpy : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !painted) {
                painted = true;
                // For a profiler: what the process did up to here, and
                // nothing after.
                if (qEnvironmentVariableIsSet("STALL_BENCH_END_AT_PAINT"))
                    std::_Exit(0);
                paintedAt = monotonicNs();
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
            return false;
        }
        bool painted = false;
        qint64 paintedAt = 0;
    } spy;
    window->installEventFilter(&spy);
    const qint64 built = phase.elapsed();
    const qint64 showing = monotonicNs();
    window->show();
    QApplication::exec();
    if (qEnvironmentVariableIsSet("STALL_BENCH_VERBOSE"))
        std::fprintf(stderr, "built %lld ms, shown and painted %.1f ms\n", built,
                     double(spy.paintedAt - showing) / 1e6);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("size %d %d rss %ld painted %lld\n", window->width(), window->height(), usage.ru_maxrss, spy.paintedAt);
    std::fflush(stdout);
    return 0;
}

struct Start
{
    double ms = 0;      // to the first paint
    double endedMs = 0; // to the end of the process
    long rssKb = 0;
    QSize size;
};

Start startOnce(const QString &which, const QSize &size, const QString &platform, const QString &display)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("BARE_WIDTH"), QString::number(size.width()));
    env.insert(QStringLiteral("BARE_HEIGHT"), QString::number(size.height()));
    process.setProcessEnvironment(env);
    const qint64 started = monotonicNs();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--startup"), which});
    process.waitForFinished(20000);
    Start start;
    start.endedMs = double(monotonicNs() - started) / 1e6;
    const QStringList words = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (words.size() == 7) {
        start.size = QSize(words.at(1).toInt(), words.at(2).toInt());
        start.rssKb = words.at(4).toLong();
        start.ms = double(words.at(6).toLongLong() - started) / 1e6;
    }
    return start;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// An X server of our own for a run, ended with it.
struct XServer
{
    XServer()
    {
        process.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1920x1080x24")});
        if (process.waitForStarted(5000) && process.waitForReadyRead(10000))
            display = QStringLiteral(":") + QString::fromLatin1(process.readLine()).trimmed();
    }
    ~XServer()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
    QProcess process;
    QString display;
};

// The window against the bare one, alternating, on one platform.
void compareStartupOn(int runs, const QString &platform, const QString &display)
{
    const Start first = startOnce(QStringLiteral("window"), QSize(), platform, display);
    QList<double> windowMs, bareMs, windowEndedMs, bareEndedMs, windowRss, bareRss;
    for (int i = 0; i < runs; ++i) {
        for (const bool bare : {false, true}) {
            const Start start
                = startOnce(bare ? QStringLiteral("bare") : QStringLiteral("window"), first.size, platform, display);
            (bare ? bareMs : windowMs) << start.ms;
            (bare ? bareEndedMs : windowEndedMs) << start.endedMs;
            (bare ? bareRss : windowRss) << double(start.rssKb);
        }
    }
    const double ratio = median(windowMs) / median(bareMs);
    std::printf("  start-up to first paint, median of %d: window %.0f ms, bare QMainWindow+QTableWidget %.0f ms "
                "(%dx%d): %.2fx\n",
                runs, median(windowMs), median(bareMs), first.size.width(), first.size.height(), ratio);
    std::printf("  to the end of the process: window %.0f ms, bare %.0f ms: %.2fx\n", median(windowEndedMs),
                median(bareEndedMs), median(windowEndedMs) / median(bareEndedMs));
    std::printf("  peak RSS: window %.1f MiB, bare %.1f MiB: %+.1f MiB\n", median(windowRss) / 1024,
                median(bareRss) / 1024, (median(windowRss) - median(bareRss)) / 1024);
    std::fflush(stdout);
}

// The offscreen platform with one screen of `size`; the file holds its
// description while the platform is in use.
QString offscreenOn(QTemporaryFile &config, const QSize &size)
{
    if (!config.open())
        return QStringLiteral("offscreen");
    config.write(QStringLiteral("{\"screens\":[{\"name\":\"bench\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}\n")
                     .arg(size.width())
                     .arg(size.height())
                     .toLatin1());
    config.flush();
    return QStringLiteral("offscreen:configfile=") + config.fileName();
}

void compareStartup(int runs, const QSize &screen)
{
    // The same screen as the X server's unless told otherwise, so that both
    // platforms start the same window.
    const QSize large(1920, 1080);
    const QSize offscreen = screen.isValid() ? screen : large;
    QTemporaryFile config;
    std::printf("start-up, offscreen platform (%dx%d):\n", offscreen.width(), offscreen.height());
    compareStartupOn(runs, offscreenOn(config, offscreen), QString());
    if (!screen.isValid()) {
        // A laptop's screen, too low for the form: it scrolls in the window.
        const QSize small(1366, 768);
        QTemporaryFile smallConfig;
        std::printf("start-up, offscreen platform, a small screen (%dx%d) where the form scrolls:\n", small.width(),
                    small.height());
        compareStartupOn(runs, offscreenOn(smallConfig, small), QString());
    }
    // As a user starts it: on an X server, where connecting and fonts cost
    // the bare window as much as ours.
    const XServer xserver;
    if (xserver.display.isEmpty()) {
        std::printf("start-up on X: no X server (Xvfb)\n");
        return;
    }
    std::printf("start-up on an X server (Xvfb, %dx%d):\n", large.width(), large.height());
    compareStartupOn(runs, QStringLiteral("xcb"), xserver.display);
}

// The cases again in a child: on an X server of its own with an AT-SPI bus
// of its own, or on the offscreen platform.
int runChild(int runs, bool accessible)
{
    QProcess child;
    // The watchdog's stacks go to standard error.
    child.setProcessChannelMode(qEnvironmentVariableIsSet("STALL_BENCH_WATCHDOG") ? QProcess::ForwardedChannels
                                                                                  : QProcess::ForwardedOutputChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList arguments{QStringLiteral("--cases"), QString::number(runs)};
    if (!accessible) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), arguments + QStringList{QStringLiteral("plain")});
        child.waitForFinished(-1);
        return child.exitCode();
    }
    QProcess xserver;
    xserver.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1920x1080x24")});
    if (!xserver.waitForStarted(5000) || !xserver.waitForReadyRead(10000)) {
        std::printf("  no X server (Xvfb) for the accessibility run\n");
        return 1;
    }
    const QString display = QStringLiteral(":") + QString::fromLatin1(xserver.readLine()).trimmed();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("dbus-run-session"),
                QStringList{QStringLiteral("--"), QCoreApplication::applicationFilePath()} + arguments
                    + QStringList{QStringLiteral("accessible")});
    child.waitForFinished(-1);
    xserver.terminate();
    xserver.waitForFinished(5000);
    return child.exitCode();
}
}

int main(int argc, char *argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--startup") == 0)
        return runStartup(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--cases") == 0) {
        QApplication app(argc, argv);
        return runCases(std::max(1, atoi(argv[2])), qstrcmp(argv[3], "accessible") == 0);
    }

    QCoreApplication app(argc, argv);
    int runs = 5;
    bool startupOnly = false;
    QSize screen;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (qstrcmp(argv[i], "--startup-only") == 0)
            startupOnly = true;
        else if (qstrcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            const QList<QByteArray> sides = QByteArray(argv[++i]).split('x');
            if (sides.size() == 2)
                screen = QSize(sides.at(0).toInt(), sides.at(1).toInt());
        }
    }
    const LabStatus lab = labStatus();
    if (!lab.ready) {
        std::fprintf(stderr, "stall_bench sends on the network: run it in the lab (%s)\n", qPrintable(lab.reason));
        return 77;
    }
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("load average %s; %d runs per case\n", load.readAll().trimmed().constData(), runs);
    if (startupOnly) {
        compareStartup(runs, screen);
        return 0;
    }
    std::printf("longest hold of the event loop, median/worst of the runs; cpu: the most CPU time the\n"
                "window's thread spent in one hold, which other load on the machine does not inflate\n");
    std::printf("offscreen, no accessibility:\n");
    std::fflush(stdout);
    int failed = runChild(runs, false);
    std::printf("the same with the accessibility bridge on (X server, AT-SPI bus):\n");
    std::fflush(stdout);
    failed |= runChild(runs, true);
    compareStartup(runs, screen);
    return failed ? 1 : 0;
}
