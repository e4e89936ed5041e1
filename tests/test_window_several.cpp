// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Several devices at once: Restart, Factory Reset and Save COM on every
// selected row, the progress of the batch, its cancel and its summary.
#include <QtTest>
#include <QtWidgets>

#include "core/devices/hex_device_client.h"
#include "core/text/requests.h"
#include "gui/batch_run.h"
#include "window_fixture.h"

namespace {
QString unit(int n, const char *extra = "")
{
    return QStringLiteral("hex ip=10.77.0.%1 mac=a1b2c3d4e5%2 name=SER-%3 %4")
        .arg(30 + n)
        .arg(n, 2, 16, QLatin1Char('0'))
        .arg(n)
        .arg(QLatin1String(extra));
}

// Uses the same 30+n offset as unit, so address(n) is unit n's ip.
QString address(int n)
{
    return QStringLiteral("10.77.0.%1").arg(30 + n);
}

// Selects the rows of these addresses as a user does: a click on the
// first, Ctrl+click on the others.
void selectRows(WindowFixture &f, const QStringList &addresses)
{
    // rowOf finds each address's row whatever the sort order; the first click replaces the
    // selection and each Ctrl+click adds to it.
    QTableView *table = deviceTable(*f.window);
    for (int i = 0; i < addresses.size(); ++i) {
        const QRect rect = table->visualRect(table->model()->index(rowOf(*f.window, addresses.at(i)), 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          rect.center());
    }
    // The selected row count must equal the number of addresses, so a repeated address fails here.
    QCOMPARE(table->selectionModel()->selectedRows().size(), addresses.size());
}

// Units of the fake network that did `kind`, sorted.
QStringList actedOn(WindowFixture &f, const char *kind)
{
    QStringList units;
    for (const SimEvent &e :
         f.network.matching([kind](const SimEvent &e) { return e.word == "act" && e["kind"] == QLatin1String(kind); }))
        units << e["dev"];
    units.removeDuplicates();
    units.sort();
    return units;
}

QProgressDialog *progressOf(WindowFixture &f)
{
    // Null when no batch dialog exists, which the tests use to see that a batch has ended.
    return f.window->findChild<QProgressDialog *>(QStringLiteral("batchProgress"));
}

QString status(WindowFixture &f)
{
    return f.window->statusBar()->currentMessage();
}

// Lists `devices` and selects the units at the addresses of `chosen`.
bool listAndSelect(WindowFixture &f, const QStringList &devices, const QList<int> &chosen)
{
    f.open(devices);
    if (!f.search() || !f.settle())
        return false;
    QStringList addresses;
    for (int n : chosen)
        addresses << address(n);
    selectRows(f, addresses);
    // The one click read the first unit; only what follows counts.
    if (!f.settle())
        return false;
    // Reads, sends and boxes from listing and selecting are all cleared, so every check afterwards
    // sees only the batch.
    f.network.clearEvents();
    f.network.clearSent();
    f.answerer->clear();
    return true;
}
}

class TestWindowSeveral : public QObject
{
    Q_OBJECT

private slots:
    void restartActsOnEverySelectedUnitAndNoOther()
    {
        WindowFixture f;
        // Units 1, 3 and 4 are selected out of four.
        QVERIFY(listAndSelect(f, {unit(1), unit(2), unit(3), unit(4)}, {1, 3, 4}));
        // Several rows: the form shows no single unit.
        QVERIFY(f.widget<QLineEdit>("lineEdit_IPv4_Address")->text().isEmpty());
        f.click("pushButton_Device_Restart");

        QProgressDialog *progress = progressOf(f);
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        // The dialog is window-modal, its maximum is the number of selected units, and it starts
        // at 0 with a matching label.
        QCOMPARE(progress->windowModality(), Qt::WindowModal);
        QCOMPARE(progress->maximum(), 3);
        QCOMPARE(progress->value(), 0);
        QCOMPARE(progress->labelText(), QStringLiteral("Restart: 0 of 3 devices done"));

        // The summary is a header line, then one line per unit in the form name (address): result.
        QTRY_COMPARE(f.texts(),
                     QStringList{"Restart: done on 3 of 3 devices\n"
                                 "SER-1 (10.77.0.31): done\n"
                                 "SER-3 (10.77.0.33): done\n"
                                 "SER-4 (10.77.0.34): done"});
        // The Information icon is used when every unit succeeded.
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Information);
        QTRY_COMPARE(actedOn(f, "restart"), (QStringList{address(1), address(3), address(4)}));
        // The unselected unit is not even read.
        QCOMPARE(f.network.count(sim::acted(address(2), "read")), 0);
        QCOMPARE(status(f), QStringLiteral("Restart sent to 3 of 3 devices"));
        // Once the batch ends, the progress dialog is gone.
        QVERIFY(!progressOf(f));
        // The commands are there for the next one.
        QVERIFY(f.widget("pushButton_Device_Restart")->isEnabled());
        QVERIFY(f.widget("pushButton_Search_device")->isEnabled());
    }

    void theProgressCountsTheUnitsDone()
    {
        WindowFixture f;
        // A unit that does not answer takes every attempt of its read.
        QVERIFY(listAndSelect(f, {unit(1), unit(2, "silent=1")}, {1, 2}));
        QList<int> values;
        QStringList labels;
        QTimer watch;
        // The timer samples the dialog every 5 ms and records a value with its label only when the
        // value has changed.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (QProgressDialog *progress = progressOf(f); progress && progress->isVisible()) {
                if (values.isEmpty() || values.last() != progress->value()) {
                    values << progress->value();
                    labels << progress->labelText();
                }
            }
        });
        watch.start(5);
        f.click("pushButton_Device_Restart");
        QCOMPARE(progressOf(f)->labelText(), QStringLiteral("Restart: 0 of 2 devices done"));
        // The long timeout covers the silent unit running through every read attempt.
        QTRY_VERIFY_WITH_TIMEOUT(!f.texts().isEmpty(), 5000);
        // While the silent unit was still tried, the dialog counted the other.
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.last(), 1);
        QCOMPARE(labels.last(), QStringLiteral("Restart: 1 of 2 devices done"));
        QCOMPARE(f.texts(),
                 QStringList{"Restart: done on 1 of 2 devices\n"
                             "SER-1 (10.77.0.31): done\n"
                             "SER-2 (10.77.0.32): The device did not answer"});
        // With one unit failed the box carries a Warning icon, and that unit's line gives its
        // reason.
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Warning);
        QCOMPARE(status(f), QStringLiteral("Restart sent to 1 of 2 devices"));
    }

    // A unit that refuses its working pair is reported in the summary; no
    // login dialog stops the batch.
    void aRefusingUnitIsReportedWithoutALogin()
    {
        WindowFixture f;
        // Unit 2 carries credentials of its own, which the window's pair does not match, as its
        // summary line shows.
        QVERIFY(listAndSelect(f, {unit(1), unit(2, "user=admin pass=secret"), unit(3)}, {1, 2, 3}));
        f.click("pushButton_Device_Restart");
        QTRY_VERIFY(!f.texts().isEmpty());
        QVERIFY(f.settle());
        QCOMPARE(f.texts(),
                 QStringList{"Restart: done on 2 of 3 devices\n"
                             "SER-1 (10.77.0.31): done\n"
                             "SER-2 (10.77.0.32): Bad credentials\n"
                             "SER-3 (10.77.0.33): done"});
        // Every box seen is a plain QMessageBox, so no login dialog was opened during the batch.
        for (const ModalAnswerer::Seen &seen : f.answerer->seen())
            QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
        QTRY_COMPARE(actedOn(f, "restart"), (QStringList{address(1), address(3)}));
    }

    // Cancel starts no further unit; those under way finish and are
    // reported, the others are listed as skipped and hear nothing.
    void cancelSkipsTheUnitsNotStarted()
    {
        // All units are silent, and there are four more than BatchRun::kWidth. The expected lines
        // show that kWidth units were under way when Cancel came, and the last four had not
        // started.
        const int count = BatchRun::kWidth + 4;
        QStringList devices;
        QList<int> all;
        for (int n = 1; n <= count; ++n) {
            devices << unit(n, "silent=1");
            all << n;
        }
        WindowFixture f;
        QVERIFY(listAndSelect(f, devices, all));
        f.click("pushButton_Device_Restart");
        QProgressDialog *progress = progressOf(f);
        QVERIFY(progress);
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Cancel is clicked straight after the batch starts, while the first units are still being
        // read.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!f.texts().isEmpty(), 10000);
        const QStringList lines = f.texts().first().split(QLatin1Char('\n'));
        // The summary has one header line plus one line per selected unit.
        QCOMPARE(lines.size(), count + 1);
        QCOMPARE(lines.first(), QStringLiteral("Restart: done on 0 of %1 devices").arg(count));
        for (int n = 1; n <= count; ++n) {
            const QString why
                = n <= BatchRun::kWidth ? QStringLiteral("The device did not answer") : QStringLiteral("skipped");
            QCOMPARE(lines.at(n), QStringLiteral("SER-%1 (%2): %3").arg(n).arg(address(n), why));
        }
        // A silent unit notes each frame it ignores.
        for (int n = BatchRun::kWidth + 1; n <= count; ++n)
            QCOMPARE(f.network.count(sim::acted(address(n), "ignored")), 0);
        // Unit 1 had started before Cancel, so it ran all kMaxReadAttempts reads and ignored each
        // of them.
        QCOMPARE(f.network.count(sim::acted(address(1), "ignored")), HexDeviceClient::kMaxReadAttempts);
    }

    // A batch that is under way when the window goes, or when another
    // family is chosen, ends without a word.
    void aBatchEndsQuietlyWithItsFamily_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("another family") << false;
        QTest::newRow("the window closes") << true;
    }

    void aBatchEndsQuietlyWithItsFamily()
    {
        QFETCH(bool, closeWindow);
        WindowFixture f;
        QVERIFY(listAndSelect(f, {unit(1, "silent=1"), unit(2, "silent=1")}, {1, 2}));
        f.click("pushButton_Device_Restart");
        QVERIFY(progressOf(f));
        if (closeWindow) {
            // Destroying the window mid-batch, and then waiting 400 ms, lets pending timeouts
            // fire. No box may appear.
            f.window.reset();
            QTest::qWait(400);
            QVERIFY(f.texts().isEmpty());
            return;
        }
        // Choosing another family ends the batch the same way: no box, the dialog removed, and
        // Search enabled again.
        f.chooseFamily(1);
        QTest::qWait(400);
        QVERIFY(f.texts().isEmpty());
        QTRY_VERIFY(!progressOf(f));
        QVERIFY(f.widget("pushButton_Search_device")->isEnabled());
    }

    void aFactoryResetOfSeveralAsksOnce()
    {
        WindowFixture f;
        QVERIFY(listAndSelect(f, {unit(1), unit(2), unit(3)}, {1, 2}));
        f.click("pushButton_Factory_Reset");
        // No answer was queued here; the status and the empty sent list below show the question
        // ended as cancelled.
        QVERIFY(f.settle());
        QCOMPARE(f.texts(),
                 QStringList{"Reset 2 devices to factory settings? Their addressing, name and "
                             "credentials are lost."});
        const ModalAnswerer::Seen question = f.answerer->seen().first();
        // Reset and Cancel are offered, with Cancel as the default, so accepting the box without
        // choosing erases nothing.
        QCOMPARE(question.buttons, QMessageBox::Reset | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Cancel);
        QTest::qWait(50);
        QVERIFY(f.network.sent().isEmpty());
        QCOMPARE(status(f), QStringLiteral("Factory reset cancelled"));

        f.answerer->clear();
        // With Reset queued, the second click runs the batch; the texts then hold the question and
        // the summary.
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QTRY_COMPARE(f.texts().size(), 2);
        QCOMPARE(f.texts().last(),
                 QStringLiteral("Factory reset: done on 2 of 2 devices\n"
                                "SER-1 (10.77.0.31): done\nSER-2 (10.77.0.32): done"));
        QTRY_COMPARE(actedOn(f, "factory-reset"), (QStringList{address(1), address(2)}));
    }

    void saveComWritesTheFormsSettingsToEveryUnit()
    {
        WindowFixture f;
        // All three units read the same settings, and only units 1 and 3 are selected.
        QVERIFY(listAndSelect(f,
                              {unit(1, "baud=9600 flow=1 work=0"), unit(2, "baud=9600 flow=1 work=0"),
                               unit(3, "baud=9600 flow=1 work=0")},
                              {1, 3}));
        // The lists show no unit's settings: nothing to write yet.
        f.click("pushButton_Save_COM");
        // With several rows chosen, the lists show no unit's values, so Save COM refuses and sends
        // nothing.
        QTRY_COMPARE(f.texts(), QStringList{"Select baudrate and flow control"});
        QVERIFY(f.network.sent().isEmpty());

        f.answerer->clear();
        // Indexes 1, 2 and 3 are chosen, and each selected unit's serial event must carry those
        // same three numbers.
        f.widget<QComboBox>("comboBox_Baudrate")->setCurrentIndex(1);
        f.widget<QComboBox>("comboBox_Flow_Control")->setCurrentIndex(2);
        f.widget<QComboBox>("comboBox_Work_Mode")->setCurrentIndex(3);
        f.click("pushButton_Save_COM");
        QTRY_COMPARE(f.texts().size(), 1);
        QCOMPARE(f.texts().first(),
                 QStringLiteral("Serial settings: done on 2 of 2 devices\n"
                                "SER-1 (10.77.0.31): done\nSER-3 (10.77.0.33): done"));
        QTRY_COMPARE(actedOn(f, "serial"), (QStringList{address(1), address(3)}));
        for (int n : {1, 3}) {
            const SimEvent serial = f.network.matching(sim::acted(address(n), "serial")).first();
            QCOMPARE(serial["baud"], QStringLiteral("1"));
            QCOMPARE(serial["flow"], QStringLiteral("2"));
            QCOMPARE(serial["work"], QStringLiteral("3"));
        }
    }

    void boardsRestartAndResetEverySelectedBoard()
    {
        WindowFixture f;
        f.open({"board ip=10.77.0.10 host=kvm1", "board ip=10.77.0.11 host=kvm2", "board ip=10.77.0.12 host=kvm3"});
        f.chooseFamily(1);
        QTRY_COMPARE(rowCount(*f.window), 3);
        QTableView *table = deviceTable(*f.window);
        table->selectRow(rowOf(*f.window, "10.77.0.10"));
        table->selectionModel()->select(table->model()->index(rowOf(*f.window, "10.77.0.12"), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        f.network.clearSent();
        f.network.clearEvents();
        f.answerer->queueBoxAnswer(QMessageBox::Reset);
        f.click("pushButton_Factory_Reset");
        QTRY_COMPARE(f.texts().size(), 2);
        QCOMPARE(f.texts().first(),
                 QStringLiteral("Reset 2 devices to factory settings? Their addressing, name "
                                "and credentials are lost."));
        QCOMPARE(f.texts().last(),
                 QStringLiteral("Factory reset: done on 2 of 2 devices\n"
                                "kvm1 (10.77.0.10): done\nkvm3 (10.77.0.12): done"));
        // Two requests go out in selection order, each a factory-reset request built with the
        // board's host name; the unselected board gets none.
        QCOMPARE(f.network.sent().size(), 2);
        QCOMPARE(f.network.sent().at(0).data, textproto::request_Factory_Reset("kvm1"));
        QCOMPARE(f.network.sent().at(1).data, textproto::request_Factory_Reset("kvm3"));
        QVERIFY(f.network.waitFor(sim::acted("10.77.0.12", "factory-reset")));
        QCOMPARE(f.network.count(sim::acted("10.77.0.11", "factory-reset")), 0);
    }
};

QTEST_MAIN(TestWindowSeveral)
#include "test_window_several.moc"
