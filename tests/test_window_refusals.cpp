// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// What the window refuses to send to a "Corvanta Devices" unit: a name
// with control characters, and addressing the unit could not work with,
// judged as it would be written (empty fields keep the unit's own). And a
// unit's name in a box is shown as text, never as markup.
#include <QtTest>
#include <QtWidgets>

#include "window_fixture.h"

namespace {
// The address of the single unit each test lists; it is used both to choose that unit's row and to
// match the fake network's events.
const QString kUnit = QStringLiteral("10.77.0.30");

// The settings frame, which every write of a name or addressing starts with.
bool isSettings(const SimEvent &e)
{
    // A settings write is recognised as a received frame whose hex starts with a fixed prefix. A
    // count of zero therefore shows that no write to the unit even began.
    return e.word == "rx" && e["hex"].startsWith("ff5605");
}

void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Each step must succeed for the later counts to mean anything. It returns false at the first
// failure, and the caller wraps the call in QVERIFY.
bool listAndChoose(WindowFixture &f, const QStringList &devices)
{
    f.open(devices);
    if (!f.search())
        return false;
    // Events and sends from the search are dropped, so the counts taken later see only what
    // choosing the unit and the test's own clicks caused.
    f.network.clearEvents();
    f.network.clearSent();
    return f.choose(kUnit);
}
}

class TestWindowRefusals : public QObject
{
    Q_OBJECT

private slots:
    // The rows cover C0 controls (NUL, newline, tab, escape), DEL at 0x7f and the C1 character
    // 0x85. The check must therefore reach beyond the ASCII codes below 0x20.
    void namesWithControlCharactersAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // NUL is joined in with QChar(0), because inside a string literal it would end the text.
        QTest::newRow("NUL") << QStringLiteral("Rack") + QChar(0) + QStringLiteral("7");
        QTest::newRow("newline") << QStringLiteral("Rack\n7");
        QTest::newRow("tab") << QStringLiteral("Rack\t7");
        QTest::newRow("escape") << QStringLiteral("\x1b[31mRack");
        QTest::newRow("DEL") << QStringLiteral("Rack\x7f");
        QTest::newRow("C1 next line") << QStringLiteral("Rack") + QChar(0x85);
    }

    void namesWithControlCharactersAreRefused()
    {
        QFETCH(QString, name);
        WindowFixture f;
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=Old"}));
        f.widget<QLineEdit>("lineEdit_Name")->setText(name);
        f.click("pushButton_Apply_Name");
        // Exactly one box must appear, carrying this text.
        QTRY_COMPARE(f.texts(), QStringList{"The text contains control characters"});
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Warning);
        QVERIFY(f.answerer->seen().first().plainText);
        // settle lets any traffic still under way finish first, so the zero counts that follow are
        // final.
        QVERIFY(f.settle());
        QCOMPARE(f.network.count(isSettings), 0);
        QCOMPARE(f.network.count(sim::acted(kUnit, "commit")), 0);
        // QVERIFY2 prints the status message actually shown when the check fails.
        QVERIFY2(f.window->statusBar()->currentMessage().startsWith(QLatin1String("New name not sent")),
                 qPrintable(f.window->statusBar()->currentMessage()));

        // A name without one goes out.
        f.widget<QLineEdit>("lineEdit_Name")->setText(QStringLiteral("Rack 7"));
        // The same unit and button take a clean name, so the earlier refusal came from the
        // characters and not from the unit or the form.
        f.click("pushButton_Apply_Name");
        QVERIFY(f.network.waitFor(sim::acted(kUnit, "commit")));
    }

    // The form may leave a field empty: the unit's own value, as last read,
    // is written there, and is judged with the rest.
    void addressingThatCannotWorkIsRefused_data()
    {
        // The unit column is the fake device's line, and the address is always typed. Mask and
        // gateway are either typed, "-" (left alone) or "" (cleared).
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("mask"); // "-": left as the read filled it
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("message");
        // The shared prefix ends in a space so each row can append its own mask and gateway
        // settings.
        const QString unit = QStringLiteral("hex ip=10.77.0.30 mac=a1b2c3d4e5f6 mode=static addr=10.77.0.30 ");
        QTest::newRow("mask typed") << unit + "mask=255.255.255.0"
                                    << "10.77.0.44"
                                    << "255.0.255.0"
                                    << "-"
                                    << "Subnet mask 255.0.255.0: The subnet mask is not valid.\nNothing was sent.";
        QTest::newRow("mask as read") << unit + "mask=255.0.255.0"
                                      << "10.77.0.44"
                                      << "-"
                                      << "-"
                                      << "Subnet mask 255.0.255.0: The subnet mask is not valid.\nNothing was sent.";
        QTest::newRow("mask left empty, the unit's fills it")
            << unit + "mask=255.0.255.0"
            << "10.77.0.44"
            << ""
            << "-"
            << "Subnet mask 255.0.255.0: The subnet mask is not valid.\nNothing was sent.";
        QTest::newRow("gateway left empty, outside the new subnet")
            << unit + "mask=255.255.255.0 gw=10.77.0.254"
            << "192.168.5.5"
            << "-"
            << ""
            << "Gateway 10.77.0.254: The gateway is outside the device's subnet.\nNothing was sent.";
        QTest::newRow("network address")
            << unit + "mask=255.255.255.0"
            << "10.77.0.0"
            << "-"
            << "-"
            << "IP address 10.77.0.0: The IP address is the network or broadcast address of its subnet.\n"
               "Nothing was sent.";
    }

    void addressingThatCannotWorkIsRefused()
    {
        QFETCH(QString, unit);
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QString, gateway);
        QFETCH(QString, message);
        WindowFixture f;
        QVERIFY(listAndChoose(f, {unit}));
        // Static is chosen first, so the typed address, mask and gateway are what Apply judges.
        clickRadio(f.widget<QRadioButton>("radioButton_Static"));
        f.widget<QLineEdit>("lineEdit_IPv4_Address")->setText(address);
        // Only "-" leaves a field as the read filled it; any other value, the empty string
        // included, is written into the field.
        if (mask != QLatin1String("-"))
            f.widget<QLineEdit>("lineEdit_Subnet_Mask")->setText(mask);
        if (gateway != QLatin1String("-"))
            f.widget<QLineEdit>("lineEdit_Default_Gateway")->setText(gateway);
        f.click("pushButton_Apply_IP");
        // The message names the field and the value it judged, and says nothing went out.
        QTRY_COMPARE(f.texts(), QStringList{message});
        QCOMPARE(f.answerer->seen().first().icon, QMessageBox::Warning);
        QVERIFY(f.answerer->seen().first().plainText);
        QVERIFY(f.settle());
        QCOMPARE(f.network.count(isSettings), 0);
        QCOMPARE(f.network.count(sim::acted(kUnit, "commit")), 0);
        // Nothing waits for the unit to come back: the commands stay offered.
        QVERIFY(f.widget("pushButton_Apply_IP")->isEnabled());
    }

    void aUnitsNameInABoxIsText()
    {
        WindowFixture f;
        // The unit's name is markup, to check how a box shows it.
        QVERIFY(listAndChoose(f, {"hex ip=10.77.0.30 mac=a1b2c3d4e5f6 name=<b>BOLD</b>"}));
        // Cancel is queued, so the reset question is answered without resetting the unit.
        f.answerer->queueBoxAnswer(QMessageBox::Cancel);
        f.click("pushButton_Factory_Reset");
        QTRY_COMPARE(f.answerer->seen().size(), 1);
        // The tags must appear literally in the text, and the box must be plain text, so the name
        // is shown and not rendered as bold.
        QVERIFY2(f.texts().first().contains(QLatin1String("Reset <b>BOLD</b> to factory settings?")),
                 qPrintable(f.texts().first()));
        QVERIFY(f.answerer->seen().first().plainText);
        QVERIFY(f.settle());
        // After Cancel, no factory-reset action reaches the unit.
        QCOMPARE(f.network.count(sim::acted(kUnit, "factory-reset")), 0);
    }
};

QTEST_MAIN(TestWindowRefusals)
#include "test_window_refusals.moc"
