// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Devices are listed one row at a time as they answer: each answer inserts
// its row into the list and into both proxies over it (the sorted list and
// the filter), in its place, without emptying or re-laying out the whole
// list. A reset or a layout change per answer makes the view, the filter
// and the accessibility bridge walk every row again for one new device.
#include <QTableView>
#include <QtTest>

#include "window_fixture.h"

namespace {
struct Spies
{
    explicit Spies(QAbstractItemModel *model)
        : reset(model, &QAbstractItemModel::modelReset)
        , layout(model, &QAbstractItemModel::layoutChanged)
        , inserted(model, &QAbstractItemModel::rowsInserted)
    {
    }
    QSignalSpy reset;
    QSignalSpy layout;
    QSignalSpy inserted;
};
}

class TestListGrowth : public QObject
{
    Q_OBJECT

private slots:
    void eachAnswerInsertsOneRow_data()
    {
        QTest::addColumn<int>("familyIndex");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QString>("filter");
        const QStringList units{
            "hex ip=10.77.0.33 mac=a1b2c3d4e5f6 name=Dev1", "hex ip=10.77.0.31 mac=0a0b0c0d0e0f name=Dev2",
            "hex ip=10.77.0.32 mac=0a0b0c0d0e10 name=Other", "hex ip=10.77.0.30 mac=0a0b0c0d0e11 name=Dev4"};
        // A main and a secondary head: the second answer fills the first
        // row's "Paired" cell.
        const QStringList boards{"board ip=10.77.0.12 host=kvm1 type=RX serial=BRD10012",
                                 "board ip=10.77.0.10 host=kvm2 type=RX serial=BRD20012",
                                 "board ip=10.77.0.11 host=other type=TX serial=BRS10013"};
        QTest::newRow("Corvanta units") << 0 << units << QString();
        QTest::newRow("Corvanta units, filtered") << 0 << units << QStringLiteral("dev");
        QTest::newRow("VORTELAN boards, paired") << 1 << boards << QString();
        QTest::newRow("VORTELAN boards, filtered") << 1 << boards << QStringLiteral("kvm");
    }

    void eachAnswerInsertsOneRow()
    {
        QFETCH(int, familyIndex);
        QFETCH(QStringList, devices);
        QFETCH(QString, filter);
        WindowFixture f;
        f.open(devices);
        f.window->setListeningWindow(QStringLiteral("vortelan"), 150);
        if (familyIndex != 0) {
            f.chooseFamily(familyIndex);
            QTRY_COMPARE(rowCount(*f.window), int(devices.size()));
        }
        if (!filter.isEmpty())
            f.widget<QLineEdit>("lineEdit_Filter")->setText(filter);
        auto *listed = qobject_cast<QAbstractProxyModel *>(deviceTable(*f.window)->model());
        QVERIFY(listed);
        auto &model = const_cast<DeviceListModel &>(f.window->devices());
        Spies source(&model), sorted(listed->sourceModel()), shown(listed);

        f.click("pushButton_Search_device");
        QTRY_COMPARE(source.reset.count(), 1);
        QTRY_COMPARE(model.size(), int(devices.size()));
        QTest::qWait(200); // the end of the listening window

        // The new search empties the list once; every answer after that is
        // one inserted row, everywhere.
        for (Spies *spies : {&source, &sorted, &shown}) {
            QCOMPARE(spies->reset.count(), 1);
            QCOMPARE(spies->layout.count(), 0);
        }
        QCOMPARE(source.inserted.count(), int(devices.size()));
        QCOMPARE(sorted.inserted.count(), int(devices.size()));
        QCOMPARE(shown.inserted.count(), listed->rowCount());
        // In the order the view sorts, whatever the order of the answers.
        QStringList addresses;
        for (int row = 0; row < listed->rowCount(); ++row)
            addresses << cell(*f.window, row, 0);
        QStringList expected = addresses;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(addresses, expected);
    }
};

QTEST_MAIN(TestListGrowth)
#include "test_list_growth.moc"
