// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/hex_unit_controller.h"

#include "core/hex/discovery_reply.h"
#include "core/hex/settings_record.h"
#include "core/net/ipv4.h"
#include "gui/change_credentials_dialog.h"
#include "gui/command_text.h"
#include "gui/credentials_dialog.h"
#include "gui/failure_text.h"
#include "gui/form_view.h"
#include "gui/message_box.h"
#include "ui_nivo_darura.h"

// The factory credential fills both fields of factory. Because window is the parent, the
// controller is deleted with the window.
HexUnitController::HexUnitController(Ui::NIVO_Darura &ui, DatagramNetwork &network,
                                     const QString &factoryCredential, QWidget *window)
    : QObject(window)
    , ui(ui)
    , network(network)
    , factory{factoryCredential, factoryCredential}
    , window(window)
{
}

HexUnitController::~HexUnitController()
{
    // Destruction also aborts any client still at work.
    clear();
}

void HexUnitController::clear()
{
    if (!current)
        return;
    HexDeviceClient *client = current;
    // current is cleared before the disconnect and abort, so the old client's finished signal can
    // no longer reach onFinished() or count as the chosen unit.
    current = nullptr;
    client->disconnect(this);
    // Its port is freed at once; the object goes once its signals are done.
    client->abort();
    client->deleteLater();
    // After clearing, the commands are usable again: not busy, not locked.
    setBusy(false);
    setLocked(false);
}

void HexUnitController::setLocked(bool value)
{
    // The signal is emitted only on a real change, so listeners see each lock and unlock exactly
    // once.
    if (locked == value)
        return;
    locked = value;
    emit commandsLocked(locked);
}

QString HexUnitController::name() const
{
    // name() and label() dereference current, so they are called only after requireUnit() or from
    // onFinished().
    return hexproto::decodeNameField(current->nameField()).trimmed();
}

QString HexUnitController::label() const
{
    return commandtext::deviceLabel(name(), current->unit().addressText());
}

void HexUnitController::setBusy(bool value)
{
    if (busy == value)
        return;
    busy = value;
    emit busyChanged(busy);
}

void HexUnitController::select(const DeviceRecord &unit)
{
    clear();
    // fillForm() does not fill the name field, so it is emptied here for the new unit.
    ui.lineEdit_Name->clear();
    current = new HexDeviceClient(network, unit, factory, this);
    connect(current, &HexDeviceClient::finished, this, &HexUnitController::onFinished);
    // The result reaches onFinished() as HexOperation::Read.
    run(&HexDeviceClient::readSettings);
}

bool HexUnitController::requireUnit()
{
    if (current)
        return true;
    messages::showMessage(window, QStringLiteral("Select device"), QMessageBox::Warning);
    return false;
}

void HexUnitController::run(void (HexDeviceClient::*operation)())
{
    // Busy is raised before the operation starts. onFinished() lowers it once the client is idle.
    setBusy(true);
    (current->*operation)();
}

void HexUnitController::restart()
{
    if (requireUnit())
        run(&HexDeviceClient::restart);
}

void HexUnitController::factoryReset()
{
    if (!requireUnit())
        return;
    // The QPointer becomes null once the client is deleted by clear(), and comparing it with
    // current catches another unit chosen meanwhile. The label is taken now, while the unit is
    // still known.
    const QPointer<HexDeviceClient> asked = current;
    const QString askedLabel = label();
    // The box is queued. The lambda runs only when the user chooses Reset.
    messages::confirmReset(window, commandtext::factoryResetQuestion(name(), current->unit().addressText()),
                           [this, asked, askedLabel] {
        // Only the unit the user was asked about.
        if (!asked || asked != current) {
            emit statusMessage(commandtext::factoryResetDropped(askedLabel));
            return;
        }
        run(&HexDeviceClient::factoryReset);
    });
}

void HexUnitController::saveCom()
{
    if (!requireUnit())
        return;
    // The list indices themselves are sent, and fillForm() sets them from the record's indices, so
    // each list's order is the unit's numbering. Note that SerialSettings takes them as baud rate,
    // work mode, then flow control.
    const int baudrate = ui.comboBox_Baudrate->currentIndex();
    const int flowControl = ui.comboBox_Flow_Control->currentIndex();
    const int workMode = ui.comboBox_Work_Mode->currentIndex();
    // Nothing is chosen while the unit's settings are unknown (it did not
    // answer, the login was cancelled), or when it reported a work mode
    // this program does not offer.
    if (baudrate < 0 || flowControl < 0) {
        messages::showMessage(window, QStringLiteral("Select baudrate and flow control"), QMessageBox::Warning);
        return;
    }
    if (workMode < 0) {
        messages::showMessage(window, failureText(Failure::of(FailureCode::NoWorkMode)), QMessageBox::Warning);
        return;
    }
    setBusy(true);
    current->saveSerial(SerialSettings{baudrate, workMode, flowControl});
}

void HexUnitController::applyIp()
{
    if (!requireUnit())
        return;
    const textproto::IpForm form = formview::ipForm(ui);
    hexproto::NetworkSettings settings;
    // Dhcp becomes "00" and Static becomes "80", the flag fillForm() reads as static. Any other
    // mode leaves the flag empty, which fails the check below.
    if (form.mode == textproto::IpMode::Dhcp)
        settings.ipModeFlag = QStringLiteral("00");
    else if (form.mode == textproto::IpMode::Static)
        settings.ipModeFlag = QStringLiteral("80");
    // All three addresses must be canonical IPv4, even when DHCP is chosen.
    const bool valid = !settings.ipModeFlag.isEmpty() && canonicalIpv4(form.address) && canonicalIpv4(form.mask)
        && canonicalIpv4(form.gateway);
    if (!valid) {
        messages::showMessage(window, QStringLiteral("Error in applying IP"), QMessageBox::Warning);
        return;
    }
    settings.address = form.address;
    settings.subnetMask = form.mask;
    settings.gateway = form.gateway;
    // The delay is stored now and used only when onFinished() sees ApplyNetwork succeed: 5500 ms
    // after DHCP, 3000 ms after static.
    researchDelayMs = form.mode == textproto::IpMode::Dhcp ? kResearchAfterDhcpMs : kResearchAfterStaticMs;
    // Only a failed apply or clear() unlocks the commands.
    setLocked(true);
    setBusy(true);
    current->applyNetwork(settings);
}

void HexUnitController::applyName()
{
    if (!requireUnit())
        return;
    const QString name = ui.lineEdit_Name->text();
    // The field is emptied at once, whatever the write's result.
    ui.lineEdit_Name->clear();
    setBusy(true);
    current->writeName(name);
}

void HexUnitController::changeCredentials()
{
    if (!requireUnit())
        return;
    auto *dialog = new Change_credentials_Dialog(*current, window);
    // The dialog frees itself on close and blocks input to every other window while open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void HexUnitController::askForLogin()
{
    // This is reached only from onFinished() after a refused read, so current is set.
    auto *dialog = new Credentials_dialog(*current, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    const QPointer<HexDeviceClient> asked = current;
    // An accepted login fills the form only if the same unit is still chosen.
    connect(dialog, &QDialog::finished, this, [this, asked](int result) {
        // Closed without a login: the form stays empty.
        if (result == QDialog::Accepted && asked && asked == current)
            fillForm();
    });
    dialog->show();
}

void HexUnitController::fillForm()
{
    const QString record = current->settingsHex();
    const hexproto::NetworkSettings network = hexproto::recordNetworkSettings(record);
    // Only "80" shows the static view. Any other flag, including an empty one, shows DHCP.
    if (network.ipModeFlag == QLatin1String("80"))
        formview::showStaticView(ui);
    else
        formview::showDhcpView(ui);
    ui.lineEdit_IPv4_Address->setText(network.address);
    ui.lineEdit_Subnet_Mask->setText(network.subnetMask);
    ui.lineEdit_Default_Gateway->setText(network.gateway);
    ui.comboBox_Baudrate->setCurrentIndex(hexproto::recordBaudrateIndex(record));
    ui.comboBox_Flow_Control->setCurrentIndex(hexproto::recordFlowControlIndex(record));
    const int workMode = hexproto::recordWorkModeDigit(record);
    // A mode the list does not offer is shown as none chosen; Save COM then
    // asks for one.
    ui.comboBox_Work_Mode->setCurrentIndex(workMode < ui.comboBox_Work_Mode->count() ? workMode : -1);
}

void HexUnitController::onFinished(HexOperation operation, const Failure &failure)
{
    // The client may still be busy with more work, so busy drops only once it is idle.
    if (!current->isBusy())
        setBusy(false);
    switch (operation) {
    case HexOperation::Read:
        if (!failure.failed())
            fillForm();
        else if (failure.code == FailureCode::Refused)
            askForLogin();
        else
            reportFailure(window, failure);
        return;
    case HexOperation::ApplyNetwork:
        if (failure.failed()) {
            // These failures get the same plain warning as an invalid form. All others get
            // reportFailure()'s own text.
            const bool unitSide = failure.code == FailureCode::Refused || failure.code == FailureCode::InvalidAddress
                || failure.code == FailureCode::NoIpMode;
            if (unitSide)
                messages::showMessage(window, QStringLiteral("Error in applying IP"), QMessageBox::Warning);
            else
                reportFailure(window, failure);
            setLocked(false);
            return;
        }
        // On success the lock stays on, and the caller is asked to search again after the stored
        // delay.
        emit searchAgainIn(researchDelayMs);
        messages::showMessage(window, QStringLiteral("Settings were applied successfully"),
                              QMessageBox::Information);
        return;
    case HexOperation::TryCredentials:
    case HexOperation::WriteCredentials:
        return; // the dialogs report these
    case HexOperation::Restart:
    case HexOperation::FactoryReset:
    case HexOperation::SaveSerial:
    case HexOperation::WriteName:
        reportCommand(operation, failure);
        return;
    }
}

void HexUnitController::reportCommand(HexOperation operation, const Failure &failure)
{
    QString what;
    switch (operation) {
    case HexOperation::Restart: what = QStringLiteral("Restart"); break;
    case HexOperation::FactoryReset: what = QStringLiteral("Factory reset"); break;
    case HexOperation::SaveSerial: what = QStringLiteral("Serial settings"); break;
    // Of the cases onFinished() passes here, only WriteName reaches the default.
    default: what = QStringLiteral("New name"); break;
    }
    if (failure.failed()) {
        emit statusMessage(commandtext::notSent(what, label(), failureText(failure)));
        reportFailure(window, failure);
        return;
    }
    if (operation == HexOperation::WriteName) {
        // The unit goes by its new name now.
        emit statusMessage(commandtext::sent(QStringLiteral("New name \"%1\"").arg(name()), current->unit().addressText()));
        return;
    }
    emit statusMessage(commandtext::sent(what, label()));
}
