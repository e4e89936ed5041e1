// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/nivo_darura.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>

#include "core/devices/board_finder.h"
#include "core/devices/probe_finder.h"
#include "core/net/ipv4.h"
#include "core/text/text_commands.h"
#include "gui/command_text.h"
#include "gui/device_chooser.h"
#include "gui/device_table_actions.h"
#include "gui/failure_text.h"
#include "gui/form_view.h"
#include "gui/head_mode_panel.h"
#include "gui/hex_unit_controller.h"
#include "gui/message_box.h"
#include "ui_nivo_darura.h"

namespace {
// The web interface of the site's KVM gateway, opened by "Open Device" for
// the "VORTELAN Devices" family; the gateway answers on its local host name.
const char *const kGatewayUrl = "https://vortelan-gateway.local";

QString counted(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}
}

NIVO_Darura::NIVO_Darura(DatagramNetwork &network, const QString &factoryCredential, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::NIVO_Darura>())
    , network(network)
    , hexSearch(network)
{
    ensureResources();
    m_ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("NIVO Darura"));
    setWindowIcon(messages::programIcon());

    hexUnit = new HexUnitController(*m_ui, network, factoryCredential, this);
    setUpTable();

    // Nothing is chosen yet: the form shows no device, and the commands have
    // nothing to act on until a row is chosen.
    formview::clearDeviceFields(*m_ui);
    updateCommands();
    m_ui->label_Loading->hide();
    m_ui->frame_HWID->hide();
    m_ui->frame_Head_mode->hide();

    headMode = new HeadModePanel(
        *m_ui, listed, model,
        [this](const QByteArray &request) {
            return boards ? boards->sendToGroup(request) : Failure::of(FailureCode::SendFailed);
        },
        this);

    auto timer = [this](const char *name) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setSingleShot(true);
        return timer;
    };
    searchDelay = timer("searchDelayTimer");
    loadingTimer = timer("loadingTimer");
    researchTimer = timer("researchTimer");

    connectForm();
    fitToScreen();
}

NIVO_Darura::~NIVO_Darura()
{
    // The controllers refer to the form; let them go first.
    delete headMode;
    delete hexUnit;
}

void NIVO_Darura::setUpTable()
{
    listed.setSourceModel(&model);
    listed.setSortRole(DeviceListModel::SortRole);
    QTableView *table = m_ui->tableWidget_Devices;
    table->setModel(&listed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSortingEnabled(true);
    table->sortByColumn(0, Qt::AscendingOrder);
    tableActionsPart = new DeviceTableActions(table, this);
    chooser = new DeviceChooser(table, this);
}

void NIVO_Darura::connectForm()
{
    Ui::NIVO_Darura &ui = *m_ui;
    connect(ui.comboBox, &QComboBox::currentIndexChanged, this, &NIVO_Darura::onFamilyChanged);
    connect(ui.pushButton_Search_device, &QPushButton::clicked, this, &NIVO_Darura::onSearchClicked);
    connect(searchDelay, &QTimer::timeout, this, &NIVO_Darura::startSearch);
    connect(loadingTimer, &QTimer::timeout, this, &NIVO_Darura::onLoadingTimeout);
    connect(researchTimer, &QTimer::timeout, this, &NIVO_Darura::startSearch);
    connect(&hexSearch, &HexFinder::finished, this, &NIVO_Darura::onHexSearchFinished);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &NIVO_Darura::onDeviceListed);

    QTableView *table = ui.tableWidget_Devices;
    connect(chooser, &DeviceChooser::chosen, this, &NIVO_Darura::onChosen);
    connect(chooser, &DeviceChooser::dropped, this, &NIVO_Darura::clearChoice);
    // In family 1 the first click on "Device IP" sorts ascending, the next
    // descending, and so on; the direction carries over searches.
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (section != 0)
            return;
        m_ui->tableWidget_Devices->sortByColumn(0, sortAscendingNext ? Qt::AscendingOrder : Qt::DescendingOrder);
        sortAscendingNext = !sortAscendingNext;
    });

    connect(ui.pushButton_Device_Restart, &QPushButton::clicked, this, &NIVO_Darura::restart);
    connect(ui.pushButton_Factory_Reset, &QPushButton::clicked, this, &NIVO_Darura::factoryReset);
    connect(ui.pushButton_Apply_IP, &QPushButton::clicked, this, &NIVO_Darura::applyIp);
    connect(ui.pushButton_Apply_HWID, &QPushButton::clicked, this, &NIVO_Darura::applyHwid);
    connect(ui.pushButton_Open_Device, &QPushButton::clicked, this, &NIVO_Darura::openDevice);
    connect(ui.pushButton_Apply_Name, &QPushButton::clicked, hexUnit, &HexUnitController::applyName);
    connect(ui.pushButton_Save_COM, &QPushButton::clicked, hexUnit, &HexUnitController::saveCom);
    connect(ui.pushButton_Apply_Credentials, &QPushButton::clicked, hexUnit, &HexUnitController::changeCredentials);
    connect(hexUnit, &HexUnitController::busyChanged, this, [this](bool busy) {
        unitBusy = busy;
        updateLoading();
    });
    connect(hexUnit, &HexUnitController::searchAgainIn, this, [this](int delayMs) { researchTimer->start(delayMs); });
    connect(hexUnit, &HexUnitController::commandsLocked, this, [this](bool locked) {
        unitLocked = locked;
        updateCommands();
    });
    connect(hexUnit, &HexUnitController::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    connect(headMode, &HeadModePanel::searchRequested, this, &NIVO_Darura::onSearchClicked);

    // The radios act on their checked state, however it changes.
    connect(ui.radioButton_DHCP, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            formview::showDhcpView(*m_ui);
    });
    connect(ui.radioButton_Static, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            formview::showStaticView(*m_ui);
    });

    // Enter in a field presses its section's Apply button.
    for (QLineEdit *field : {ui.lineEdit_IPv4_Address, ui.lineEdit_Subnet_Mask, ui.lineEdit_Default_Gateway})
        connect(field, &QLineEdit::returnPressed, ui.pushButton_Apply_IP, &QPushButton::click);
    connect(ui.lineEdit_Apply_HWID, &QLineEdit::returnPressed, ui.pushButton_Apply_HWID, &QPushButton::click);
    connect(ui.lineEdit_Name, &QLineEdit::returnPressed, ui.pushButton_Apply_Name, &QPushButton::click);
}

void NIVO_Darura::fitToScreen()
{
    // The form keeps its size; the status bar adds its own height below it.
    const QSize wanted(width(), height() + statusBar()->sizeHint().height());
    const QScreen *display = screen();
    const int available = display ? display->availableGeometry().height() : wanted.height();
    // Room for the window manager's title bar.
    const int room = available - 40;
    if (wanted.height() <= room) {
        resize(wanted);
        return;
    }
    // A small screen: the form scrolls inside a window that fits.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scrollArea_Form"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    QWidget *form = takeCentralWidget();
    form->setMinimumHeight(form->sizeHint().height());
    scroller->setWidget(form);
    setCentralWidget(scroller);
    const int scrollBar = scroller->verticalScrollBar()->sizeHint().width();
    resize(wanted.width() + scrollBar, qMax(200, room));
}

// Family switch ----------------------------------------------------------

void NIVO_Darura::onFamilyChanged(int index)
{
    // A hex search of the family left behind has nothing to list any more,
    // and a unit that moved is not looked for in another family.
    hexSearch.cancel();
    researchTimer->stop();
    model.reset(Family(index));
    clearChoice();
    searching = false;
    loadingTimer->stop();
    updateLoading();
    m_ui->pushButton_Search_device->show();
    statusBar()->clearMessage();

    m_ui->frame_HWID->hide();
    m_ui->frame_Head_mode->hide();
    const bool hexFamily = family() == Family::Corvanta;
    m_ui->frame_App_name->setVisible(hexFamily);
    m_ui->frame_Options->setVisible(hexFamily);
    m_ui->frame_Update_credentials->setVisible(hexFamily);
    if (family() == Family::Vortelan) {
        m_ui->frame_HWID->show();
        m_ui->frame_Head_mode->show();
    }
    updateCommands();
    openFamilyChannel();
}

void NIVO_Darura::releaseFamilyChannels()
{
    boards.reset();
    probes.reset();
}

void NIVO_Darura::ensureFamilyChannel()
{
    switch (family()) {
    case Family::Corvanta:
        releaseFamilyChannels();
        return;
    case Family::Vortelan:
        probes.reset();
        if (!boards) {
            boards = std::make_unique<BoardFinder>(network);
            connect(boards.get(), &BoardFinder::boardFound, this,
                    [this](const DeviceRecord &board) { model.add(board); });
        }
        return;
    case Family::Telvo:
        boards.reset();
        if (!probes) {
            probes = std::make_unique<ProbeFinder>(network);
            connect(probes.get(), &ProbeFinder::deviceFound, this,
                    [this](const DeviceRecord &device) { model.add(device); });
        }
        return;
    }
}

void NIVO_Darura::openFamilyChannel()
{
    ensureFamilyChannel();
    // Opening the board group asks every board to answer at once.
    if (boards)
        report(boards->open());
    else if (probes)
        report(probes->open());
}

void NIVO_Darura::clearChoice()
{
    chooser->forget();
    chosen.reset();
    hexUnit->clear();
    formview::clearDeviceFields(*m_ui);
}

void NIVO_Darura::updateCommands()
{
    formview::setControlsEnabled(*m_ui, commandsReady && !unitLocked);
    m_ui->pushButton_Search_device->setEnabled(!unitLocked);
    formview::offerFamilyCommands(*m_ui, family());
}

// Search -----------------------------------------------------------------

void NIVO_Darura::onSearchClicked()
{
    // The hex search brings the button back when it is done.
    if (family() == Family::Corvanta)
        m_ui->pushButton_Search_device->hide();
    searching = true;
    updateLoading();
    searchDelay->start(kSearchDelayMs);
}

void NIVO_Darura::startSearch()
{
    researchTimer->stop();
    clearChoice();
    searching = true;
    updateLoading();
    model.reset(family());
    switch (family()) {
    case Family::Corvanta:
        m_ui->pushButton_Search_device->hide();
        statusBar()->showMessage(QStringLiteral("Searching for Corvanta devices..."));
        hexSearch.start();
        return;
    case Family::Vortelan: {
        ensureFamilyChannel();
        statusBar()->showMessage(QStringLiteral("Asking the VORTELAN boards to answer..."));
        const Failure failure = boards->search();
        if (failure.failed()) {
            report(failure);
            endSearch(failureText(failure));
            return;
        }
        loadingTimer->start(kBoardLoadingMs);
        return;
    }
    case Family::Telvo: {
        ensureFamilyChannel();
        statusBar()->showMessage(QStringLiteral("Searching for TELVO/QDX devices..."));
        const Failure failure = probes->search();
        if (failure.failed()) {
            report(failure);
            endSearch(failureText(failure));
            return;
        }
        loadingTimer->start(kProbeLoadingMs);
        return;
    }
    }
}

void NIVO_Darura::onHexSearchFinished(const HexSearchResult &result)
{
    if (family() != Family::Corvanta)
        return;
    for (const DeviceRecord &unit : result.devices)
        model.add(unit);
    m_ui->pushButton_Search_device->show();
    if (result.failure.failed()) {
        report(result.failure);
        endSearch(failureText(result.failure));
        return;
    }
    const QString where = QStringLiteral(" on ") + counted(result.interfaces, "interface", "interfaces");
    QStringList status{result.devices.isEmpty() ? QStringLiteral("No device answered") + where
                                                : counted(int(result.devices.size()), "device", "devices")
                                                    + QStringLiteral(" found") + where};
    if (result.skipped.failed())
        status << skippedAddressesText(result.skipped);
    if (!result.crowdedSenders.isEmpty())
        status << crowdedSendersText(result.crowdedSenders);
    endSearch(status.join(QStringLiteral("; ")));
    report(result.skipped); // after the list and the status line: the box waits for the user
}

void NIVO_Darura::onLoadingTimeout()
{
    endSearch(model.size() == 0 ? QStringLiteral("No device answered")
                                : counted(model.size(), "device", "devices") + QStringLiteral(" found"));
}

void NIVO_Darura::onDeviceListed()
{
    // Replies that come after the loading label went are still listed, and
    // counted.
    if (family() != Family::Corvanta && !searching)
        statusBar()->showMessage(counted(model.size(), "device", "devices") + QStringLiteral(" found"));
}

void NIVO_Darura::endSearch(const QString &status)
{
    searching = false;
    updateCommands();
    updateLoading();
    statusBar()->showMessage(status);
}

void NIVO_Darura::updateLoading()
{
    m_ui->label_Loading->setVisible(searching || unitBusy);
}

// Choosing a row ----------------------------------------------------------

void NIVO_Darura::onChosen(const QModelIndex &row)
{
    activateRow(listed.mapToSource(row).row());
}

void NIVO_Darura::activateRow(int sourceRow)
{
    if (sourceRow < 0 || sourceRow >= model.size())
        return;
    const DeviceRecord record = model.at(sourceRow);
    commandsReady = true;
    updateCommands();
    formview::clearDeviceFields(*m_ui);
    switch (family()) {
    case Family::Corvanta:
        chosen.reset();
        hexUnit->select(record);
        return;
    case Family::Vortelan:
        chosen = record;
        m_ui->lineEdit_Default_Gateway->setText(record.gateway);
        m_ui->lineEdit_Subnet_Mask->setText(record.netmask);
        return;
    case Family::Telvo:
        chosen = record;
        return;
    }
}

// Commands ---------------------------------------------------------------

void NIVO_Darura::report(const Failure &failure)
{
    reportFailure(this, failure);
}

void NIVO_Darura::sendBoardCommand(const QString &what, const QByteArray &request)
{
    const QString to = commandtext::deviceLabel(chosen->hostname, chosen->addressText());
    const Failure sent = boards ? boards->sendToGroup(request) : Failure::of(FailureCode::SendFailed);
    if (sent.failed()) {
        statusBar()->showMessage(commandtext::notSent(what, to, failureText(sent)));
        report(sent);
        return;
    }
    statusBar()->showMessage(commandtext::sent(what, to));
}

void NIVO_Darura::restart()
{
    if (family() == Family::Corvanta) {
        hexUnit->restart();
    } else if (family() == Family::Vortelan) {
        const auto request = textproto::rebootRequest(chosen ? &*chosen : nullptr);
        if (request.failure.failed())
            report(request.failure);
        else
            sendBoardCommand(QStringLiteral("Restart"), request.payload);
    }
}

void NIVO_Darura::factoryReset()
{
    if (family() == Family::Corvanta) {
        hexUnit->factoryReset();
        return;
    }
    if (family() != Family::Vortelan)
        return;
    const auto request = textproto::factoryResetRequest(chosen ? &*chosen : nullptr);
    if (request.failure.failed()) {
        report(request.failure);
        return;
    }
    const DeviceRecord asked = *chosen;
    messages::confirmReset(this, commandtext::factoryResetQuestion(asked.hostname, asked.addressText()),
                           [this, asked, payload = request.payload] {
        // Only the board the user was asked about.
        if (!chosen || chosen->address != asked.address || chosen->hostname != asked.hostname) {
            statusBar()->showMessage(
                commandtext::factoryResetDropped(commandtext::deviceLabel(asked.hostname, asked.addressText())));
            return;
        }
        sendBoardCommand(QStringLiteral("Factory reset"), payload);
    });
}

void NIVO_Darura::applyIp()
{
    if (family() == Family::Corvanta) {
        hexUnit->applyIp();
        return;
    }
    const DeviceRecord *device = chosen ? &*chosen : nullptr;
    const textproto::IpForm form = formview::ipForm(*m_ui);
    const textproto::TextRequest request = family() == Family::Vortelan ? textproto::boardIpRequest(device, form)
                                                                        : textproto::probeIpRequest(device, form);
    if (request.failure.failed()) {
        report(request.failure);
        return;
    }
    const Failure sent = family() == Family::Vortelan
        ? (boards ? boards->sendTo(device->address, request.payload) : Failure::of(FailureCode::SendFailed))
        : (probes ? probes->sendTo(device->address, request.payload) : Failure::of(FailureCode::SendFailed));
    if (sent.failed()) {
        report(sent);
        return;
    }
    if (form.mode == textproto::IpMode::Static) {
        // Show what was sent: leading zeros dropped.
        m_ui->lineEdit_IPv4_Address->setText(canonicalIpv4(form.address).value_or(form.address));
        m_ui->lineEdit_Subnet_Mask->setText(canonicalIpv4(form.mask).value_or(form.mask));
        m_ui->lineEdit_Default_Gateway->setText(canonicalIpv4(form.gateway).value_or(form.gateway));
    }
    messages::showMessage(this, QStringLiteral("Settings were applied successfully"), QMessageBox::Information);
}

void NIVO_Darura::applyHwid()
{
    const auto request = textproto::hwidRequest(chosen ? &*chosen : nullptr, m_ui->lineEdit_Apply_HWID->text());
    if (request.failure.failed()) {
        report(request.failure);
        return;
    }
    const Failure sent = boards ? boards->sendToGroup(request.payload) : Failure::of(FailureCode::SendFailed);
    if (sent.failed()) {
        report(sent);
        return;
    }
    messages::showMessage(this, QStringLiteral("Settings were applied successfully"), QMessageBox::Information);
}

void NIVO_Darura::openDevice()
{
    QUrl url;
    if (family() == Family::Corvanta) {
        const HexDeviceClient *unit = hexUnit->client();
        if (!unit) {
            report(Failure::of(FailureCode::NoSelection));
            return;
        }
        url = QUrl(QStringLiteral("http://") + unit->unit().addressText(), QUrl::TolerantMode);
    } else if (family() == Family::Vortelan) {
        url = QUrl(QString::fromLatin1(kGatewayUrl));
    } else {
        return;
    }
    if (!QDesktopServices::openUrl(url))
        messages::showMessage(this, QStringLiteral("No web browser could be started to open %1").arg(url.toString()),
                              QMessageBox::Warning);
}
