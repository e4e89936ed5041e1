// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/head_mode_panel.h"

#include <QAbstractProxyModel>

#include "core/devices/device_list_model.h"
#include "gui/device_context.h"
#include "gui/plain_text.h"
#include "ui_head_mode_panel.h"

namespace {
const int kToolTipRole = Qt::ToolTipRole; // role 3: the type, or both names
// Each main-list item carries its main head's address as text under this role and its partner's
// under the next one. pair() and unpair() turn that text back into QHostAddress to find the board
// rows.
const int kMainRole = Qt::UserRole;
const int kPartnerRole = Qt::UserRole + 1;
// This only marks the text for translation. refresh() and refreshSecondaryList() translate it with
// tr() each time they set the placeholder.
const char *const kPlaceholder = QT_TRANSLATE_NOOP("HeadModePanel", "-Select Device-");
// Every change restarts quiet, so a rebuild waits until changes stop for kQuietMs. latest starts
// once per burst, so a steady stream still rebuilds within kLatestMs. Example: with replies every
// 40 ms, quiet never fires, and latest fires 500 ms after the first reply.
const int kQuietMs = 60;
const int kLatestMs = 500;

const char *const kActiveButtonStyle
    = "QPushButton{background-color: rgb(96, 144, 194); border: 2.5px solid rgb(189,189,189); "
      "border-radius: 10px; color: rgb(0, 0, 0);}\nQPushButton:focus{border: 2.5px solid rgb(0, 0, 0);}";
const char *const kInactiveButtonStyle
    = "QPushButton{background-color: rgb(189,189,189); border: 2.5px solid rgb(96, 144, 194); "
      "border-radius: 10px; color: rgb(0, 0, 0);}\nQPushButton:focus{border: 2.5px solid rgb(0, 0, 0);}";

// "Pair Mode" / "Unpair Mode": the button of the current view is active.
void setButtonActiveStyle(QPushButton *button, bool active)
{
    // The whole sheet replaces whatever the button had before, including its focus border.
    button->setStyleSheet(QString::fromLatin1(active ? kActiveButtonStyle : kInactiveButtonStyle));
}
}

HeadModePanel::HeadModePanel(QWidget *parent)
    : FormPanel(parent)
    , m_ui(std::make_unique<Ui::HeadModePanel>())
{
    m_ui->setupUi(this);
    m_ui->pushButton_Pair->setToolTip(tr("Lists the main heads that can be paired"));
    m_ui->pushButton_Unpair->setToolTip(tr("Lists the pairs that can be unpaired"));
    m_ui->pushButton_Apply_head_mode->setToolTip(
        tr("Sends both heads their new serial ids through the board group, then searches again"));
    // Each timer fires once per start. refresh() stops both, which ends the current burst.
    quiet.setSingleShot(true);
    latest.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, this, &HeadModePanel::refresh);
    connect(&latest, &QTimer::timeout, this, &HeadModePanel::refresh);

    connect(m_ui->pushButton_Pair, &QPushButton::clicked, this, &HeadModePanel::showPairView);
    connect(m_ui->pushButton_Unpair, &QPushButton::clicked, this, &HeadModePanel::showUnpairView);
    // Only the receiver radio is watched. refresh() reads its checked state to choose between "RX"
    // and "TX".
    connect(m_ui->radioButton_Reciever, &QRadioButton::toggled, this, &HeadModePanel::refresh);
    // Choosing a main head rebuilds the secondary list without it. While refresh() clears and
    // refills the main list, its signals are blocked, so this does not run then.
    connect(m_ui->comboBox_Main_head_ip, &QComboBox::currentIndexChanged, this, &HeadModePanel::refreshSecondaryList);
    connect(m_ui->pushButton_Apply_head_mode, &QPushButton::clicked, this, &HeadModePanel::apply);
}

HeadModePanel::~HeadModePanel() = default;

void HeadModePanel::attach(DeviceContext &devices, const QAbstractProxyModel &order, const DeviceListModel &list)
{
    listOrder = &order;
    boards = &list;
    // The Pair view is the one shown first.
    setButtonActiveStyle(m_ui->pushButton_Pair, true);
    // Every list change, including a re-sort through the proxy's layoutChanged, only schedules a
    // rebuild.
    connect(&list, &QAbstractItemModel::rowsInserted, this, &HeadModePanel::refreshSoon);
    connect(&list, &QAbstractItemModel::dataChanged, this, &HeadModePanel::refreshSoon);
    connect(&list, &QAbstractItemModel::modelReset, this, &HeadModePanel::refreshSoon);
    connect(&order, &QAbstractItemModel::layoutChanged, this, &HeadModePanel::refreshSoon);
    FormPanel::attach(devices);
}

void HeadModePanel::refreshSoon()
{
    // The timer starts only when it is not already running, so later changes in the same burst do
    // not push this deadline back.
    if (!latest.isActive())
        latest.start(kLatestMs);
    // Restarting moves the quiet timeout to kQuietMs after the latest change.
    quiet.start(kQuietMs);
}

QList<headmode::Board> HeadModePanel::boardsAsListed() const
{
    QList<headmode::Board> result;
    // The result is empty before attach(), without a context, or when the context lacks
    // HeadPairing. The lists then show only the placeholder.
    if (!boards || !context || !context->supports(Command::HeadPairing))
        return result;
    // Rows are walked in proxy order and each is mapped to its source row, so heads follow the
    // device list's order. Example: if proxy row 0 maps to source row 3, board 3 comes first.
    for (int row = 0; row < listOrder->rowCount(); ++row) {
        const int source = listOrder->mapToSource(listOrder->index(row, 0)).row();
        result.append(headmode::Board{boards->at(source), boards->pairedAddress(source)});
    }
    return result;
}

void HeadModePanel::refresh()
{
    // A direct call also cancels any rebuild that is still scheduled.
    quiet.stop();
    latest.stop();
    QComboBox *mainList = m_ui->comboBox_Main_head_ip;
    QComboBox *secondaryList = m_ui->comboBox_Secondary_head_ip;
    // Clearing and refilling would otherwise fire currentIndexChanged and run
    // refreshSecondaryList() midway. In Pair view the secondary list is filled below instead.
    const QSignalBlocker blockMain(mainList);
    mainList->clear();
    secondaryList->clear();
    // The type is kept for headType() and also selects which heads headItems() returns.
    type = m_ui->radioButton_Reciever->isChecked() ? QStringLiteral("RX") : QStringLiteral("TX");
    mainList->setPlaceholderText(tr(kPlaceholder));
    secondaryList->setPlaceholderText(tr(kPlaceholder));

    // headItems() picks the heads for the current view and type from the boards in list order.
    const QList<headmode::HeadItem> items = headmode::headItems(boardsAsListed(), view, type);
    for (const headmode::HeadItem &item : items) {
        mainList->addItem(item.text);
        const int at = mainList->count() - 1;
        // Names and types come from the boards: shown as plain text.
        mainList->setItemData(at, plainToolTip(item.toolTip), kToolTipRole);
        mainList->setItemData(at, item.main.toString(), kMainRole);
        mainList->setItemData(at, item.partner.toString(), kPartnerRole);
        // In Pair view the secondary list starts with every head. Unpair uses only the main list,
        // whose partner role names the other head.
        if (view == headmode::View::Pair) {
            secondaryList->addItem(item.text);
            secondaryList->setItemData(secondaryList->count() - 1, plainToolTip(item.toolTip), kToolTipRole);
            secondaryList->setItemData(secondaryList->count() - 1, item.main.toString(), kMainRole);
        }
    }
    // After a rebuild the placeholder shows, and apply() reports NoSelection until the user picks
    // a head.
    mainList->setCurrentIndex(-1);
}

void HeadModePanel::refreshSecondaryList()
{
    QComboBox *mainList = m_ui->comboBox_Main_head_ip;
    QComboBox *secondaryList = m_ui->comboBox_Secondary_head_ip;
    secondaryList->clear();
    secondaryList->setPlaceholderText(tr(kPlaceholder));
    // Items are matched by text, so every item with the chosen text is left out. With no choice,
    // currentText() is empty and all items are copied.
    const QString chosen = mainList->currentText();
    for (int i = 0; i < mainList->count(); ++i) {
        if (mainList->itemText(i) == chosen)
            continue;
        secondaryList->addItem(mainList->itemText(i));
        // Only the address role is copied, because pair() reads nothing else from the secondary
        // list.
        secondaryList->setItemData(secondaryList->count() - 1, mainList->itemData(i, kMainRole), kMainRole);
    }
}

void HeadModePanel::showPairView()
{
    view = headmode::View::Pair;
    // refresh() runs after view is set, because headItems() and the Pair-only secondary fill
    // depend on it.
    refresh();
    setButtonActiveStyle(m_ui->pushButton_Pair, true);
    setButtonActiveStyle(m_ui->pushButton_Unpair, false);
    m_ui->label_Secondary_head->show();
    m_ui->comboBox_Secondary_head_ip->show();
    m_ui->pushButton_Apply_head_mode->setText(tr("Pair"));
}

void HeadModePanel::showUnpairView()
{
    view = headmode::View::Unpair;
    refresh();
    setButtonActiveStyle(m_ui->pushButton_Unpair, true);
    setButtonActiveStyle(m_ui->pushButton_Pair, false);
    m_ui->label_Secondary_head->hide();
    m_ui->comboBox_Secondary_head_ip->hide();
    m_ui->pushButton_Apply_head_mode->setText(tr("Unpair"));
}

void HeadModePanel::apply()
{
    if (!context)
        return;
    if (view == headmode::View::Pair)
        pair();
    else
        unpair();
    // The search is requested as soon as the command is started or refused. The outcome arrives
    // later through follow()'s callback.
    emit searchRequested();
}

void HeadModePanel::pair()
{
    QComboBox *mainList = m_ui->comboBox_Main_head_ip;
    QComboBox *secondaryList = m_ui->comboBox_Secondary_head_ip;
    // Rows are looked up by the stored address. A board that has left the list since refresh()
    // gives a negative row, which the check below reports as NoSelection.
    const int mainRow = boards->rowOf(QHostAddress(mainList->currentData(kMainRole).toString()));
    const int secondaryRow = boards->rowOf(QHostAddress(secondaryList->currentData(kMainRole).toString()));
    if (mainList->currentText().isEmpty() || secondaryList->currentText().isEmpty() || mainRow < 0
        || secondaryRow < 0) {
        context->report(Failure::of(FailureCode::NoSelection));
        return;
    }
    // Even with HeadPairing supported, headPairing() may return null; that is reported as
    // Unsupported.
    if (HeadPairingCapability *heads = context->headPairing())
        follow(heads->pairHeads(boards->at(mainRow), boards->at(secondaryRow)));
    else
        context->report(Failure::of(FailureCode::Unsupported));
}

void HeadModePanel::unpair()
{
    QComboBox *mainList = m_ui->comboBox_Main_head_ip;
    const int mainRow = boards->rowOf(QHostAddress(mainList->currentData(kMainRole).toString()));
    // Unpairing needs the partner address stored with the main item, and both boards must still be
    // listed.
    const int partnerRow = boards->rowOf(QHostAddress(mainList->currentData(kPartnerRole).toString()));
    if (mainList->currentText().isEmpty() || mainRow < 0 || partnerRow < 0) {
        context->report(Failure::of(FailureCode::NoSelection));
        return;
    }
    if (HeadPairingCapability *heads = context->headPairing())
        follow(heads->unpairHeads(boards->at(mainRow), boards->at(partnerRow)));
    else
        context->report(Failure::of(FailureCode::Unsupported));
}

void HeadModePanel::follow(Operation *operation)
{
    // The lambda captures the context pointer, not this, and calls only the static tr().
    DeviceContext *devices = context;
    devices->follow(operation, [devices](const Operation &done) {
        if (done.failure().failed())
            devices->report(done.failure());
        else
            devices->showMessage(tr("Settings were applied successfully"), QMessageBox::Information);
    });
}
