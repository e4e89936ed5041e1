// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The device list as text: tab-separated rows for the clipboard, CSV for
// export.
#include <QStandardItemModel>
#include <QtTest>

#include "gui/table_text.h"

namespace {
QStandardItemModel *table(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({"Device IP", "Device Name", "MAC"});
    model->appendRow({new QStandardItem("10.0.0.1"), new QStandardItem("Rack 1"), new QStandardItem("A1-B2")});
    model->appendRow({new QStandardItem("10.0.0.2"), new QStandardItem("Rack, \"north\""), new QStandardItem("C3-D4")});
    model->appendRow({new QStandardItem("10.0.0.3"), new QStandardItem("tab\there"), new QStandardItem("E5-F6")});
    return model;
}
}

class TestTableText : public QObject
{
    Q_OBJECT

private slots:
    void tsvOfChosenRows()
    {
        QStandardItemModel *model = table(this);
        QCOMPARE(tabletext::rowsAsTsv(*model, {0, 2}),
                 QStringLiteral("Device IP\tDevice Name\tMAC\n10.0.0.1\tRack 1\tA1-B2\n10.0.0.3\ttab here\tE5-F6\n"));
    }

    void csvOfEveryRow()
    {
        QStandardItemModel *model = table(this);
        QCOMPARE(tabletext::tableAsCsv(*model),
                 QStringLiteral("Device IP,Device Name,MAC\r\n10.0.0.1,Rack 1,A1-B2\r\n"
                                "10.0.0.2,\"Rack, \"\"north\"\"\",C3-D4\r\n10.0.0.3,tab\there,E5-F6\r\n"));
    }

    // A device names itself; a spreadsheet must not run what it sent.
    void formulaCellsStayText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("=") << "=HYPERLINK(\"http://x\")" << "'=HYPERLINK(\"http://x\")";
        QTest::newRow("+") << "+1+2" << "'+1+2";
        QTest::newRow("-") << "-2+3" << "'-2+3";
        QTest::newRow("@") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("inside") << "Rack=1" << "Rack=1";
        QTest::newRow("empty") << "" << "";
    }

    void formulaCellsStayText()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"Device IP", "Device Name"});
        model.appendRow({new QStandardItem("10.0.0.1"), new QStandardItem(name)});
        QCOMPARE(tabletext::rowsAsTsv(model, {0}), QStringLiteral("Device IP\tDevice Name\n10.0.0.1\t%1\n").arg(written));
        QString csv = written;
        if (csv.contains(QLatin1Char('"')))
            csv = QLatin1Char('"') + csv.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        QCOMPARE(tabletext::tableAsCsv(model), QStringLiteral("Device IP,Device Name\r\n10.0.0.1,%1\r\n").arg(csv));
    }
};

QTEST_GUILESS_MAIN(TestTableText)
#include "test_table_text.moc"
