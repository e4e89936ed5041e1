// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
// nivo-darura-cli in another language: with a translator installed, what
// people read (the table, stderr, the help) is translated, while what
// scripts read (JSON and CSV, keys and values, error values included)
// stays byte for byte what it is without one. The translator here marks
// every text it is asked for, so that a text that went through it shows.
#include <QtTest>

#include "cli/runner.h"
#include "fake_network.h"

namespace {
// The unit has static addressing, and the "work mode" and "no answer" rows reuse it with extra
// settings appended.
const char *const kUnit = "hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=SER-1 mode=static mask=255.255.255.0 gw=10.77.0.254";
// This unit has user and pass set, and commands sent to it end in "Bad credentials", as the exact
// table at 709 expects.
const char *const kLockedUnit = "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=SER-2 user=admin pass=secret";
const char *const kBoard = "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10010";

// Every text in «», whatever its context.
class MarkingTranslator : public QTranslator
{
public:
    // Ignores the context, the disambiguation and the count, and wraps the source text in
    // guillemets. Any text that went through translation shows the marks, and any text that did
    // not stays bare.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("\u00ab") + QString::fromUtf8(sourceText) + QStringLiteral("\u00bb");
    }
    // The base QTranslator reports itself empty when nothing is loaded; this one always reports
    // that it holds translations.
    bool isEmpty() const override { return false; }
};

// What one run printed, and how it ended.
struct Printed
{
    // -1 means the run has not ended yet, and the wait in runCli polls until the code is 0 or
    // more.
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a command line as the program does, over a fresh in-memory network
// with `devices`; the port 1888 held by another when `portBusy`.
Printed runCli(const QStringList &devices, QStringList arguments, bool portBusy = false)
{
    FakeNetwork network;
    network.setDevices(devices);
    if (portBusy)
        network.occupy(QHostAddress(QStringLiteral("10.77.0.1")), 1888);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Printed printed;
    // Adds a short --wait unless a row already gives one, which keeps each of the many runs quick.
    if (!arguments.contains(QLatin1String("--wait")))
        arguments << QStringLiteral("--wait") << QStringLiteral("0.3");
    const ParsedCommandLine line = parseCliArguments(QStringList{QStringLiteral("nivo-darura-cli")} + arguments);
    // A line that does not run ends here, as it does in the program. An error's text goes to err,
    // help goes to out, and the exit code is the one the parser chose.
    if (line.action != ParsedCommandLine::Action::Run) {
        (line.action == ParsedCommandLine::Action::Error ? printed.err : printed.out) = line.text.toUtf8();
        printed.code = line.exitCode;
        return printed;
    }
    // With an empty environment and a prompt that never answers, a run that needs a password fails
    // here with kExitUsage instead of waiting for a terminal.
    const GatheredInputs gathered = gatherInputs(line.options, QStringLiteral("zudor"), QProcessEnvironment(),
                                                 [](const QString &) { return std::optional<QString>(); });
    if (!gathered.error.isEmpty()) {
        printed.err = gathered.error.toUtf8();
        printed.code = kExitUsage;
        return printed;
    }
    {
        // The runner lives in its own block, so it is destroyed before settle() and before the
        // buffers are read.
        Runner runner(line.options, gathered.inputs, network, out, err);
        QObject::connect(&runner, &Runner::finished, [&](int exitCode) { printed.code = exitCode; });
        runner.start();
        // The limit is 20000 ms. On a timeout the code stays -1, and the comparisons of exit codes
        // then fail.
        if (!QTest::qWaitFor([&] { return printed.code >= 0; }, 20000))
            qWarning("the run did not end");
    }
    network.settle();
    printed.out = out.data();
    printed.err = err.data();
    return printed;
}

// A file of `text` that lives as long as the test.
QString planFile(QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    // An empty path means the file could not be opened; initTestCase checks for that. The QFile
    // closes when it goes out of scope, so the text is on disk before the path is used.
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return path;
}
}

class TestCliLanguage : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString plan;      // one unit found and changed, one missing, one refused
    QString dhcpPlan;  // a change whose words are yes and no
    QString wrongPlan; // a plan with a problem in every row

    // The same command line without and with the translator.
    std::pair<Printed, Printed> bothWays(const QStringList &devices, const QStringList &arguments, bool portBusy)
    {
        // The untranslated run comes first. The translator lives on this stack frame and is
        // removed before the frame ends, so no later run sees it.
        const Printed english = runCli(devices, arguments, portBusy);
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const Printed translated = runCli(devices, arguments, portBusy);
        QCoreApplication::removeTranslator(&translator);
        return {english, translated};
    }

    // The rows both tests run: each a command that prints data, failures
    // among them, since their error values are where a translated word
    // would slip in.
    void commandLines()
    {
        // Shared by both data functions, so the same rows are checked for scripts and for people.
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("portBusy");
        const QStringList all{kUnit, kLockedUnit, kBoard, QStringLiteral("probe ip=10.77.0.20")};
        QTest::newRow("discover") << all << QStringList{"discover"} << false;
        QTest::newRow("show") << all << QStringList{"show", "10.77.0.30"} << false;
        QTest::newRow("show several") << all << QStringList{"show", "10.77.0.30", "10.77.0.31", "10.77.0.99"} << false;
        QTest::newRow("not found") << all << QStringList{"restart", "10.77.0.99"} << false;
        // Two units share one address but differ in MAC, which makes the target ambiguous.
        QTest::newRow("ambiguous") << QStringList{"hex ip=10.77.0.50 mac=a1b2c3d4e501",
                                                  "hex ip=10.77.0.50 mac=a1b2c3d4e502"}
                                   << QStringList{"restart", "10.77.0.50"} << false;
        QTest::newRow("bad credentials") << all << QStringList{"factory-reset", "10.77.0.31", "--yes"} << false;
        // Appending "silent=1" to the unit produces the "no answer" row.
        QTest::newRow("no answer") << QStringList{QString::fromLatin1(kUnit) + " silent=1"}
                                   << QStringList{"set", "10.77.0.30", "--name", "x"} << false;
        QTest::newRow("unsupported") << all << QStringList{"set", "kvm1", "--family", "vortelan", "--hwid", "0042"}
                                     << false;
        QTest::newRow("work mode") << QStringList{QString::fromLatin1(kUnit) + " work=7"}
                                   << QStringList{"set", "10.77.0.30", "--flow", "rs485"} << false;
        QTest::newRow("port busy") << all << QStringList{"restart", "10.77.0.30", "--port-wait", "0"} << true;
        QTest::newRow("not paired") << all << QStringList{"unpair", "kvm1"} << false;
        QTest::newRow("apply") << all << QStringList{"apply", plan} << false;
        QTest::newRow("apply dry run") << all << QStringList{"apply", dhcpPlan, "--dry-run"} << false;
        QTest::newRow("apply check") << all << QStringList{"apply", wrongPlan, "--check"} << false;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<DeviceRecord>();
        qRegisterMetaType<SearchSummary>();
        QVERIFY(dir.isValid());
        plan = planFile(dir, "plan.csv",
                        "mac,ip,name\n"
                        "a1:b2:c3:d4:e5:f6,10.77.0.44,Lab-1\n"
                        "0a0b0c0d0e99,,Lab-9\n"
                        "0a0b0c0d0e0f,,Lab-2\n");
        dhcpPlan = planFile(dir, "dhcp.csv", "mac,dhcp\na1b2c3d4e5f6,yes\n");
        // The first row has a bad value in every column, and the second row is all empty.
        wrongPlan = planFile(dir, "wrong.csv", "mac,ip,dhcp,baud\nnot-a-mac,10.0.0.300,maybe,12\n,,,\n");
        QVERIFY(!plan.isEmpty() && !dhcpPlan.isEmpty() && !wrongPlan.isEmpty());
    }

    void dataForScriptsIsTheSameInEveryLanguage_data() { commandLines(); }

    void dataForScriptsIsTheSameInEveryLanguage()
    {
        QFETCH(QStringList, devices);
        QFETCH(QStringList, arguments);
        QFETCH(bool, portBusy);
        // The English output must not be empty and must carry no marks. For each format, the
        // translated bytes and exit code must then equal the English ones exactly.
        for (const char *format : {"json", "csv"}) {
            const auto [english, translated]
                = bothWays(devices, arguments + QStringList{"--format", QString::fromLatin1(format)}, portBusy);
            QVERIFY2(!english.out.isEmpty(), format);
            // These are the opening mark's UTF-8 bytes.
            QVERIFY2(!english.out.contains("\xc2\xab"), english.out.constData());
            QCOMPARE(translated.out, english.out);
            QCOMPARE(translated.code, english.code);
        }
    }

    void whatPeopleReadIsTranslated_data() { commandLines(); }

    void whatPeopleReadIsTranslated()
    {
        QFETCH(QStringList, devices);
        QFETCH(QStringList, arguments);
        QFETCH(bool, portBusy);
        // The exit code must not change. Every line on stderr must be "nivo-darura-cli: " followed
        // at once by a mark, which means the prefix stays as it is and the whole note after it was
        // translated.
        const auto [english, translated] = bothWays(devices, arguments, portBusy);
        QCOMPARE(translated.code, english.code);
        // Without a translator nothing is marked: the texts are as they were.
        QVERIFY(!english.out.contains("\xc2\xab") && !english.err.contains("\xc2\xab"));
        // Every note on stderr went through the translator.
        const QList<QByteArray> notes = translated.err.split('\n');
        for (const QByteArray &note : notes) {
            if (!note.isEmpty())
                QVERIFY2(note.startsWith("nivo-darura-cli: \xc2\xab"), note.constData());
        }
        QVERIFY(!notes.isEmpty());
        // The table's header, its words and failures too.
        if (!english.out.isEmpty())
            QVERIFY2(translated.out.contains("\xc2\xab"), translated.out.constData());
    }

    void theTableTranslatesItsWordsButNotTheDevicesText()
    {
        // The English table is fixed byte for byte. Its trailing newline makes split give three
        // parts, the last one empty. The address cell stays bare, while the header, the "failed"
        // word and the detail are each marked.
        const auto [english, translated] = bothWays({kUnit, kLockedUnit}, {"restart", "10.77.0.31"}, false);
        QCOMPARE(english.out, QByteArray("UNIT        RESULT   DETAILS\n10.77.0.31  failed   Bad credentials\n"));
        const QList<QByteArray> lines = translated.out.split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith("\xc2\xabUNIT\xc2\xbb"), lines.at(0).constData());
        QVERIFY2(lines.at(1).startsWith("10.77.0.31"), lines.at(1).constData());
        QVERIFY2(lines.at(1).contains("\xc2\xab"
                                      "failed\xc2\xbb"),
                 lines.at(1).constData());
        QVERIFY2(lines.at(1).contains("\xc2\xab"
                                      "Bad credentials\xc2\xbb"),
                 lines.at(1).constData());
    }

    // Titles longer in another language widen their columns.
    void aTranslatedTableStillLinesUp()
    {
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const Printed printed = runCli({kBoard}, {"discover", "--family", "vortelan"});
        QCoreApplication::removeTranslator(&translator);
        // Positions are compared as QString indices, which count characters. A guillemet is one
        // character there even though it takes two bytes in UTF-8.
        const QStringList lines = QString::fromUtf8(printed.out).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        const QString header = lines.at(0);
        const QString row = lines.at(1);
        QVERIFY2(header.contains(QStringLiteral("\u00abTYPE\u00bb")), qPrintable(header));
        // Each cell must start in the same column as its marked title, so the column widths follow
        // the translated titles. The ROLE cell is itself a marked word.
        for (const auto &[title, cell] : {std::pair{"ADDRESS", "10.77.0.10"}, std::pair{"SERIAL ID", "BRD10010"},
                                          std::pair{"ROLE", "\u00abmain\u00bb"}}) {
            const QString marked = QStringLiteral("\u00ab") + QString::fromUtf8(title) + QStringLiteral("\u00bb");
            QCOMPARE(row.indexOf(QString::fromUtf8(cell)), header.indexOf(marked));
        }
    }

    // A failure whose detail the program composed: the detail is in the
    // table's language there, and English in JSON.
    void aComposedDetailIsTranslatedWhereShown()
    {
        // With work=7 the program composes the detail itself. The table must show it marked as one
        // whole text, while the JSON must carry it in English, after ": " and before the closing
        // quote.
        const QStringList devices{QString::fromLatin1(kUnit) + " work=7"};
        const QStringList arguments{"set", "10.77.0.30", "--flow", "rs485"};
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const Printed table = runCli(devices, arguments);
        const Printed json = runCli(devices, arguments + QStringList{"--format", "json"});
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(table.out.contains("\xc2\xab"
                                    "the unit's work mode 7 is not one the program writes; give one\xc2\xbb"),
                 table.out.constData());
        QVERIFY2(json.out.contains(": the unit's work mode 7 is not one the program writes; give one\""),
                 json.out.constData());
    }

    // The expected usage error has "show" and "yes" put in after the marks. This means the
    // template with %1 and %2 is translated first and the arguments are filled in afterwards.
    void helpAndUsageErrorsAreTranslated_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("marked");
        QTest::newRow("help") << QStringList{"--help"}
                              << QByteArray("\xc2\xab"
                                            "Shows this help.\xc2\xbb");
        QTest::newRow("command help") << QStringList{"apply", "--help"}
                                      << QByteArray("\xc2\xab"
                                                    "provision the units a plan names\xc2\xbb");
        QTest::newRow("usage error") << QStringList{
            "show",
            "--yes"} << QByteArray("\xc2\xab%1 takes no --%2\xc2\xbb").replace("%1", "show").replace("%2", "yes");
        // Only the opening mark is fixed here, because the message goes on past the path.
        QTest::newRow("plan error") << QStringList{"apply", "/nonexistent/plan.csv"}
                                    << QByteArray("\xc2\xab"
                                                  "cannot read the plan /nonexistent/plan.csv");
    }

    void helpAndUsageErrorsAreTranslated()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, marked);
        const auto [english, translated] = bothWays({}, arguments, false);
        QVERIFY(!english.out.contains("\xc2\xab") && !english.err.contains("\xc2\xab"));
        // Output and errors are searched together, since help goes to out and errors go to err.
        QVERIFY2((translated.out + translated.err).contains(marked), (translated.out + translated.err).constData());
    }
};

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "test_cli_language.moc"
