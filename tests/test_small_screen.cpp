// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// On a 1366x768 screen the window must fit, and every control must still
// be reachable. Run on such a screen (see CMakeLists.txt).
#include <QtTest>
#include <QtWidgets>

#include "window_fixture.h"

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void fitsAndScrolls()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(available.height(), 768);
        WindowFixture f;
        f.open();
        NIVO_Darura &window = *f.window;
        QVERIFY(window.frameGeometry().height() <= available.height());
        auto *scroller = qobject_cast<QScrollArea *>(window.centralWidget());
        QVERIFY(scroller);
        // The form inside keeps its size and styles.
        QCOMPARE(scroller->widget()->objectName(), QStringLiteral("centralwidget"));
        QVERIFY(scroller->widget()->height() >= scroller->widget()->minimumSizeHint().height());

        // The bottom row can be brought into view.
        QWidget *bottom = f.widget("pushButton_Apply_Name");
        scroller->ensureWidgetVisible(bottom);
        const QPoint inViewport = bottom->mapTo(scroller->viewport(), QPoint(0, 0));
        QVERIFY(inViewport.y() >= 0);
        QVERIFY(inViewport.y() + bottom->height() <= scroller->viewport()->height());
    }
};

QTEST_MAIN(TestSmallScreen)
#include "test_small_screen.moc"
