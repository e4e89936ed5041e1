// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QMainWindow>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "core/devices/device_list_model.h"
#include "core/devices/device_record.h"
#include "core/devices/failure.h"
#include "core/devices/hex_finder.h"

class BoardFinder;
class DatagramNetwork;
class DeviceChooser;
class DeviceTableActions;
class HeadModePanel;
class HexUnitController;
class ProbeFinder;
namespace Ui { class NIVO_Darura; }

// The main window: a view over the device layer. It shows the devices the
// chosen family's finder lists, hands the row the user chooses to the
// family's commands, and reports what they did.
class NIVO_Darura : public QMainWindow
{
    Q_OBJECT

public:
    // Timers a user notices.
    static constexpr int kSearchDelayMs = 40;
    static constexpr int kBoardLoadingMs = 15000;
    static constexpr int kProbeLoadingMs = 5000;

    NIVO_Darura(DatagramNetwork &network, const QString &factoryCredential, QWidget *parent = nullptr);
    ~NIVO_Darura() override;

    Family family() const { return model.family(); }
    const DeviceListModel &devices() const { return model; }
    // Tests shorten the discovery's listening window this way.
    HexFinder &hexFinder() { return hexSearch; }
    DeviceTableActions &tableActions() { return *tableActionsPart; }

private:
    void setUpTable();
    void connectForm();
    void fitToScreen();

    void onFamilyChanged(int index);
    void ensureFamilyChannel();
    void openFamilyChannel();
    void releaseFamilyChannels();
    void clearChoice();
    void updateCommands();

    void onSearchClicked();
    void startSearch();
    void onHexSearchFinished(const HexSearchResult &result);
    void onLoadingTimeout();
    void onDeviceListed();
    void endSearch(const QString &status);
    void updateLoading();

    void onChosen(const QModelIndex &row);
    void activateRow(int sourceRow);

    void restart();
    void factoryReset();
    void applyIp();
    void applyHwid();
    void openDevice();
    // Sends a command to the chosen board and says in the status bar what
    // went out, or what failed.
    void sendBoardCommand(const QString &what, const QByteArray &request);

    void report(const Failure &failure);

    std::unique_ptr<Ui::NIVO_Darura> m_ui;
    DatagramNetwork &network;
    DeviceListModel model;
    QSortFilterProxyModel listed;
    HexFinder hexSearch;
    std::unique_ptr<BoardFinder> boards;
    std::unique_ptr<ProbeFinder> probes;
    HexUnitController *hexUnit = nullptr;
    HeadModePanel *headMode = nullptr;
    DeviceTableActions *tableActionsPart = nullptr;
    DeviceChooser *chooser = nullptr;

    // The board or probe device chosen in the list (hex units live in
    // `hexUnit`).
    std::optional<DeviceRecord> chosen;

    // Named children, so that tests can see what a user would wait for.
    QTimer *searchDelay = nullptr;
    QTimer *loadingTimer = nullptr;
    QTimer *researchTimer = nullptr;
    bool searching = false;     // "Loading..." covers a search
    bool unitBusy = false;      // "Loading..." covers a unit operation
    bool commandsReady = false; // a device was chosen once: the commands have something to act on
    bool unitLocked = false;    // a unit is taking a new address
    bool sortAscendingNext = true;
};
