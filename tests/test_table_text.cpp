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
};

QTEST_GUILESS_MAIN(TestTableText)
#include "test_table_text.moc"
