// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/devices/device_record.h"

class DeviceFamily;
class HeadPairingCapability;
class UnitSettingsCapability;

// What a family can be asked to do. Front ends ask `supports()` and offer
// only those commands; they never tell the families apart themselves.
enum class Command {
    Restart,
    FactoryReset,
    ApplyAddressing,
    WebPage,
    // The unit-settings capability: settings to read, a login, and a
    // name, serial port and credentials of the unit's own.
    ReadSettings,
    WriteName,
    SerialPort,
    WriteCredentials,
    // The head-pairing capability: a hardware id, and heads paired into
    // receiver/transmitter pairs.
    Hwid,
    HeadPairing,
};

// What a family says about itself and its devices, known without a network
// and without asking a device: its names, how a list shows its devices and
// when two records are one device, how a front end paces its searches, and
// which commands it has. One constant per family, in the family's own
// files; the family object and the family table both point at it, so a
// front end can ask before any family object exists.
struct FamilyTraits
{
    // displayName and columns are English source texts, marked for
    // translation in the "DeviceFamily" context; shownName() and
    // shownColumns() give them in the user's language.
    QString key;         // on the command line: "corvanta"
    QString displayName; // in the product selector: "Corvanta Devices"
    QString shortName;   // a product name, in running text: "Searching for Corvanta devices..."

    // The commands of the interface itself that the family carries out,
    // of Restart, FactoryReset, ApplyAddressing and WebPage.
    QList<Command> commands;
    // A family with a capability has an accessor for it; none without.
    UnitSettingsCapability *(*unitSettings)(DeviceFamily &family) = nullptr;
    HeadPairingCapability *(*headPairing)(DeviceFamily &family) = nullptr;

    // The list's columns, and the text of a device's cell; column 0 is
    // always the device's address.
    QStringList columns;
    QString (*cell)(const DeviceRecord &device, int column) = nullptr;
    // The column that shows a device's name, which a front end shows anew
    // once the device took a new one; -1 for a family without names.
    int nameColumn = -1;
    // Two records are one device when their identities are equal.
    QByteArray (*identity)(const DeviceRecord &device) = nullptr;
    // Devices that pair by serial id: the column that shows each one's
    // partner, and the serial id a device's partner carries. -1 and none
    // for a family whose devices do not pair.
    int pairedColumn = -1;
    QString (*partnerSerial)(const QString &serial) = nullptr;

    // How long after new addressing went out a new search is worth it (the
    // device needs that long to take it); 0 when a front end need not look
    // for the device again.
    int researchAfterDhcpMs = 0;
    int researchAfterStaticMs = 0;
    // A search shares the port of the family's commands, and each command
    // waits for it to end: while one runs, no second one is offered.
    bool searchWaitsForCommands = false;

    bool supports(Command command) const;
    QString shownName() const;
    QStringList shownColumns() const;
    bool sameDevice(const DeviceRecord &a, const DeviceRecord &b) const { return identity(a) == identity(b); }
};
