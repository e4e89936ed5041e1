#include "gui/hex_unit_controller.h"

#include "core/hex/settings_record.h"
#include "core/net/ipv4.h"
#include "gui/change_credentials_dialog.h"
#include "gui/credentials_dialog.h"
#include "gui/failure_text.h"
#include "gui/form_view.h"
#include "gui/message_box.h"
#include "ui_nivo_darura.h"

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
    clear();
}

void HexUnitController::clear()
{
    if (!current)
        return;
    HexDeviceClient *client = current;
    current = nullptr;
    client->disconnect(this);
    // Its port is freed at once; the object goes once its signals are done.
    client->abort();
    client->deleteLater();
    setBusy(false);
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
    ui.lineEdit_Name->clear();
    current = new HexDeviceClient(network, unit, factory, this);
    connect(current, &HexDeviceClient::finished, this, &HexUnitController::onFinished);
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
    if (requireUnit())
        run(&HexDeviceClient::factoryReset);
}

void HexUnitController::saveCom()
{
    if (!requireUnit())
        return;
    const int workMode = ui.comboBox_Work_Mode->currentIndex();
    if (workMode < 0) {
        // The unit reported a work mode this program does not offer.
        messages::showMessage(window, failureText(Failure::of(FailureCode::NoWorkMode)), QMessageBox::Warning);
        return;
    }
    setBusy(true);
    current->saveSerial(SerialSettings{ui.comboBox_Baudrate->currentIndex(), workMode,
                                       ui.comboBox_Flow_Control->currentIndex()});
}

void HexUnitController::applyIp()
{
    if (!requireUnit())
        return;
    formview::setControlsEnabled(ui, false);
    const textproto::IpForm form = formview::ipForm(ui);
    hexproto::NetworkSettings settings;
    if (form.mode == textproto::IpMode::Dhcp)
        settings.ipModeFlag = QStringLiteral("00");
    else if (form.mode == textproto::IpMode::Static)
        settings.ipModeFlag = QStringLiteral("80");
    const bool valid = !settings.ipModeFlag.isEmpty() && canonicalIpv4(form.address) && canonicalIpv4(form.mask)
        && canonicalIpv4(form.gateway);
    if (!valid) {
        messages::showMessage(window, QStringLiteral("Error in applying IP"), QMessageBox::Warning);
        formview::setControlsEnabled(ui, true);
        return;
    }
    settings.address = form.address;
    settings.subnetMask = form.mask;
    settings.gateway = form.gateway;
    researchDelayMs = form.mode == textproto::IpMode::Dhcp ? kResearchAfterDhcpMs : kResearchAfterStaticMs;
    setBusy(true);
    current->applyNetwork(settings);
}

void HexUnitController::applyName()
{
    if (!requireUnit())
        return;
    const QString name = ui.lineEdit_Name->text();
    ui.lineEdit_Name->clear();
    setBusy(true);
    current->writeName(name);
}

void HexUnitController::changeCredentials()
{
    if (!requireUnit())
        return;
    auto *dialog = new Change_credentials_Dialog(*current, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

void HexUnitController::askForLogin()
{
    auto *dialog = new Credentials_dialog(*current, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    const QPointer<HexDeviceClient> asked = current;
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
            const bool unitSide = failure.code == FailureCode::Refused || failure.code == FailureCode::InvalidAddress
                || failure.code == FailureCode::NoIpMode;
            if (unitSide)
                messages::showMessage(window, QStringLiteral("Error in applying IP"), QMessageBox::Warning);
            else
                reportFailure(window, failure);
            formview::setControlsEnabled(ui, true);
            return;
        }
        emit searchAgainIn(researchDelayMs);
        messages::showMessage(window, QStringLiteral("Settings were applied successfully"),
                              QMessageBox::Information);
        return;
    case HexOperation::TryCredentials:
    case HexOperation::WriteCredentials:
        return; // the dialogs report these
    default:
        // Restart, factory reset, Save COM and a new name report nothing
        // when they went out.
        reportFailure(window, failure);
        return;
    }
}
