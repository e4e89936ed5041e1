// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The device list: columns per family, each device once, the "Paired"
// column of boards, numeric address sorting and a list nobody can edit.
#include <QtTest>

#include "core/devices/corvanta_family.h"
#include "core/devices/device_list_model.h"
#include "core/devices/family_table.h"
#include "core/devices/telvo_family.h"
#include "core/devices/vortelan_family.h"
#include "core/hex/discovery_reply.h"

namespace {
// Builds a board record of the kind the VORTELAN rows use. Only the address, host name, type and
// serial change between calls; netmask and gateway are always the same. The pairing tests vary
// only the serial.
DeviceRecord board(const char *ip, const char *host, const char *serial, const char *type = "RX")
{
    DeviceRecord record;
    record.address = QHostAddress(QString::fromLatin1(ip));
    record.hostname = QString::fromLatin1(host);
    record.type = QString::fromLatin1(type);
    record.serialId = QString::fromLatin1(serial);
    record.netmask = QStringLiteral("255.255.255.0");
    record.gateway = QStringLiteral("10.0.0.1");
    return record;
}

// Builds a hex unit record. leftJustified(16, '\0', true) pads the name with NUL bytes or cuts it
// to exactly 16 bytes, so "Rack 1" is stored as its six bytes plus ten NULs, the same size as the
// name field in a discovery reply.
DeviceRecord unit(const char *ip, const char *macHex, const QByteArray &name = "Dev1")
{
    DeviceRecord record;
    record.address = QHostAddress(QString::fromLatin1(ip));
    record.mac = QByteArray::fromHex(macHex);
    record.nameField = name.leftJustified(16, '\0', true);
    return record;
}

// Reads a cell through a model index with the display role, as a view would, rather than through
// the record.
QString text(const DeviceListModel &model, int row, int column)
{
    return model.index(row, column).data().toString();
}

// Column 4 is "Paired" only under the five VORTELAN columns, so this helper is only meaningful
// after reset(VortelanFamily::kTraits).
QStringList paired(const DeviceListModel &model)
{
    QStringList column;
    for (int row = 0; row < model.rowCount(); ++row)
        column << text(model, row, 4);
    return column;
}
}

class TestDeviceListModel : public QObject
{
    Q_OBJECT

private slots:
    // FamilyTable indices 0, 1 and 2, each with the header titles its family must show, in that
    // order.
    void columnsPerFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("Corvanta") << 0 << QStringList{"Device IP", "Device Name", "MAC"};
        QTest::newRow("VORTELAN") << 1 << QStringList{"Device IP", "Name", "Type", "Serial ID", "Paired"};
        QTest::newRow("TELVO/QDX") << 2 << QStringList{"Device IP"};
    }

    // reset() with a family's traits decides the columns. The row count of 0 checks that a model
    // freshly reset to any family starts empty.
    void columnsPerFamily()
    {
        QFETCH(int, family);
        QFETCH(QStringList, titles);
        DeviceListModel model;
        model.reset(*FamilyTable().at(family).traits);
        QStringList shown;
        for (int c = 0; c < model.columnCount(); ++c)
            shown << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, titles);
        QCOMPARE(model.rowCount(), 0);
    }

    // The MAC is shown as upper-case hex pairs joined by hyphens, and the name field is shown
    // without its NUL padding.
    void hexUnitRow()
    {
        DeviceListModel model;
        model.reset(CorvantaFamily::kTraits);
        QVERIFY(model.add(unit("10.77.0.30", "a1b2c3d4e5f6", "Rack 1")));
        QCOMPARE(text(model, 0, 0), QStringLiteral("10.77.0.30"));
        QCOMPARE(text(model, 0, 1), QStringLiteral("Rack 1"));
        QCOMPARE(text(model, 0, 2), QStringLiteral("A1-B2-C3-D4-E5-F6"));
        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }

    // A hex unit is identified by address and MAC together. The same pair is refused (add returns
    // false), while a new MAC at an old address and an old MAC at a new address are both listed,
    // which gives three rows.
    void eachDeviceOnce()
    {
        DeviceListModel model;
        model.reset(CorvantaFamily::kTraits);
        QVERIFY(model.add(unit("10.77.0.30", "a1b2c3d4e5f6")));
        QVERIFY(!model.add(unit("10.77.0.30", "a1b2c3d4e5f6")));
        // Units at a factory default share their address; a unit may
        // answer from two.
        QVERIFY(model.add(unit("10.77.0.30", "0a0b0c0d0e0f")));
        QVERIFY(model.add(unit("10.77.0.31", "a1b2c3d4e5f6")));
        QVERIFY(!model.add(unit("10.77.0.31", "a1b2c3d4e5f6")));
        QCOMPARE(model.size(), 3);

        // Resetting to another family drops the Corvanta rows, so the TELVO count starts from
        // zero. A probe carrying only an address is still refused the second time.
        model.reset(TelvoFamily::kTraits);
        DeviceRecord probe;
        probe.address = QHostAddress(QStringLiteral("10.77.0.20"));
        QVERIFY(model.add(probe));
        QVERIFY(!model.add(probe));
        QCOMPARE(model.size(), 1);
    }

    // What a unit took from the window shows in its row until the unit
    // answers again; the reply it then gives is what the row shows.
    void anAppliedChangeShowsUntilTheDeviceAnswers()
    {
        DeviceListModel model;
        model.reset(CorvantaFamily::kTraits);
        QVERIFY(model.add(unit("10.77.0.30", "a1b2c3d4e5f6")));
        QVERIFY(model.add(unit("10.77.0.31", "0a0b0c0d0e0f")));
        // Each accepted showApplied emits exactly one dataChanged, and the final count of 3 shows
        // that the later duplicate add emits one more.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The name column is taken from the family traits, so the test follows the traits if the
        // columns move.
        const int nameColumn = CorvantaFamily::kTraits.nameColumn;
        QVERIFY(model.showApplied(unit("10.77.0.30", "a1b2c3d4e5f6"), nameColumn, QStringLiteral("Rack 7")));
        QVERIFY(model.showApplied(unit("10.77.0.30", "a1b2c3d4e5f6"), 0, QStringLiteral("10.77.0.5")));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(model.index(0, nameColumn).data().toString(), QStringLiteral("Rack 7"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("10.77.0.5"));
        // It sorts where it is shown; the record stays as the unit sent it.
        QCOMPARE(model.index(0, 0).data(DeviceListModel::SortRole).toUInt(),
                 QHostAddress(QStringLiteral("10.77.0.5")).toIPv4Address());
        // addressText() comes from the record, which keeps the address the unit reported; only
        // display and sort see the applied value.
        QCOMPARE(model.at(0).addressText(), QStringLiteral("10.77.0.30"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("10.77.0.31"));
        // The overlay is found by address and MAC together, so a known MAC at an unlisted address
        // is refused.
        QVERIFY(!model.showApplied(unit("10.77.0.40", "a1b2c3d4e5f6"), 0, QStringLiteral("10.77.0.6")));

        // add() still returns false for a listed unit, but it clears the overlay and emits one
        // dataChanged. A false return therefore does not mean nothing changed.
        QVERIFY(!model.add(unit("10.77.0.30", "a1b2c3d4e5f6")));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("10.77.0.30"));
        // list().cellText gives the text built from the record itself, with no overlay.
        QCOMPARE(model.index(0, nameColumn).data().toString(), model.list().cellText(0, nameColumn));
        QVERIFY(model.index(0, nameColumn).data().toString() != QStringLiteral("Rack 7"));
        QCOMPARE(changed.size(), 3);
    }

    // BRD10012 and BRD20012 differ only in the fourth character. Once the second one answers, the
    // first row also changes to show its partner. This means pairing is worked out again on each
    // add and can update earlier rows.
    void pairedBoardsShowEachOther()
    {
        DeviceListModel model;
        model.reset(VortelanFamily::kTraits);
        model.add(board("10.0.0.12", "kvm1", "BRD10012"));
        model.add(board("10.0.0.50", "kvm5", "BRS10050"));
        QCOMPARE(paired(model), (QStringList{"", ""}));
        model.add(board("10.0.0.40", "kvm2", "BRD20012"));
        QCOMPARE(paired(model), (QStringList{"10.0.0.40", "", "10.0.0.12"}));
    }

    void pairingRules_data()
    {
        // Boards 10.0.0.1, 10.0.0.2, ... in the order they answered.
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("role 0 is no partner of itself") << QStringList{"BRS00001"} << QStringList{""};
        // Serials too short to hold the character after the prefix, and an empty serial, give an
        // empty cell instead of failing.
        QTest::newRow("too short, or none") << QStringList{"BR", "", "BRD"} << QStringList{"", "", ""};
        QTest::newRow("single heads pair too")
            << QStringList{"BRS10012", "BRS20012"} << QStringList{"10.0.0.2", "10.0.0.1"};
        QTest::newRow("role 3 is no role") << QStringList{"BTD30007", "BTD30007"} << QStringList{"", ""};
        QTest::newRow("two mains, no secondary") << QStringList{"BRD10007", "BRD10007"} << QStringList{"", ""};
        QTest::newRow("a second secondary stays unpaired")
            << QStringList{"BRD10004", "BRD20004", "BRD20004"} << QStringList{"10.0.0.2", "10.0.0.1", ""};
        QTest::newRow("a second main stays unpaired")
            << QStringList{"BRD20004", "BRD10004", "BRD10004"} << QStringList{"10.0.0.2", "10.0.0.1", ""};
        QTest::newRow("the secondary answers first")
            << QStringList{"BRS10050", "BTD20009", "BTD10009"} << QStringList{"", "10.0.0.3", "10.0.0.2"};
        QTest::newRow("two pairs of one number") << QStringList{"BRD10005", "BRD20005", "BRD10005", "BRD20005"}
                                                 << QStringList{"10.0.0.2", "10.0.0.1", "", ""};
    }

    void pairingRules()
    {
        QFETCH(QStringList, serials);
        QFETCH(QStringList, expected);
        DeviceListModel model;
        model.reset(VortelanFamily::kTraits);
        for (int i = 0; i < serials.size(); ++i) {
            // The address is kept in a named QByteArray so that constData() stays valid for the
            // whole board() call.
            const QByteArray ip = QStringLiteral("10.0.0.%1").arg(i + 1).toLatin1();
            QVERIFY(model.add(board(ip.constData(), "kvm", serials.at(i).toLatin1().constData())));
        }
        QCOMPARE(paired(model), expected);
    }

    void sortsAddressesAsNumbers()
    {
        DeviceListModel model;
        model.reset(VortelanFamily::kTraits);
        model.add(board("10.0.0.10", "a", ""));
        model.add(board("10.0.0.9", "b", ""));
        model.add(board("9.0.0.200", "c", ""));
        QSortFilterProxyModel sorted;
        sorted.setSourceModel(&model);
        sorted.setSortRole(DeviceListModel::SortRole);
        sorted.sort(0, Qt::AscendingOrder);
        QStringList order;
        for (int row = 0; row < sorted.rowCount(); ++row)
            order << sorted.index(row, 0).data().toString();
        QCOMPARE(order, (QStringList{"9.0.0.200", "10.0.0.9", "10.0.0.10"}));
        // Sorting by column 1 under the same SortRole still orders by host name, with "a" first.
        sorted.sort(1, Qt::AscendingOrder);
        QCOMPARE(sorted.index(0, 1).data().toString(), QStringLiteral("a"));
    }

    void nothingIsEditable()
    {
        DeviceListModel model;
        model.reset(VortelanFamily::kTraits);
        model.add(board("10.0.0.12", "kvm1", "BRD10012"));
        // Every column is checked: none reports ItemIsEditable, and setData refuses each one, so
        // the address cell keeps its value.
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(0, column);
            QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
            QVERIFY(!model.setData(index, QStringLiteral("x")));
        }
        QCOMPARE(text(model, 0, 0), QStringLiteral("10.0.0.12"));
    }

    // Every change a search makes keeps the item-model contract that views
    // and proxies rely on: rows appear as devices answer, a board's
    // "Paired" cell changes when its partner answers, a reset changes the
    // columns.
    void keepsTheModelContract()
    {
        DeviceListModel model;
        // The tester is attached before the first reset, so it checks every signal that follows:
        // inserted rows, a changed "Paired" cell, a duplicate add, and resets that change the
        // column count from 5 to 3 to 1.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reset(VortelanFamily::kTraits);
        model.add(board("10.0.0.12", "kvm1", "BRD10012"));
        model.add(board("10.0.0.50", "kvm5", "BRS10050"));
        model.add(board("10.0.0.40", "kvm2", "BRD20012"));
        model.add(board("10.0.0.40", "kvm2", "BRD20012"));
        QCOMPARE(paired(model), (QStringList{"10.0.0.40", "", "10.0.0.12"}));
        model.reset(CorvantaFamily::kTraits);
        model.add(unit("10.77.0.30", "a1b2c3d4e5f6"));
        model.add(unit("10.77.0.30", "0a0b0c0d0e0f", "Rack 2"));
        model.reset(TelvoFamily::kTraits);
        DeviceRecord probe;
        probe.address = QHostAddress(QStringLiteral("10.77.0.20"));
        model.add(probe);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 1);
    }

    void resetEmptiesAndForgets()
    {
        DeviceListModel model;
        model.reset(VortelanFamily::kTraits);
        model.add(board("10.0.0.12", "kvm1", "BRD10012"));
        // Resetting to the same family still emits exactly one modelReset. It also forgets the
        // earlier devices, so the same board is accepted again.
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.reset(VortelanFamily::kTraits);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.size(), 0);
        QVERIFY(model.add(board("10.0.0.12", "kvm1", "BRD10012")));
    }
};

QTEST_GUILESS_MAIN(TestDeviceListModel)
#include "test_device_list_model.moc"
