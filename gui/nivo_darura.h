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
    // Arrow keys walk the list quickly; the unit under the cursor is read
    // once the cursor rests.
    static constexpr int kKeyboardSelectMs = 250;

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

    void onSearchClicked();
    void startSearch();
    void onHexSearchFinished(const HexSearchResult &result);
    void onLoadingTimeout();
    void onDeviceListed();
    void endSearch(const QString &status);
    void updateLoading();

    void onRowClicked(const QModelIndex &index);
    void onCurrentRowChanged(const QModelIndex &current);
    void activateCurrentRow();
    void activateRow(int sourceRow);

    void restart();
    void factoryReset();
    void applyIp();
    void applyHwid();
    void openDevice();
    void sendBoardRequest(const Failure &refusal, const QByteArray &request);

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

    // The board or probe device chosen in the list (hex units live in
    // `hexUnit`).
    std::optional<DeviceRecord> chosen;

    // Named children, so that tests can see what a user would wait for.
    QTimer *searchDelay = nullptr;
    QTimer *loadingTimer = nullptr;
    QTimer *researchTimer = nullptr;
    QTimer *keyboardSelect = nullptr;
    bool searching = false;     // "Loading..." covers a search
    bool unitBusy = false;      // "Loading..." covers a unit operation
    bool sortAscendingNext = true;
};
