// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "echo_family.h"

namespace {
// One fixed device that every search reports; its label becomes the record's hostname.
struct EchoDevice
{
    const char *address;
    const char *label;
};
const EchoDevice kDevices[] = {{"10.77.0.61", "echo-a"}, {"10.77.0.62", "echo-b"}};

// Column 0 is the address and column 1 the label, matching the two column titles in kTraits. Any
// other column is blank.
QString echoCell(const DeviceRecord &device, int column)
{
    switch (column) {
    case 0: return device.addressText();
    case 1: return device.hostname;
    default: return QString();
    }
}

QByteArray echoIdentity(const DeviceRecord &device)
{
    return device.address.toString().toLatin1() + '/' + device.hostname.toUtf8();
}

// The credential store is ignored because this family needs no credentials.
std::unique_ptr<DeviceFamily> makeEcho(DatagramNetwork &network, CredentialStore &, QObject *parent)
{
    return std::make_unique<EchoFamily>(network, parent);
}
}

// An immediately invoked lambda lets the static const traits be filled field by field.
const FamilyTraits EchoFamily::kTraits = [] {
    FamilyTraits traits;
    traits.key = QStringLiteral("echo");
    traits.displayName = QStringLiteral("ECHO Devices");
    traits.shortName = QStringLiteral("ECHO");
    traits.commands = {Command::Restart, Command::ApplyAddressing};
    traits.columns = {QStringLiteral("Device IP"), QStringLiteral("Label")};
    traits.cell = &echoCell;
    traits.identity = &echoIdentity;
    traits.researchAfterDhcpMs = 400;
    traits.researchAfterStaticMs = 200;
    return traits;
}();

const FamilyRow EchoFamily::kRow{&EchoFamily::kTraits, &makeEcho};

EchoFamily::EchoFamily(DatagramNetwork &net, QObject *parent)
    : DeviceFamily(kTraits, parent)
    , network(net)
{
    window.setSingleShot(true);
    window.setInterval(300);
    // When the single-shot window ends, the search finishes and reports how many devices were
    // listed during it.
    connect(&window, &QTimer::timeout, this, [this] {
        SearchSummary summary;
        summary.devices = listed;
        emit searchFinished(summary);
    });
}

EchoFamily::~EchoFamily() = default;

void EchoFamily::search()
{
    // The count restarts with each search, so the summary covers only the current one.
    listed = 0;
    window.start();
    // Devices are listed on a later event-loop turn, not inside search, so callers can connect
    // first. A cancelSearch before that turn stops the window, and then nothing is listed.
    QTimer::singleShot(0, this, [this] {
        if (!window.isActive())
            return;
        for (const EchoDevice &echo : kDevices) {
            DeviceRecord device;
            device.address = QHostAddress(QString::fromLatin1(echo.address));
            device.hostname = QString::fromLatin1(echo.label);
            ++listed;
            emit deviceFound(device);
        }
    });
}

void EchoFamily::cancelSearch()
{
    window.stop();
}

Operation *EchoFamily::restart(const DeviceRecord &device)
{
    return send("restart " + device.hostname.toUtf8(), device);
}

Operation *EchoFamily::applyAddressing(const DeviceRecord &device, const Addressing &addressing)
{
    if (addressing.mode == Addressing::Mode::Dhcp)
        return send("dhcp", device);
    return send(QStringLiteral("ip %1 %2 %3").arg(addressing.address, addressing.mask, addressing.gateway).toUtf8(),
                device);
}

Operation *EchoFamily::send(const QByteArray &text, const DeviceRecord &device)
{
    // The socket is created and bound on the first send, then reused. If the bind fails, the
    // socket is discarded, so the next send tries again.
    if (!socket) {
        socket = network.createTransport();
        if (!socket->bind(QHostAddress::AnyIPv4, kOwnPort)) {
            socket.reset();
            return endedWith(Failure::of(FailureCode::BindFailed));
        }
    }
    const bool sent = socket->send(text, device.address, kDevicePort);
    // Each send returns an operation that has already ended with the send result; no reply is
    // awaited.
    return endedWith(sent ? Failure{} : Failure::of(FailureCode::SendFailed));
}
