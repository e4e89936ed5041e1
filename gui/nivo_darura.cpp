// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/nivo_darura.h"

#include <algorithm>
#include <future>

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

#include "core/net/ipv4.h"
#include "gui/batch_run.h"
#include "gui/bundled_images.h"
#include "gui/button_look.h"
#include "gui/command_text.h"
#include "gui/credentials_dialog.h"
#include "gui/device_chooser.h"
#include "gui/device_table_actions.h"
#include "gui/failure_text.h"
#include "gui/filter_field.h"
#include "gui/message_box.h"
#include "ui_nivo_darura.h"

namespace {
const char *const kDevice = QT_TRANSLATE_NOOP("NIVO_Darura", "device");
const char *const kDevices = QT_TRANSLATE_NOOP("NIVO_Darura", "devices");
const char *const kInterface = QT_TRANSLATE_NOOP("NIVO_Darura", "interface");
const char *const kInterfaces = QT_TRANSLATE_NOOP("NIVO_Darura", "interfaces");

QString counted(int count, const char *one, const char *many)
{
    return QCoreApplication::translate("NIVO_Darura", "%1 %2")
        .arg(count)
        .arg(QCoreApplication::translate("NIVO_Darura", count == 1 ? one : many));
}

const int kFilterWidth = 220;
// Free space between the filter field and the banner's logo, at least.
const int kLogoGap = 4;

// The form on the window, with the banner's logo, the window's icon and the
// look of a disabled button, before anything is drawn or measured. The two
// images are read on other threads while the form is built.
std::unique_ptr<Ui::NIVO_Darura> builtForm(QMainWindow *window)
{
    auto banner = std::async(std::launch::async, readBundledImage, kBannerImage);
    auto icon = std::async(std::launch::async, readBundledImage, kProgramIconImage);
    auto form = std::make_unique<Ui::NIVO_Darura>();
    form->setupUi(window);
    form->label_8->setPixmap(QPixmap::fromImage(banner.get()));
    window->setWindowIcon(QIcon(QPixmap::fromImage(icon.get())));
    addDisabledButtonLook(window);
    return form;
}

bool sameDevices(const FamilyTraits &family, const QList<DeviceRecord> &a, const QList<DeviceRecord> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&family](const DeviceRecord &x, const DeviceRecord &y) { return family.sameDevice(x, y); });
}
}

NIVO_Darura::NIVO_Darura(DatagramNetwork &datagrams, const QString &factoryCredential, QWidget *parent)
    : NIVO_Darura(datagrams, factoryCredential, FamilyTable(), parent)
{
}

NIVO_Darura::NIVO_Darura(DatagramNetwork &datagrams, const QString &factoryCredential, FamilyTable table,
                         QWidget *parent)
    : QMainWindow(parent)
    , m_ui(builtForm(this))
    , network(datagrams)
    , families(std::move(table))
    , credentials(Credentials{factoryCredential, factoryCredential})
    , listed(sorted)
    , context(this)
    , addressing(m_ui->radioButton_DHCP, m_ui->radioButton_Static, m_ui->lineEdit_IPv4_Address,
                 m_ui->lineEdit_Subnet_Mask, m_ui->lineEdit_Default_Gateway)
{
    // A click on the window's background takes the focus out of a field;
    // Tab passes the window itself by.
    setFocusPolicy(Qt::ClickFocus);
    setWindowTitle(tr("NIVO Darura"));

    auto timer = [this](const char *name) {
        auto *made = new QTimer(this);
        made->setObjectName(QString::fromLatin1(name));
        made->setSingleShot(true);
        return made;
    };
    searchDelay = timer("searchDelayTimer");
    researchTimer = timer("researchTimer");

    setUpTable();
    setUpFilter();
    context.setSelection([this] { return selectedRecords(); });
    m_ui->frame_App_name->attach(context);
    m_ui->frame_Options->attach(context);
    m_ui->frame_Update_credentials->attach(context);
    m_ui->frame_HWID->attach(context);
    m_ui->frame_Head_mode->attach(context, sorted, model);
    m_ui->label_Loading->hide();

    // The window starts with the first family and opens nothing until the
    // user switches the selector or searches.
    for (int index = 0; index < this->families.size(); ++index)
        m_ui->comboBox->addItem(this->families.at(index).displayName());
    useFamily(this->families.at(0));
    connectForm();
    setUpShortcuts();
    setUpTabOrder();
    fitToScreen();
}

NIVO_Darura::~NIVO_Darura()
{
    // What the family still has under way ends unreported: no box for a
    // window that is going.
    context.setFamily(nullptr);
}

void NIVO_Darura::setListeningWindow(const QString &familyKey, int ms)
{
    listeningWindows.insert(familyKey, ms);
    if (current && current->key() == familyKey)
        current->setListeningWindow(ms);
}

void NIVO_Darura::setUpTable()
{
    sorted.setSourceModel(&model);
    sorted.setSortRole(DeviceListModel::SortRole);
    QTableView *table = m_ui->tableWidget_Devices;
    table->setModel(&listed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSortingEnabled(true);
    table->sortByColumn(0, Qt::AscendingOrder);
    // Tab leaves the list for the next control; the arrow keys move in it.
    table->setTabKeyNavigation(false);
    // The rows the user selected stay as plain to see while a button has
    // the focus.
    QPalette colours = table->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    table->setPalette(colours);
    tableActionsPart = new DeviceTableActions(table, this);
    connect(tableActionsPart, &DeviceTableActions::said, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    chooser = new DeviceChooser(table, this);
}

void NIVO_Darura::setUpFilter()
{
    // The filter sits in the banner's free corner above the list: every
    // widget of the form keeps its place and size.
    filterField = new FilterField(m_ui->label_8);
    filterField->setObjectName(QStringLiteral("lineEdit_Filter"));
    filterField->setAccessibleName(tr("Filter"));
    filterField->setPlaceholderText(tr("Filter"));
    filterField->setToolTip(tr("Shows only the devices with this text in any column (Ctrl+F; Escape "
                               "clears it)"));
    filterField->setMaximumWidth(kFilterWidth);
    // The corner is the banner's half left of the centred logo: in a
    // narrow window the field narrows rather than cover the logo.
    auto *banner = new QHBoxLayout(m_ui->label_8);
    banner->setSizeConstraint(QLayout::SetNoConstraint);
    banner->setContentsMargins(2, 0, 2, 2);
    banner->setSpacing(0);
    auto *corner = new QHBoxLayout;
    corner->addWidget(filterField, 1, Qt::AlignBottom);
    corner->addStretch();
    banner->addLayout(corner, 1);
    banner->addSpacing(m_ui->label_8->pixmap().width() + 2 * kLogoGap);
    banner->addStretch(1);
    connect(filterField, &QLineEdit::textChanged, this, &NIVO_Darura::onFilterChanged);
}

void NIVO_Darura::setUpShortcuts()
{
    auto *search = new QAction(tr("Search Device"), this);
    search->setObjectName(QStringLiteral("actionSearch_device"));
    search->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)});
    connect(search, &QAction::triggered, this, [this] {
        // Only when the button is there to press.
        QPushButton *button = m_ui->pushButton_Search_device;
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    addAction(search);

    auto *find = new QAction(tr("Filter"), this);
    find->setObjectName(QStringLiteral("actionFilter"));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this] {
        filterField->setFocus(Qt::ShortcutFocusReason);
        filterField->selectAll();
    });
    addAction(find);

    auto *clear = new QShortcut(QKeySequence(Qt::Key_Escape), filterField, nullptr, nullptr, Qt::WidgetShortcut);
    connect(clear, &QShortcut::activated, filterField, &QLineEdit::clear);
}

void NIVO_Darura::setUpTabOrder()
{
    // From the product selector down the form: the list and its commands,
    // the addressing, then each family's own areas in the order they sit.
    QList<QWidget *> order{m_ui->comboBox,
                           filterField,
                           m_ui->tableWidget_Devices,
                           m_ui->pushButton_Search_device,
                           m_ui->pushButton_Open_Device,
                           m_ui->pushButton_Device_Restart,
                           m_ui->pushButton_Factory_Reset,
                           m_ui->radioButton_DHCP,
                           m_ui->radioButton_Static,
                           m_ui->lineEdit_IPv4_Address,
                           m_ui->lineEdit_Subnet_Mask,
                           m_ui->lineEdit_Default_Gateway,
                           m_ui->pushButton_Apply_IP};
    for (FormPanel *panel :
         std::initializer_list<FormPanel *>{m_ui->frame_HWID, m_ui->frame_App_name, m_ui->frame_Options,
                                            m_ui->frame_Update_credentials, m_ui->frame_Head_mode})
        order += panel->tabStops();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void NIVO_Darura::connectForm()
{
    Ui::NIVO_Darura &ui = *m_ui;
    connect(ui.comboBox, &QComboBox::currentIndexChanged, this, &NIVO_Darura::onFamilyChanged);
    connect(ui.pushButton_Search_device, &QPushButton::clicked, this, &NIVO_Darura::onSearchClicked);
    connect(searchDelay, &QTimer::timeout, this, &NIVO_Darura::startSearch);
    connect(researchTimer, &QTimer::timeout, this, &NIVO_Darura::startSearch);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &NIVO_Darura::onDeviceListed);

    QTableView *table = ui.tableWidget_Devices;
    connect(chooser, &DeviceChooser::chosen, this, &NIVO_Darura::onChosen);
    connect(chooser, &DeviceChooser::dropped, this, &NIVO_Darura::clearChoice);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &NIVO_Darura::onSelectionChanged);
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
    connect(ui.pushButton_Open_Device, &QPushButton::clicked, this, &NIVO_Darura::openDevice);
    connect(ui.frame_Head_mode, &HeadModePanel::searchRequested, this, &NIVO_Darura::onSearchClicked);
    connect(&context, &DeviceContext::busyChanged, this, &NIVO_Darura::updateLoading);
    connect(&context, &DeviceContext::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text); });
    // A unit that took a new name is listed by it at once.
    connect(&context, &DeviceContext::renamed, this, [this](const DeviceRecord &device, const QString &newName) {
        if (current)
            model.showApplied(device, current->traits().nameColumn, newName);
    });

    // The radios act on their checked state, however it changes.
    connect(ui.radioButton_DHCP, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            addressing.showDhcpView();
    });
    connect(ui.radioButton_Static, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            addressing.showStaticView();
    });

    // Enter in an address field presses Apply IP.
    for (QLineEdit *field : {ui.lineEdit_IPv4_Address, ui.lineEdit_Subnet_Mask, ui.lineEdit_Default_Gateway})
        connect(field, &QLineEdit::returnPressed, ui.pushButton_Apply_IP, &QPushButton::click);

    ui.pushButton_Apply_IP->setToolTip(tr("Sends the addressing above to the chosen device"));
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
    // A small screen: the form scrolls inside a window that fits. It moves
    // straight into the scroller, before anything has polished it: every
    // move of the form under the window's style sheets restyles all of its
    // widgets, and polished ones twice over.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scrollArea_Form"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    QWidget *form = centralWidget();
    scroller->setWidget(form);
    setCentralWidget(scroller);
    form->setMinimumHeight(form->sizeHint().height());
    const int scrollBar = scroller->verticalScrollBar()->sizeHint().width();
    resize(wanted.width() + scrollBar, qMax(200, room));
}

// Families ----------------------------------------------------------------

void NIVO_Darura::onFamilyChanged(int index)
{
    if (index < 0 || index >= families.size())
        return;
    useFamily(families.at(index));
    statusBar()->clearMessage();
    // Opening the board group asks every board to answer at once.
    context.report(current->open());
}

void NIVO_Darura::useFamily(const FamilyRow &row)
{
    // A search of the family left behind has nothing to list any more, and
    // a unit that moved is not looked for in another family.
    clearChoice();
    researchTimer->stop();
    searching = false;
    context.setFamily(nullptr);
    // Its ports go before the next family opens its own.
    current.reset();
    current = row.create(network, credentials, nullptr);
    if (listeningWindows.contains(row.key()))
        current->setListeningWindow(listeningWindows.value(row.key()));
    connect(current.get(), &DeviceFamily::deviceFound, this, [this](const DeviceRecord &device) { model.add(device); });
    connect(current.get(), &DeviceFamily::searchFinished, this, &NIVO_Darura::onSearchFinished);
    context.setFamily(current.get());
    model.reset(current->traits());
    listStatus.clear();
    showFamilyAreas();
    updateCommands();
    updateSearchButton();
    updateLoading();
}

void NIVO_Darura::showFamilyAreas()
{
    // An area that is shown already is left alone: showing it again would
    // style its whole subtree now, before the window itself is shown.
    const auto show = [](QWidget *area, bool shown) {
        if (area->isHidden() == shown)
            area->setVisible(shown);
    };
    show(m_ui->frame_App_name, context.supports(Command::WriteName));
    show(m_ui->frame_Options, context.supports(Command::SerialPort));
    show(m_ui->frame_Update_credentials, context.supports(Command::WriteCredentials));
    show(m_ui->frame_HWID, context.supports(Command::Hwid));
    show(m_ui->frame_Head_mode, context.supports(Command::HeadPairing));
}

void NIVO_Darura::offer(QWidget *button, Command command, const QString &what)
{
    const bool supported = context.supports(command);
    button->setEnabled(supported && commandsReady && !unitLocked);
    if (supported) {
        button->setToolTip(what);
        return;
    }
    // A disabled button still says why, when the pointer rests on it.
    QStringList cannot;
    for (const auto &[other, verb] :
         {std::pair{Command::WebPage, QT_TR_NOOP("opened")}, std::pair{Command::Restart, QT_TR_NOOP("restarted")},
          std::pair{Command::FactoryReset, QT_TR_NOOP("reset")}}) {
        if (!context.supports(other))
            cannot << tr(verb);
    }
    const QString last = cannot.takeLast();
    const QString verbs = cannot.isEmpty() ? last : cannot.join(tr(", ")) + tr(" or ") + last;
    const QString takes = context.supports(Command::ApplyAddressing) ? tr("only new addressing (Apply IP)")
                                                                     : tr("none of these commands");
    button->setToolTip(tr("%1 devices take %2; they cannot be %3 from here.")
                           .arg(current ? current->displayName() : QString(), takes, verbs));
}

void NIVO_Darura::updateCommands()
{
    const bool ready = commandsReady && !unitLocked;
    offer(m_ui->pushButton_Open_Device, Command::WebPage,
          tr("Opens the chosen device's web interface in the web browser"));
    offer(m_ui->pushButton_Device_Restart, Command::Restart,
          tr("Restarts the chosen device, or every selected device"));
    offer(m_ui->pushButton_Factory_Reset, Command::FactoryReset,
          tr("Resets the chosen device, or every selected device, to factory settings; asks first"));
    m_ui->pushButton_Apply_IP->setEnabled(ready && context.supports(Command::ApplyAddressing));
    addressing.setEnabled(ready);
    for (FormPanel *panel :
         std::initializer_list<FormPanel *>{m_ui->frame_App_name, m_ui->frame_Options, m_ui->frame_Update_credentials})
        panel->setCommandsEnabled(ready);
}

void NIVO_Darura::updateSearchButton()
{
    QPushButton *button = m_ui->pushButton_Search_device;
    // A search that the commands wait for brings the button back when it
    // is done: while one runs, no second one is offered.
    button->setVisible(!(searching && current && current->traits().searchWaitsForCommands));
    // A unit taking a new address is awaited by the search that follows.
    button->setEnabled(!unitLocked);
    button->setToolTip(tr("Asks every device of this product on the network to answer (F5)"));
}

void NIVO_Darura::updateLoading()
{
    m_ui->label_Loading->setVisible(searching || context.isBusy());
}

void NIVO_Darura::setLocked(bool locked)
{
    if (unitLocked == locked)
        return;
    unitLocked = locked;
    updateCommands();
    updateSearchButton();
}

// Search -------------------------------------------------------------------

void NIVO_Darura::onSearchClicked()
{
    searching = true;
    updateSearchButton();
    updateLoading();
    searchDelay->start(kSearchDelayMs);
}

void NIVO_Darura::startSearch()
{
    researchTimer->stop();
    clearChoice();
    searching = true;
    updateSearchButton();
    updateLoading();
    model.reset(current->traits());
    statusBar()->showMessage(tr("Searching for %1 devices...").arg(current->traits().shortName));
    current->search();
}

void NIVO_Darura::onSearchFinished(const SearchSummary &summary)
{
    searching = false;
    updateSearchButton();
    updateLoading();
    if (summary.failure.failed()) {
        listStatus = failureText(summary.failure);
        showListStatus();
        context.report(summary.failure);
        return;
    }
    QString found
        = model.size() == 0 ? tr("No device answered") : counted(model.size(), kDevice, kDevices) + tr(" found");
    if (summary.interfaces > 0)
        found += tr(" on ") + counted(summary.interfaces, kInterface, kInterfaces);
    listStatus = (QStringList{found} + searchNotes(summary)).join(tr("; "));
    showListStatus();
    context.report(summary.skipped); // after the list and the status line: the box waits for the user
}

void NIVO_Darura::onDeviceListed()
{
    // Replies that come after the search's end are still listed, and
    // counted.
    if (searching)
        return;
    listStatus = counted(model.size(), kDevice, kDevices) + tr(" found");
    showListStatus();
}

void NIVO_Darura::showListStatus()
{
    if (listed.isActive() && !searching)
        statusBar()->showMessage(tr("%1 of %2 devices shown").arg(listed.rowCount()).arg(model.size()));
    else if (!searching)
        statusBar()->showMessage(listStatus);
}

void NIVO_Darura::onFilterChanged(const QString &text)
{
    // A row the filter hides leaves the selection, and the chosen device
    // is always the one selected row: the chooser drops it.
    listed.setFilterFixedString(text);
    showListStatus();
}

// Choosing a row -------------------------------------------------------------

void NIVO_Darura::onChosen(const QModelIndex &row)
{
    activateRow(listed.sourceRow(row));
}

void NIVO_Darura::activateRow(int sourceRow)
{
    if (sourceRow < 0 || sourceRow >= model.size())
        return;
    const DeviceRecord record = model.at(sourceRow);
    if (loginDialog)
        loginDialog->reject();
    commandsReady = true;
    unitLocked = false;
    addressing.clear();
    context.setChosen(record);
    updateCommands();
    updateSearchButton();
    // A family whose units are read shows what the read gives; of any
    // other device the form shows what its reply told: its own address, to
    // edit, and a board's mask and gateway. Its reply says nothing of DHCP
    // or static addressing, so no radio is set.
    if (context.supports(Command::ReadSettings))
        readChosen();
    else
        addressing.showListed(record.addressText(), record.netmask, record.gateway);
}

void NIVO_Darura::clearChoice()
{
    chooser->forget();
    if (loginDialog)
        loginDialog->reject();
    unitLocked = false;
    context.setChosen(std::nullopt);
    addressing.clear();
    updateCommands();
    updateSearchButton();
}

QList<DeviceRecord> NIVO_Darura::selectedRecords() const
{
    QModelIndexList rows = m_ui->tableWidget_Devices->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<DeviceRecord> records;
    for (const QModelIndex &row : std::as_const(rows)) {
        const int source = listed.sourceRow(row);
        if (source >= 0 && source < model.size())
            records.append(model.at(source));
    }
    return records;
}

void NIVO_Darura::onSelectionChanged()
{
    // Several rows selected give the commands that act on each of them
    // something to act on.
    if (!commandsReady && m_ui->tableWidget_Devices->selectionModel()->selectedRows().size() > 1) {
        commandsReady = true;
        updateCommands();
    }
}

void NIVO_Darura::readChosen()
{
    UnitSettingsCapability *units = current->unitSettings();
    if (!units)
        return;
    const DeviceRecord unit = *context.chosen();
    SettingsRead *read = units->readSettings(unit);
    context.follow(read, [this, unit, read](const Operation &done) {
        if (!context.isChosen(unit))
            return;
        const Failure &failure = done.failure();
        if (!failure.failed()) {
            if (read->settings())
                showSettings(*read->settings());
        } else if (failure.code == FailureCode::Refused) {
            askForLogin(unit);
        } else {
            context.report(failure);
        }
    });
}

void NIVO_Darura::askForLogin(const DeviceRecord &unit)
{
    auto *dialog = new Credentials_dialog(*current, unit, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    // Closed without a login: the form stays empty.
    connect(dialog, &Credentials_dialog::loggedIn, this, [this, unit](const hexproto::UnitSettings &settings) {
        if (context.isChosen(unit))
            showSettings(settings);
    });
    loginDialog = dialog;
    dialog->show();
}

void NIVO_Darura::showSettings(const hexproto::UnitSettings &settings)
{
    addressing.show(settings.network);
    context.showSettings(settings);
}

// Commands -------------------------------------------------------------------

void NIVO_Darura::runCommand(const QString &what, const DeviceContext::Action &action)
{
    if (context.selected().size() > 1)
        BatchRun::start(context, what, action);
    else
        context.sendToChosen(what, action);
}

void NIVO_Darura::restart()
{
    runCommand(tr("Restart"), [](DeviceFamily &family, const DeviceRecord &device) { return family.restart(device); });
}

void NIVO_Darura::factoryReset()
{
    const DeviceContext::Action reset
        = [](DeviceFamily &family, const DeviceRecord &device) { return family.factoryReset(device); };
    const QList<DeviceRecord> devices = context.selected();
    if (devices.size() > 1) {
        messages::confirmReset(
            this, commandtext::factoryResetManyQuestion(int(devices.size())),
            [this, devices, reset] {
                // Only the devices the user was asked about.
                if (!current || !sameDevices(current->traits(), context.selected(), devices)) {
                    context.say(commandtext::factoryResetManyDropped());
                    return;
                }
                BatchRun::start(context, tr("Factory reset"), reset);
            },
            [this] { context.say(tr("Factory reset cancelled")); });
        return;
    }
    if (!context.chosen()) {
        context.report(Failure::of(FailureCode::NoSelection));
        return;
    }
    const DeviceRecord asked = *context.chosen();
    // Nothing to ask about a device the command cannot reach.
    const Failure refused = current->refusal(Command::FactoryReset, asked);
    if (refused.failed()) {
        context.report(refused);
        return;
    }
    const QString askedLabel = context.chosenLabel();
    messages::confirmReset(
        this, commandtext::factoryResetQuestion(context.chosenName(), asked.addressText()),
        [this, asked, askedLabel, reset] {
            // Only the device the user was asked about.
            if (!context.isChosen(asked)) {
                context.say(commandtext::factoryResetDropped(askedLabel));
                return;
            }
            context.sendToChosen(tr("Factory reset"), reset);
        },
        [this] { context.say(tr("Factory reset cancelled")); });
}

void NIVO_Darura::applyIp()
{
    if (!context.chosen()) {
        context.report(Failure::of(FailureCode::NoSelection));
        return;
    }
    const DeviceRecord device = *context.chosen();
    const Addressing form = addressing.form();
    // Addressing no device could work with goes nowhere.
    if (const Failure unusable = addressing.unusable(form); unusable.failed()) {
        addressing.focusField(addressingFieldOf(unusable));
        context.showMessage(AddressingFields::refusalText(unusable, addressing.asWritten(form)), QMessageBox::Warning);
        return;
    }
    // A device that takes a while to move to its new address is looked for
    // again before anything else goes to it: the commands wait until it is
    // listed again (the next search drops it) or another is chosen.
    const FamilyTraits &family = current->traits();
    const int researchMs
        = form.mode == Addressing::Mode::Dhcp ? family.researchAfterDhcpMs : family.researchAfterStaticMs;
    const bool relist = researchMs > 0;
    if (relist)
        setLocked(true);
    context.follow(current->applyAddressing(device, form),
                   [this, device, form, relist, researchMs](const Operation &done) {
                       const Failure &failure = done.failure();
                       const bool stillChosen = context.isChosen(device);
                       if (failure.failed()) {
                           if (stillChosen)
                               setLocked(false);
                           // A unit that refused the settings frame took nothing.
                           if (failure.code == FailureCode::Refused)
                               context.showMessage(tr("Error in applying IP"), QMessageBox::Warning);
                           else
                               context.report(failure);
                           return;
                       }
                       if (form.mode == Addressing::Mode::Static) {
                           // The list shows the unit at its new address at once; its
                           // next reply, wherever from, is what the list goes by.
                           const QString moved = addressing.asWritten(form).address;
                           if (const std::optional<QString> address = canonicalIpv4(moved))
                               model.showApplied(device, 0, *address);
                           if (stillChosen)
                               addressing.showSent(form);
                       }
                       if (relist && stillChosen)
                           researchTimer->start(researchMs);
                       context.showMessage(tr("Settings were applied successfully"), QMessageBox::Information);
                   });
}

void NIVO_Darura::openDevice()
{
    // A family with one web interface for all its devices opens it with or
    // without a device chosen.
    const QUrl url = current->webPage(context.chosen() ? *context.chosen() : DeviceRecord{});
    if (url.host().isEmpty()) {
        context.report(Failure::of(FailureCode::NoSelection));
        return;
    }
    if (!QDesktopServices::openUrl(url))
        context.showMessage(tr("No web browser could be started to open %1").arg(url.toString()), QMessageBox::Warning);
}
