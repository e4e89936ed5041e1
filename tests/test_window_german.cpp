// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// A German desktop sees the window in German: with the system locale
// German and the translations the program loads at start-up, every word
// the window, its dialogs and its boxes show is a word of the German
// translation or data: an address, a number, a device's own name. A text
// shown without going through the translation fails, since its English
// words are neither ("Search", "Device", "the" are in no German text).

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


#include "frontend/translations.h"
#include "gui/change_credentials_dialog.h"
#include "gui/credentials_dialog.h"
#include "support/window_fixture.h"
#include "tool_paths.h"

namespace {
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}][\\p{L}\\d-]*"));
    QStringList words;
    for (auto match = word.globalMatch(text); match.hasNext();)
        words << match.next().captured().toLower();
    return words;
}

// The words of the German translation the build turns into the program's.
QSet<QString> germanWords()
{
    QFile file(QStringLiteral(SOURCE_DIR "/translations/nivo-darura_de.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> words;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement() || xml.name() != QLatin1String("translation"))
            continue;
        const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        for (const QString &word : wordsOf(translation))
            words << word;
    }
    return words;
}

// A word of an address, a MAC or a number, the program's name, or the
// simulated devices' own names and types.
bool isData(const QString &word)
{
    static const QRegularExpression data(QStringLiteral("^([0-9a-f-]+|ser-1|kvm[12]|rx|tx|brd1001[12]|nivo|darura)$"));
    return data.match(word).hasMatch();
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
        german = germanWords();
        QVERIFY2(german.size() > 100, "the German translation was not read");
        QVERIFY(foreignWords(QStringLiteral("Geräte suchen")).isEmpty());
        QCOMPARE(foreignWords(QStringLiteral("Search Device")), QStringList({"search", "device"}));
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
            QVERIFY2(foreignWords(text).isEmpty(), qPrintable(QStringLiteral("a box shows: ") + text));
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
            if (!foreignWords(text).isEmpty())
                found << text;
        }
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(),
                 qPrintable(where + QStringLiteral(" shows English: ") + found.join(QStringLiteral(" | "))));
    }

    // The words of `text` that are neither German nor data.
    QStringList foreignWords(const QString &text) const
    {
        QStringList foreign;
        for (const QString &word : wordsOf(text)) {
            if (!german.contains(word) && !isData(word))
                foreign << word;
        }
        return foreign;
    }

    QSet<QString> german;
};

QTEST_MAIN(TestWindowGerman)
#include "test_window_german.moc"
