// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// The device list as text: tab-separated rows for the clipboard, CSV for
// export.
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include "core/devices/corvanta_family.h"
#include "core/devices/device_list_model.h"
#include "gui/table_text.h"

namespace {
QStandardItemModel *table(QObject *parent)
{
    // Three rows test escaping: plain text, a comma with double quotes, and an embedded tab. The
    // parent owns the model, so it is freed with the test object.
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
    // Only the chosen rows 0 and 2 follow the header, each line ending in "\n"; the tab inside a
    // cell becomes a space so it cannot split the cell.
    void tsvOfChosenRows()
    {
        QStandardItemModel *model = table(this);
        QCOMPARE(tabletext::rowsAsTsv(*model, {0, 2}),
                 QStringLiteral("Device IP\tDevice Name\tMAC\n10.0.0.1\tRack 1\tA1-B2\n10.0.0.3\ttab here\tE5-F6\n"));
    }

    // Every row is written with CRLF line ends; the cell with a comma and quotes is quoted with
    // its inner quotes doubled, and the tab becomes U+FFFD instead of a space.
    void csvOfEveryRow()
    {
        QStandardItemModel *model = table(this);
        QCOMPARE(tabletext::tableAsCsv(*model),
                 QStringLiteral("Device IP,Device Name,MAC\r\n10.0.0.1,Rack 1,A1-B2\r\n"
                                "10.0.0.2,\"Rack, \"\"north\"\"\",C3-D4\r\n10.0.0.3,tab\uFFFDhere,E5-F6\r\n"));
    }

    // The list shows its titles in the user's language; what is copied or
    // exported keeps the English ones, as every data format does.
    void titlesAreDataInEveryLanguage()
    {
        // Upper-cases every source text, so any title that went through translation is easy to
        // tell apart.
        struct Shouting : QTranslator
        {
            bool isEmpty() const override { return false; }
            QString translate(const char *, const char *source, const char *, int) const override
            {
                return QString::fromUtf8(source).toUpper();
            }
        } translator;
        // The translator is installed only while the model is built and removed before the checks,
        // yet the header stays upper-case, so the model's titles were translated while it was
        // being built.
        QCoreApplication::installTranslator(&translator);
        DeviceListModel model;
        model.reset(CorvantaFamily::kTraits);
        DeviceRecord unit;
        unit.address = QHostAddress(QStringLiteral("10.0.0.1"));
        model.add(unit);
        QSortFilterProxyModel shown;
        shown.setSourceModel(&model);
        QCoreApplication::removeTranslator(&translator);
        // Through the proxy, header 1 comes out translated as "DEVICE NAME".
        QCOMPARE(shown.headerData(1, Qt::Horizontal).toString(), QStringLiteral("DEVICE NAME"));
        // Both text forms still begin with the English titles, even when read through the proxy.
        QVERIFY(tabletext::tableAsCsv(shown).startsWith(QStringLiteral("Device IP,Device Name,MAC\r\n")));
        QVERIFY(tabletext::rowsAsTsv(shown, {0}).startsWith(QStringLiteral("Device IP\tDevice Name\tMAC\n")));
    }

    // A device names itself; a spreadsheet must not run what it sent.
    void formulaCellsStayText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // A leading =, +, - or @ gets an apostrophe in front, so the cell is read as text.
        QTest::newRow("=") << "=HYPERLINK(\"http://x\")"
                           << "'=HYPERLINK(\"http://x\")";
        QTest::newRow("+") << "+1+2"
                           << "'+1+2";
        QTest::newRow("-") << "-2+3"
                           << "'-2+3";
        QTest::newRow("@") << "@SUM(A1)"
                           << "'@SUM(A1)";
        // A leading tab or carriage return becomes an apostrophe followed by a space in the TSV
        // form.
        QTest::newRow("tab") << "\t=1+2"
                             << "' =1+2";
        QTest::newRow("carriage return") << "\r=1+2"
                                         << "' =1+2";
        // "=" anywhere but the start is left as it is, and an empty name stays empty.
        QTest::newRow("inside") << "Rack=1"
                                << "Rack=1";
        QTest::newRow("empty") << ""
                               << "";
    }

    void formulaCellsStayText()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"Device IP", "Device Name"});
        model.appendRow({new QStandardItem("10.0.0.1"), new QStandardItem(name)});
        QCOMPARE(tabletext::rowsAsTsv(model, {0}),
                 QStringLiteral("Device IP\tDevice Name\n10.0.0.1\t%1\n").arg(written));
        QString csv = written;
        // In CSV a tab or carriage return shows as U+FFFD, not as a blank.
        if (name.startsWith(QLatin1Char('\t')) || name.startsWith(QLatin1Char('\r')))
            csv.replace(1, 1, QChar(QChar::ReplacementCharacter));
        if (csv.contains(QLatin1Char('"')))
            csv = QLatin1Char('"') + csv.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        QCOMPARE(tabletext::tableAsCsv(model), QStringLiteral("Device IP,Device Name\r\n10.0.0.1,%1\r\n").arg(csv));
    }

    // Characters that reorder or hide text show as U+FFFD in both forms.
    void hiddenCharactersShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Bidi overrides, isolates, zero-width characters, the BOM, tag characters, ESC and C1
        // controls each become one U+FFFD, in both forms.
        QTest::newRow("right-to-left override") << QString::fromUtf8("ab\u202Ecd") << QString::fromUtf8("ab\uFFFDcd");
        QTest::newRow("isolate") << QString::fromUtf8("\u2066x\u2069") << QString::fromUtf8("\uFFFDx\uFFFD");
        QTest::newRow("zero width") << QString::fromUtf8("a\u200Bb\uFEFF") << QString::fromUtf8("a\uFFFDb\uFFFD");
        // This tag character takes two UTF-16 units in a QString, yet it is replaced by a single
        // U+FFFD.
        QTest::newRow("tag character") << QString::fromUtf8("a\U000E0041b") << QString::fromUtf8("a\uFFFDb");
        // Only the ESC byte is replaced; the "[2J" after it stays as text.
        QTest::newRow("escape") << QString::fromUtf8("a\x1b[2Jb") << QString::fromUtf8("a\uFFFD[2Jb");
        QTest::newRow("C1") << QString::fromUtf8("a\u0085b") << QString::fromUtf8("a\uFFFDb");
        // Accented and CJK letters must pass through unchanged.
        QTest::newRow("letters stay") << QString::fromUtf8("Ümlaut-名前") << QString::fromUtf8("Ümlaut-名前");
    }

    void hiddenCharactersShow()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({"Device IP", "Device Name"});
        model.appendRow({new QStandardItem("10.0.0.1"), new QStandardItem(name)});
        QCOMPARE(tabletext::rowsAsTsv(model, {0}), QStringLiteral("Device IP\tDevice Name\n10.0.0.1\t%1\n").arg(shown));
        QCOMPARE(tabletext::tableAsCsv(model), QStringLiteral("Device IP,Device Name\r\n10.0.0.1,%1\r\n").arg(shown));
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTableText)
#include "test_table_text.moc"
