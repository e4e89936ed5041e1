// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// Window titles as a window manager gets them: the window's name
// properties on a real X server (Xvfb), read back with xprop. The
// offscreen platform cannot show this: the title the program sets and the
// title the X server holds can differ, because Qt's X11 plugin decorates
// titles before it hands them over.
#include <QtTest>
#include <QtWidgets>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fake_network.h"
#include "gui/application_identity.h"
#include "gui/change_credentials_dialog.h"
#include "gui/credentials_dialog.h"
#include "gui/message_box.h"
#include "gui/nivo_darura.h"
#include "window_unit.h"

#if defined(__SANITIZE_ADDRESS__)
// Qt's X11 plugin asks libdbus for a session bus that a bare X server has
// not got; libdbus keeps the buffer of that failed lookup for good.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

namespace {
// A virtual X server for this test alone. It must run before the
// application object exists, since that connects to it at once.
class XServer
{
public:
    ~XServer()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Starts Xvfb on a display it chooses itself; empty `display` on failure.
    bool start(QString *why)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            *why = QStringLiteral("Xvfb is missing (scripts/install-deps.sh tests installs it)");
            return false;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            *why = QStringLiteral("no pipe");
            return false;
        }
        const QByteArray program = QFile::encodeName(xvfb);
        const QByteArray fd = QByteArray::number(fds[1]);
        pid = ::fork();
        if (pid == 0) {
            // Gone with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            ::execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-nolisten", "tcp", "-noreset",
                    "-screen", "0", "1920x1080x24", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes its display number once it accepts clients.
        QByteArray number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (pid < 0 || number.isEmpty()) {
            *why = QStringLiteral("Xvfb did not start");
            return false;
        }
        display = QStringLiteral(":") + QString::fromLatin1(number);
        return true;
    }

    QString display;

private:
    pid_t pid = -1;
};

QString xserverDisplay;

// A name property of a window as the X server holds it ("" when unset).
QString windowProperty(WId window, const char *name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-display"), xserverDisplay, QStringLiteral("-id"), QString::number(window),
                 QStringLiteral("-notype"), QString::fromLatin1(name)});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop did not finish>");
    // `NAME = "text"`, with non-ASCII bytes as octal escapes.
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0 || !line.endsWith(QLatin1Char('"')))
        return line;
    return line.mid(open + 1, line.size() - open - 2);
}

// The window the X server puts `window` in: the root, or a window
// manager's frame.
bool reparented(WId window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-display"), xserverDisplay, QStringLiteral("-children"), QStringLiteral("-id"),
                    QString::number(window)});
    xwininfo.waitForFinished(10000);
    const QString out = QString::fromUtf8(xwininfo.readAllStandardOutput());
    const QRegularExpression root(QStringLiteral("Root window id: (0x[0-9a-f]+)"));
    const QRegularExpression parent(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
    const QString rootId = root.match(out).captured(1);
    const QString parentId = parent.match(out).captured(1);
    return !parentId.isEmpty() && parentId != rootId;
}

QMessageBox *openBox()
{
    QMessageBox *box = nullptr;
    return QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())); }, 5000)
        ? box
        : nullptr;
}

}

class TestLabTitles : public QObject
{
    Q_OBJECT

private:
    FakeNetwork network;
    std::unique_ptr<NIVO_Darura> window;
    QProcess manager;
    bool managed = false;

    void expectTitle(QWidget *shown, const QString &title)
    {
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (managed)
            QTRY_VERIFY(reparented(shown->winId()));
        QCOMPARE(windowProperty(shown->winId(), "_NET_WM_NAME"), title);
        QCOMPARE(windowProperty(shown->winId(), "WM_NAME"), title);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // A window manager beside the program, as on a desktop, when one is
        // installed: it reparents each window into a frame with a title bar.
        const QString twm = QStandardPaths::findExecutable(QStringLiteral("twm"));
        if (!twm.isEmpty()) {
            static QTemporaryFile rc;
            QVERIFY(rc.open());
            // No interactive placement: windows map where they ask to. The
            // bare X server has only its built-in font.
            rc.write("RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\nDecorateTransients\n"
                     "TitleFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\nResizeFont \"fixed\"\n"
                     "IconManagerFont \"fixed\"\n");
            rc.flush();
            manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            manager.start(twm, {QStringLiteral("-display"), xserverDisplay, QStringLiteral("-f"), rc.fileName()});
            managed = manager.waitForStarted();
        }
        qInfo("window manager: %s", managed ? "twm" : "none");
        window = std::make_unique<NIVO_Darura>(network, QStringLiteral("zudor"));
        window->show();
    }

    void cleanupTestCase()
    {
        window.reset();
        manager.kill();
        manager.waitForFinished();
    }

    void mainWindow() { expectTitle(window.get(), QStringLiteral("NIVO Darura")); }

    void boxes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("report") << 0 << "Information";
        QTest::newRow("network error") << 1 << "Error";
        QTest::newRow("credential rule") << 2 << "Warning";
        QTest::newRow("confirmation") << 3 << "Warning";
    }

    void boxes()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        switch (kind) {
        case 0:
            messages::showMessage(window.get(), QStringLiteral("Settings were applied successfully"),
                                  QMessageBox::Information);
            break;
        case 1:
            messages::showNetworkError(window.get(), QStringLiteral("Error binding to port: 1905"), QString());
            break;
        case 2: messages::showWarning(window.get(), QStringLiteral("Password is too long")); break;
        default: messages::confirmReset(window.get(), QStringLiteral("Reset SER-1 to factory settings?"), [] {}); break;
        }
        QMessageBox *box = openBox();
        expectTitle(box, title);
        if (box)
            box->reject();
    }

    void dialogs_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("title");
        QTest::newRow("login") << true << "Credentials";
        QTest::newRow("change credentials") << false << "Dialog";
    }

    void dialogs()
    {
        QFETCH(bool, login);
        QFETCH(QString, title);
        DeviceFamily &units = window->deviceFamily();
        std::unique_ptr<QDialog> dialog;
        if (login)
            dialog = std::make_unique<Credentials_dialog>(units, listedUnit(), window.get());
        else
            dialog = std::make_unique<Change_credentials_Dialog>(units, listedUnit(), window.get());
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        expectTitle(dialog.get(), title);
    }
};

int main(int argc, char *argv[])
{
    XServer server;
    QString why;
    const bool haveXprop = !QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty();
    if (!haveXprop)
        why = QStringLiteral("xprop or xwininfo is missing (scripts/install-deps.sh tests installs them)");
    if (!haveXprop || !server.start(&why)) {
        std::fprintf(stderr, "test_lab_titles: %s\n", qPrintable(why));
        // As the lab itself: CI never passes without this check.
        return qEnvironmentVariableIsSet("CI") ? 1 : 77;
    }
    xserverDisplay = server.display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DISPLAY", server.display.toLocal8Bit());
    QApplication app(argc, argv);
    // The program's own start-up, which decides what the titles become.
    setApplicationIdentity();
    TestLabTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_lab_titles.moc"
