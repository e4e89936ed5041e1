// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "fake_network.h"
#include "gui/nivo_darura.h"
#include "modal_answerer.h"
#include "window_access.h"

// The main window over an in-memory network with simulated devices, its
// boxes and dialogs answered. The discovery listens 150 ms instead of
// 1.5 s: these tests are about what happens, not when.
struct WindowFixture
{
    FakeNetwork network;
    std::unique_ptr<NIVO_Darura> window;
    std::unique_ptr<ModalAnswerer> answerer;

    void open(const QStringList &devices = {}, const QString &factoryCredential = QStringLiteral("zudor"))
    {
        network.setDevices(devices);
        window = std::make_unique<NIVO_Darura>(network, factoryCredential);
        window->setListeningWindow(QStringLiteral("corvanta"), 150);
        answerer = std::make_unique<ModalAnswerer>();
        window->show();
    }

    ~WindowFixture()
    {
        answerer.reset();
        window.reset();
    }

    template <typename T = QWidget> T *widget(const char *name) { return child<T>(*window, name); }

    void chooseFamily(int index) { widget<QComboBox>("comboBox")->setCurrentIndex(index); }
    void click(const char *button) { QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton); }
    bool loading() { return widget<QLabel>("label_Loading")->isVisible(); }
    QStringList texts() const { return answerer->texts(); }

    // Presses "Search Device" and waits for the family's answers: the end of
    // the discovery, or `rows` rows for the text families.
    bool search(int rows = -1)
    {
        click("pushButton_Search_device");
        if (window->family() == QLatin1String("corvanta"))
            return QTest::qWaitFor([&] { return widget("pushButton_Search_device")->isVisible() && !loading(); }, 5000);
        return QTest::qWaitFor([&] { return rows < 0 || rowCount(*window) >= rows; }, 5000);
    }

    // Clicks the row listing `ip` and waits for the unit's operation, if any.
    bool choose(const QString &ip)
    {
        const int row = rowOf(*window, ip);
        if (row < 0)
            return false;
        clickRow(*window, row);
        return settle();
    }

    // Ends the running search's listening window now, as its timer would,
    // keeping what the end does; the family keeps its window length.
    bool endListening()
    {
        DeviceFamily &family = window->deviceFamily();
        if (!family.isSearching())
            return false;
        const int ms = family.listeningWindowMs();
        family.setListeningWindow(0); // restarts the running window at zero
        const bool ended = QTest::qWaitFor([&] { return !family.isSearching(); }, 1000);
        family.setListeningWindow(ms);
        QTest::qWait(20);
        return ended;
    }

    // Waits until no unit operation runs and no box is open.
    bool settle(int timeoutMs = 5000)
    {
        QTest::qWait(20);
        return QTest::qWaitFor([&] { return !loading() && !QApplication::activeModalWidget(); }, timeoutMs);
    }
};
