// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/head_mode_panel.h"

#include <QSortFilterProxyModel>

#include "core/devices/device_list_model.h"
#include "gui/failure_text.h"
#include "gui/form_view.h"
#include "gui/message_box.h"
#include "ui_nivo_darura.h"

namespace {
const int kToolTipRole = Qt::ToolTipRole; // role 3: the type, or both names
const int kMainRole = Qt::UserRole;
const int kPartnerRole = Qt::UserRole + 1;
const char *const kPlaceholder = "-Select Device-";
const int kQuietMs = 60;
const int kLatestMs = 500;
}

HeadModePanel::HeadModePanel(Ui::NIVO_Darura &ui, const QSortFilterProxyModel &listed, const DeviceListModel &boards,
                             GroupSender send, QWidget *window)
    : QObject(window)
    , ui(ui)
    , listed(listed)
    , boards(boards)
    , send(std::move(send))
    , window(window)
{
    formview::setButtonActiveStyle(ui.pushButton_Pair, true);
    quiet.setSingleShot(true);
    latest.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, this, &HeadModePanel::refresh);
    connect(&latest, &QTimer::timeout, this, &HeadModePanel::refresh);

    connect(ui.pushButton_Pair, &QPushButton::clicked, this, &HeadModePanel::showPairView);
    connect(ui.pushButton_Unpair, &QPushButton::clicked, this, &HeadModePanel::showUnpairView);
    connect(ui.radioButton_Reciever, &QRadioButton::toggled, this, &HeadModePanel::refresh);
    connect(ui.comboBox_Main_head_ip, &QComboBox::currentIndexChanged, this, &HeadModePanel::refreshSecondaryList);
    connect(ui.pushButton_Apply_head_mode, &QPushButton::clicked, this, &HeadModePanel::apply);

    connect(&boards, &QAbstractItemModel::rowsInserted, this, &HeadModePanel::refreshSoon);
    connect(&boards, &QAbstractItemModel::dataChanged, this, &HeadModePanel::refreshSoon);
    connect(&boards, &QAbstractItemModel::modelReset, this, &HeadModePanel::refreshSoon);
}

void HeadModePanel::refreshSoon()
{
    if (!latest.isActive())
        latest.start(kLatestMs);
    quiet.start(kQuietMs);
}

QList<headmode::Board> HeadModePanel::boardsAsListed() const
{
    QList<headmode::Board> result;
    if (boards.family() != Family::Vortelan)
        return result;
    for (int row = 0; row < listed.rowCount(); ++row) {
        const int source = listed.mapToSource(listed.index(row, 0)).row();
        result.append(headmode::Board{boards.at(source), boards.pairedAddress(source)});
    }
    return result;
}

void HeadModePanel::refresh()
{
    quiet.stop();
    latest.stop();
    QComboBox *mainList = ui.comboBox_Main_head_ip;
    QComboBox *secondaryList = ui.comboBox_Secondary_head_ip;
    const QSignalBlocker blockMain(mainList);
    mainList->clear();
    secondaryList->clear();
    type = ui.radioButton_Reciever->isChecked() ? QStringLiteral("RX") : QStringLiteral("TX");
    mainList->setPlaceholderText(QString::fromLatin1(kPlaceholder));
    secondaryList->setPlaceholderText(QString::fromLatin1(kPlaceholder));

    const QList<headmode::HeadItem> items = headmode::headItems(boardsAsListed(), view, type);
    for (const headmode::HeadItem &item : items) {
        mainList->addItem(item.text);
        const int at = mainList->count() - 1;
        mainList->setItemData(at, item.toolTip, kToolTipRole);
        mainList->setItemData(at, item.main.toString(), kMainRole);
        mainList->setItemData(at, item.partner.toString(), kPartnerRole);
        if (view == headmode::View::Pair) {
            secondaryList->addItem(item.text);
            secondaryList->setItemData(secondaryList->count() - 1, item.toolTip, kToolTipRole);
            secondaryList->setItemData(secondaryList->count() - 1, item.main.toString(), kMainRole);
        }
    }
    mainList->setCurrentIndex(-1);
}

void HeadModePanel::refreshSecondaryList()
{
    QComboBox *mainList = ui.comboBox_Main_head_ip;
    QComboBox *secondaryList = ui.comboBox_Secondary_head_ip;
    secondaryList->clear();
    secondaryList->setPlaceholderText(QString::fromLatin1(kPlaceholder));
    const QString chosen = mainList->currentText();
    for (int i = 0; i < mainList->count(); ++i) {
        if (mainList->itemText(i) == chosen)
            continue;
        secondaryList->addItem(mainList->itemText(i));
        secondaryList->setItemData(secondaryList->count() - 1, mainList->itemData(i, kMainRole), kMainRole);
    }
}

void HeadModePanel::showPairView()
{
    view = headmode::View::Pair;
    refresh();
    formview::setButtonActiveStyle(ui.pushButton_Pair, true);
    formview::setButtonActiveStyle(ui.pushButton_Unpair, false);
    ui.label_Secondary_head->show();
    ui.comboBox_Secondary_head_ip->show();
    ui.pushButton_Apply_head_mode->setText(QStringLiteral("Pair"));
}

void HeadModePanel::showUnpairView()
{
    view = headmode::View::Unpair;
    refresh();
    formview::setButtonActiveStyle(ui.pushButton_Unpair, true);
    formview::setButtonActiveStyle(ui.pushButton_Pair, false);
    ui.label_Secondary_head->hide();
    ui.comboBox_Secondary_head_ip->hide();
    ui.pushButton_Apply_head_mode->setText(QStringLiteral("Unpair"));
}

void HeadModePanel::apply()
{
    if (view == headmode::View::Pair)
        pair();
    else
        unpair();
    emit searchRequested();
}

void HeadModePanel::pair()
{
    QComboBox *mainList = ui.comboBox_Main_head_ip;
    QComboBox *secondaryList = ui.comboBox_Secondary_head_ip;
    const int mainRow = boards.rowOf(QHostAddress(mainList->currentData(kMainRole).toString()));
    const int secondaryRow = boards.rowOf(QHostAddress(secondaryList->currentData(kMainRole).toString()));
    if (mainList->currentText().isEmpty() || secondaryList->currentText().isEmpty() || mainRow < 0
        || secondaryRow < 0) {
        messages::showMessage(window, QStringLiteral("Select device"), QMessageBox::Warning);
        return;
    }
    sendAll(headmode::pairingRequests(boards.at(mainRow), boards.at(secondaryRow), typeLetter()));
}

void HeadModePanel::unpair()
{
    QComboBox *mainList = ui.comboBox_Main_head_ip;
    const int mainRow = boards.rowOf(QHostAddress(mainList->currentData(kMainRole).toString()));
    const int partnerRow = boards.rowOf(QHostAddress(mainList->currentData(kPartnerRole).toString()));
    if (mainList->currentText().isEmpty() || mainRow < 0 || partnerRow < 0) {
        messages::showMessage(window, QStringLiteral("Select device"), QMessageBox::Warning);
        return;
    }
    sendAll(headmode::unpairingRequests(boards.at(mainRow), boards.at(partnerRow), typeLetter()));
}

QChar HeadModePanel::typeLetter() const
{
    return type.isEmpty() ? QChar() : type.at(0);
}

void HeadModePanel::sendAll(const headmode::HeadRequests &requests)
{
    if (requests.failure.failed()) {
        reportFailure(window, requests.failure);
        return;
    }
    for (const QByteArray &request : requests.requests) {
        const Failure failure = send(request);
        if (failure.failed()) {
            reportFailure(window, failure);
            return;
        }
    }
    messages::showMessage(window, QStringLiteral("Settings were applied successfully"), QMessageBox::Information);
}
