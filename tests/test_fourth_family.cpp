// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// A family the program does not know, added to the family table of the
// window and of the command-line program and nowhere else: both offer it,
// list its devices with its own columns and drive its commands.
#include <QtTest>
#include <QtWidgets>

#include "cli/runner.h"
#include "echo_family.h"
#include "fake_network.h"
#include "gui/nivo_darura.h"
#include "modal_answerer.h"
#include "window_access.h"

namespace {
// Builds a fresh FamilyTable and adds the echo row to it. The window and the command-line run each
// get a table built here, so echo reaches both by this one call; the tests below expect it listed
// fourth, after the three families the table already offers.
FamilyTable withEcho()
{
    FamilyTable table;
    table.add(EchoFamily::kRow);
    return table;
}

// What went to the echo devices' port, as text.
QStringList echoed(const FakeNetwork &network)
{
    QStringList texts;
    for (const FakeNetwork::Sent &sent : network.sentTo(EchoFamily::kDevicePort))
        texts << sent.to.toString() + QLatin1Char(' ') + QString::fromUtf8(sent.data);
    return texts;
}

// Fixture holding a shown main window on a fake network. Members are built in declaration order,
// so the network exists before the window that is handed it, and it is destroyed after the window.
struct EchoWindow
{
    EchoWindow()
        : window(network, QStringLiteral("zudor"), withEcho())
    {
        // The window is shown so that isVisible() on its frames means something; a child of a
        // hidden window is never visible.
        window.show();
    }

    // Looks up a child of the window by object name; T defaults to QWidget for checks that need no
    // particular widget class.
    template <typename T = QWidget> T *widget(const char *name) { return child<T>(window, name); }
    void click(const char *name) { QTest::mouseClick(widget<QPushButton>(name), Qt::LeftButton); }

    // Chooses the echo family and searches it.
    bool listed()
    {
        // Index 3 is the fourth entry, ECHO Devices, in the order theWindowOffersItAfterTheOthers
        // checks. The search then has to list exactly the two echo devices within 5 s, or the
        // fixture reports failure.
        widget<QComboBox>("comboBox")->setCurrentIndex(3);
        click("pushButton_Search_device");
        return QTest::qWaitFor([&] { return rowCount(window) == 2; }, 5000);
    }

    FakeNetwork network;
    NIVO_Darura window;
    // Declared last, so it is in place before any test step can open a message box, and its
    // texts() show what the window reported.
    ModalAnswerer answerer;
};

// Runs the command-line program inside the test process, with its standard output and error
// captured in two buffers and its datagrams going to a fake network.
struct CliRun
{
    CliRun()
    {
        // Both buffers are opened before any run, because parse errors and the runner write into
        // them and the tests read them back with data().
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
    }

    // Returns the exit code of one run. "nivo-darura-cli" is put in front because the parser takes
    // the program name as its first argument. A help or error result never starts a Runner: its
    // text goes to err and its own exit code is returned, so "--help" gives 0 and an unknown
    // family gives 2.
    int run(const QStringList &arguments)
    {
        // The parser and the Runner share this one table; if either got a table without the echo
        // row, "--family echo" would be refused or not run.
        const FamilyTable table = withEcho();
        const ParsedCommandLine line = parseCliArguments(QStringList{"nivo-darura-cli"} + arguments, table);
        if (line.action != ParsedCommandLine::Action::Run) {
            err.write(line.text.toUtf8());
            return line.exitCode;
        }
        // An empty QProcessEnvironment keeps the test's own environment out of the gathered
        // inputs.
        const GatheredInputs gathered = gatherInputs(line.options, QStringLiteral("zudor"), QProcessEnvironment(), {});
        Runner runner(line.options, gathered.inputs, network, out, err, table);
        // -1 means "not finished"; the wait below ends on any code of 0 or more, so a run that
        // never emits finished within 10 s returns -1.
        int code = -1;
        QObject::connect(&runner, &Runner::finished, [&](int exitCode) { code = exitCode; });
        runner.start();
        if (!QTest::qWaitFor([&] { return code >= 0; }, 10000))
            qWarning("the run did not end");
        return code;
    }

    FakeNetwork network;
    QBuffer out;
    QBuffer err;
};
}

class TestFourthFamily : public QObject
{
    Q_OBJECT

private slots:
    // The echo entry comes last, and adding it does not change the default: index 0 stays selected
    // and the window's family stays "corvanta".
    void theWindowOffersItAfterTheOthers()
    {
        EchoWindow f;
        auto *selector = f.widget<QComboBox>("comboBox");
        QStringList items;
        for (int i = 0; i < selector->count(); ++i)
            items << selector->itemText(i);
        QCOMPARE(items, (QStringList{"Corvanta Devices", "VORTELAN Devices", "TELVO/QDX", "ECHO Devices"}));
        QCOMPARE(selector->currentIndex(), 0);
        QCOMPARE(f.window.family(), QStringLiteral("corvanta"));
    }

    void theWindowListsItsDevicesInItsColumns()
    {
        EchoWindow f;
        QVERIFY(f.listed());
        QCOMPARE(f.window.family(), QStringLiteral("echo"));
        // The echo family brings its own two columns in place of the other families' headers.
        QCOMPARE(headerLabels(f.window), (QStringList{"Device IP", "Label"}));
        QCOMPARE(column(f.window, 0), (QStringList{"10.77.0.61", "10.77.0.62"}));
        QCOMPARE(column(f.window, 1), (QStringList{"echo-a", "echo-b"}));
        // Its commands are offered, the others are not; it has no areas of
        // its own.
        clickRow(f.window, rowOf(f.window, QStringLiteral("10.77.0.62")));
        // QTRY_ is used because the buttons may be enabled only after the row selection has been
        // handled.
        QTRY_VERIFY(f.widget("pushButton_Device_Restart")->isEnabled());
        QVERIFY(f.widget("pushButton_Apply_IP")->isEnabled());
        QVERIFY(!f.widget("pushButton_Factory_Reset")->isEnabled());
        QVERIFY(!f.widget("pushButton_Open_Device")->isEnabled());
        // Each area is checked on its own, with its name as the failure message, so a failing
        // check names the frame left visible.
        for (const char *area :
             {"frame_App_name", "frame_Options", "frame_Update_credentials", "frame_HWID", "frame_Head_mode"})
            QVERIFY2(!f.widget(area)->isVisible(), area);
    }

    void theWindowRestartsTheChosenDeviceThroughIt()
    {
        EchoWindow f;
        QVERIFY(f.listed());
        clickRow(f.window, rowOf(f.window, QStringLiteral("10.77.0.62")));
        f.click("pushButton_Device_Restart");
        // Exactly one datagram goes out, addressed to the chosen device's address and carrying its
        // label, not the other device's.
        QTRY_COMPARE(echoed(f.network), QStringList{"10.77.0.62 restart echo-b"});
        QTRY_COMPARE(f.window.statusBar()->currentMessage(), QStringLiteral("Restart sent to echo-b (10.77.0.62)"));
    }

    // New addressing goes through the family, and the family says how long
    // the window waits before it looks for the device again.
    void theWindowAppliesAddressingAndSearchesWhenTheFamilySays()
    {
        EchoWindow f;
        QVERIFY(f.listed());
        clickRow(f.window, rowOf(f.window, QStringLiteral("10.77.0.61")));
        f.widget<QRadioButton>("radioButton_Static")->click();
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("10.77.0.70"));
        f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(QStringLiteral("255.255.255.0"));
        f.widget<QLineEdit>("lineEdit_Default_Gateway")->setText(QStringLiteral("10.77.0.254"));
        f.click("pushButton_Apply_IP");
        // The addressing goes out in one datagram as "ip", then address, mask and gateway, to the
        // device chosen, 10.77.0.61.
        QTRY_COMPARE(echoed(f.network), QStringList{"10.77.0.61 ip 10.77.0.70 255.255.255.0 10.77.0.254"});
        QTRY_COMPARE(f.answerer.texts(), QStringList{"Settings were applied successfully"});
        // The window waits on a timer named researchTimer before it searches again; its interval
        // must be the family's own researchAfterStaticMs, not a fixed window value.
        auto *research = f.window.findChild<QTimer *>(QStringLiteral("researchTimer"));
        QVERIFY(research->isActive());
        QCOMPARE(research->interval(), EchoFamily::kTraits.researchAfterStaticMs);
    }

    void theCommandLineNamesItAndDiscoversIt()
    {
        CliRun help;
        // Each step uses its own CliRun so the buffers and sent datagrams of one run do not mix
        // into the next.
        QCOMPARE(help.run({"--help"}), 0);
        CliRun unknown;
        // An unknown family is a usage error, exit code 2, and the message lists every family the
        // table holds, echo included, in table order.
        QCOMPARE(unknown.run({"discover", "--family", "acme"}), 2);
        QVERIFY2(QString::fromUtf8(unknown.err.data()).contains("(corvanta, vortelan, telvo, echo or all)"),
                 unknown.err.data().constData());

        CliRun run;
        QCOMPARE(run.run({"discover", "--family", "echo", "--format", "csv", "--wait", "0.3"}), 0);
        // SkipEmptyParts drops the empty part after the final newline, so three lines means a
        // header line plus one line per echo device.
        const QStringList lines = QString::fromUtf8(run.out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(1).startsWith(QLatin1String("echo,10.77.0.61,")), qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).startsWith(QLatin1String("echo,10.77.0.62,")), qPrintable(lines.at(2)));
    }

    void theCommandLineRestartsThroughIt()
    {
        CliRun run;
        QCOMPARE(run.run({"restart", "echo-a", "--family", "echo", "--wait", "0.3"}), 0);
        QTRY_COMPARE(echoed(run.network), QStringList{"10.77.0.61 restart echo-a"});
        // What it does not have is refused before anything is sent.
        CliRun reset;
        // Even with --yes, a factory reset on a family that has no such command ends with exit
        // code 2 and sends no datagram to the echo port.
        QCOMPARE(reset.run({"factory-reset", "echo-a", "--family", "echo", "--yes", "--wait", "0.3"}), 2);
        QVERIFY(echoed(reset.network).isEmpty());
    }
};

QTEST_MAIN(TestFourthFamily)
#include "test_fourth_family.moc"
