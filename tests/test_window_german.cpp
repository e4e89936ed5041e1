// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// A German desktop sees the window in German: with the system locale
// German and the translations the program loads at start-up, every text
// the window, its dialogs and its boxes show is a German text of the
// translation (its %1 places filled in) or data: an address, a number, a
// device's own name. A text shown without going through the translation
// fails here too, since its English words are neither.

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

#include "frontend/translations.h"
#include "gui/change_credentials_dialog.h"
#include "gui/credentials_dialog.h"
#include "support/window_fixture.h"
#include "tool_paths.h"

namespace {
// The German texts of the translation the build turns into the program's,
// each a pattern whose %1 places take any text.
QList<QRegularExpression> germanTexts()
{
    QFile file(QStringLiteral(SOURCE_DIR "/translations/nivo-darura_de.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QRegularExpression> texts;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("translation"))
            continue;
        const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        QString pattern = QRegularExpression::escape(translation);
        pattern.replace(QRegularExpression(QStringLiteral("\\\\%\\d")), QStringLiteral(".*"));
        texts << QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                    QRegularExpression::DotMatchesEverythingOption);
    }
    return texts;
}

// Addresses, numbers, the program's name and the simulated devices' own
// names and types, alone or side by side.
bool isData(const QString &text)
{
    static const QRegularExpression data(
        QStringLiteral("^([0-9a-fA-F.:/()-]*|SER-1|kvm[12]|RX|TX|BRD1001[12]|NIVO|Darura)$"));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.cbegin(), words.cend(), [](const QString &word) { return data.match(word).hasMatch(); });
}

// Every text `top` shows: labels, buttons, titles, fields' hints, combo
// items, tooltips, list headers.
QStringList shownTexts(QWidget &top)
{
    QStringList texts{top.windowTitle()};
    QList<QWidget *> widgets = top.findChildren<QWidget *>();
    widgets.prepend(&top);
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(&top) && widget != &top)
            continue;
        texts << widget->toolTip() << widget->accessibleName();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text().remove(QLatin1Char('&'));
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            texts << box->title();
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        if (auto *table = qobject_cast<QTableView *>(widget)) {
            for (int c = 0; c < table->model()->columnCount(); ++c)
                texts << table->model()->headerData(c, Qt::Horizontal).toString();
        }
        if (auto *bar = qobject_cast<QStatusBar *>(widget))
            texts << bar->currentMessage();
    }
    return texts;
}
}

class TestWindowGerman : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        installTranslations(*qApp);
        german = germanTexts();
        QVERIFY2(german.size() > 100, "the German translation was not read");
        QVERIFY(isGerman(QStringLiteral("Geräte suchen")));
        QVERIFY(!isGerman(QStringLiteral("Search Device")));
    }

    void theWindowShowsNoEnglish()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e501 name=SER-1",
                "board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012",
                "board ip=10.77.0.11 host=kvm2 type=TX serial=BRD10011", "probe ip=10.77.0.20"});
        QCOMPARE(f.widget<QPushButton>("pushButton_Search_device")->text(), QStringLiteral("Geräte suchen"));
        for (int family = 0; family < f.widget<QComboBox>("comboBox")->count(); ++family) {
            f.chooseFamily(family);
            check(*f.window, QStringLiteral("family %1, before a search").arg(family));
            f.window->setListeningWindow(f.window->family(), 150);
            QVERIFY(f.search(1));
            QVERIFY(rowCount(*f.window) > 0);
            clickRow(*f.window, 0);
            QVERIFY(f.settle());
            check(*f.window, QStringLiteral("family %1, a device chosen").arg(family));
        }
        // A box: what a user reads when an address cannot work.
        f.chooseFamily(0);
        QVERIFY(f.search());
        QVERIFY(f.choose(QStringLiteral("10.77.0.30")));
        f.answerer->clear();
        f.widget<QRadioButton>("radioButton_Static")->setChecked(true);
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(QStringLiteral("0.0.0.0"));
        f.click("pushButton_Apply_IP");
        QVERIFY(f.settle());
        QVERIFY(!f.texts().isEmpty());
        for (const QString &text : f.texts()) {
            QVERIFY2(isGerman(text.trimmed()), qPrintable(QStringLiteral("a box shows: ") + text));
            QVERIFY2(text.contains(QStringLiteral("Es wurde nichts gesendet.")), qPrintable(text));
        }
    }

    void theDialogsShowNoEnglish()
    {
        WindowFixture f;
        f.open({"hex ip=10.77.0.30 mac=a1b2c3d4e501 name=SER-1"});
        f.chooseFamily(0);
        DeviceRecord unit;
        unit.address = QHostAddress(QStringLiteral("10.77.0.30"));
        Credentials_dialog login(f.window->deviceFamily(), unit, f.window.get());
        login.show();
        check(login, QStringLiteral("the login dialog"));
        Change_credentials_Dialog change(f.window->deviceFamily(), unit, f.window.get());
        change.show();
        check(change, QStringLiteral("the credentials dialog"));
    }

private:
    void check(QWidget &top, const QString &where)
    {
        QStringList found;
        for (const QString &text : shownTexts(top)) {
            if (!text.trimmed().isEmpty() && !isGerman(text.trimmed()) && !isData(text.trimmed()))
                found << text;
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(),
                 qPrintable(where + QStringLiteral(" shows English: ") + found.join(QStringLiteral(" | "))));
    }

    bool isGerman(const QString &text) const
    {
        return std::any_of(german.cbegin(), german.cend(),
                           [&](const QRegularExpression &pattern) { return pattern.match(text).hasMatch(); });
    }

    QList<QRegularExpression> german;
};

QTEST_MAIN(TestWindowGerman)
#include "test_window_german.moc"
