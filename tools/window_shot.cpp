// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

// Renders the main window into a PNG, for the documentation.
//
//   window_shot OUTPUT.png [FAMILY [WAIT_MS [ROW]]]
//
// Switches to FAMILY (the product selector's index), presses "Search
// Device", clicks ROW when given, and grabs the window WAIT_MS after the
// press. It searches, so run it inside the network lab with simulated
// devices (scripts/demo.sh shows how).
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <cstdio>

#include "core/net/udp_network.h"
#include "gui/nivo_darura.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shot OUTPUT.png [FAMILY [WAIT_MS [ROW]]]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const int family = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    const int waitMs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 2000;
    const int row = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : -1;

    UdpNetwork network;
    NIVO_Darura window(network, QStringLiteral("zudor"));
    window.show();
    QTest::qWait(100);
    window.findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(family);
    QTest::qWait(100);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pushButton_Search_device")), Qt::LeftButton);
    QTest::qWait(waitMs);
    if (row >= 0) {
        auto *table = window.findChild<QTableView *>(QStringLiteral("tableWidget_Devices"));
        const QRect rect = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::qWait(500);
    }
    return window.grab().save(output) ? 0 : 1;
}
