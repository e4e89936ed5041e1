// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <memory>

#include "core/devices/credential_store.h"
#include "core/devices/device_family.h"
#include "core/devices/device_list_model.h"
#include "core/devices/family_table.h"
#include "gui/addressing_fields.h"
#include "gui/device_context.h"
#include "gui/list_filter.h"

class Credentials_dialog;
class DatagramNetwork;
class DeviceChooser;
class DeviceTableActions;
class QLineEdit;
namespace Ui {
class NIVO_Darura;
}

// The main window: a view over the current product family. It lists the
// devices the family finds as they answer, hands the device the user
// chooses (or the rows the user selects) to the family's commands, and
// reports what they did. The areas of the form that belong to some
// families are panels of their own; the window offers each command the
// family supports and no other.
class NIVO_Darura : public QMainWindow
{
    Q_OBJECT

public:
    // Timers a user notices.
    static constexpr int kSearchDelayMs = 40;

    // The product selector offers the families of `families`, in order.
    NIVO_Darura(DatagramNetwork &network, const QString &factoryCredential, FamilyTable families,
                QWidget *parent = nullptr);
    NIVO_Darura(DatagramNetwork &network, const QString &factoryCredential, QWidget *parent = nullptr);
    ~NIVO_Darura() override;

    // The key of the current family ("corvanta").
    QString family() const { return current->key(); }
    DeviceFamily &deviceFamily() { return *current; }
    const DeviceListModel &devices() const { return model; }
    DeviceTableActions &tableActions() { return *tableActionsPart; }
    // Tests shorten a family's listening window; it holds for every
    // family object of that kind the window makes from now on.
    void setListeningWindow(const QString &familyKey, int ms);

private:
    void setUpTable();
    void setUpFilter();
    void setUpShortcuts();
    void setUpTabOrder();
    void connectForm();
    void fitToScreen();

    void onFamilyChanged(int index);
    void useFamily(const FamilyRow &row);
    void showFamilyAreas();
    void updateCommands();
    void offer(QWidget *button, Command command, const QString &what);
    void updateSearchButton();
    void updateLoading();
    void setLocked(bool locked);

    void onSearchClicked();
    void startSearch();
    void onSearchFinished(const SearchSummary &summary);
    void onDeviceListed();
    void showListStatus();
    void onFilterChanged(const QString &text);

    void onChosen(const QModelIndex &row);
    void activateRow(int sourceRow);
    void clearChoice();
    QList<DeviceRecord> selectedRecords() const;
    void onSelectionChanged();
    void readChosen();
    void askForLogin(const DeviceRecord &unit);
    void showSettings(const hexproto::UnitSettings &settings);

    void runCommand(const QString &what, const DeviceContext::Action &action);
    void restart();
    void factoryReset();
    void applyIp();
    void openDevice();

    std::unique_ptr<Ui::NIVO_Darura> m_ui;
    DatagramNetwork &network;
    const FamilyTable families;
    // The pair each unit accepted, for the whole run and every family object.
    CredentialStore credentials;
    DeviceListModel model;
    QSortFilterProxyModel sorted;
    ListFilter listed;
    DeviceContext context;
    AddressingFields addressing;
    // The one family the window talks to. Declared after `context`, so
    // that it goes first.
    std::unique_ptr<DeviceFamily> current;
    QHash<QString, int> listeningWindows;
    DeviceTableActions *tableActionsPart = nullptr;
    DeviceChooser *chooser = nullptr;
    QLineEdit *filterField = nullptr;
    QPointer<Credentials_dialog> loginDialog;
    // What the status bar says about the list when no filter narrows it.
    QString listStatus;

    // Named children, so that tests can see what a user would wait for.
    QTimer *searchDelay = nullptr;
    QTimer *researchTimer = nullptr;
    bool searching = false;     // "Loading..." covers a search
    bool commandsReady = false; // a device was chosen once: the commands have something to act on
    bool unitLocked = false;    // a unit is taking a new address
    bool sortAscendingNext = true;
};
