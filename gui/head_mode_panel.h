// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

#include "core/devices/failure.h"
#include "core/devices/head_pairing.h"

class QSortFilterProxyModel;
class DeviceListModel;
namespace Ui { class NIVO_Darura; }
class QWidget;

// The head-mode frame of "VORTELAN Devices": the Pair and Unpair views, the
// receiver/transmitter choice, the two head lists built from the listed
// boards, and applying a pairing or an unpairing.
class HeadModePanel : public QObject
{
    Q_OBJECT

public:
    using GroupSender = std::function<Failure(const QByteArray &)>;

    // `listed` is the list as the user sees it (sorted); `boards` the model
    // under it. Requests go to the board group through `send`.
    HeadModePanel(Ui::NIVO_Darura &ui, const QSortFilterProxyModel &listed, const DeviceListModel &boards,
                  GroupSender send, QWidget *window);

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
    QChar typeLetter() const;
    void sendAll(const headmode::HeadRequests &requests);
    QList<headmode::Board> boardsAsListed() const;

    Ui::NIVO_Darura &ui;
    const QSortFilterProxyModel &listed;
    const DeviceListModel &boards;
    GroupSender send;
    QWidget *window;
    headmode::View view = headmode::View::Pair;
    QString type;
    // A burst of board replies costs one rebuild: after replies pause, at the
    // latest after a maximum delay.
    QTimer quiet;
    QTimer latest;
};
