// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QTimer>

#include <memory>

#include "core/devices/head_pairing.h"
#include "gui/form_panel.h"

class Operation;
class QAbstractProxyModel;
class DeviceListModel;
namespace Ui {
class HeadModePanel;
}

// The head-mode frame of "VORTELAN Devices": the Pair and Unpair views, the
// receiver/transmitter choice, the two head lists built from the listed
// boards, and applying a pairing or an unpairing.
class HeadModePanel : public FormPanel
{
    Q_OBJECT

public:
    explicit HeadModePanel(QWidget *parent = nullptr);
    ~HeadModePanel() override;

    // `listOrder` orders the rows of `boards` as the list shows them.
    void attach(DeviceContext &devices, const QAbstractProxyModel &listOrder, const DeviceListModel &boards);

    bool pairView() const { return view == headmode::View::Pair; }
    QString headType() const { return type; }
    // Rebuilds both lists now.
    void refresh();

signals:
    // An apply always asks every board to answer again.
    void searchRequested();

private:
    void showPairView();
    void showUnpairView();
    void refreshSoon();
    void refreshSecondaryList();
    void apply();
    void pair();
    void unpair();
    void follow(Operation *operation);
    QList<headmode::Board> boardsAsListed() const;

    std::unique_ptr<Ui::HeadModePanel> m_ui;
    const QAbstractProxyModel *listOrder = nullptr;
    const DeviceListModel *boards = nullptr;
    headmode::View view = headmode::View::Pair;
    QString type;
    // A burst of board replies costs one rebuild: after replies pause, at the
    // latest after a maximum delay.
    QTimer quiet;
    QTimer latest;
};
