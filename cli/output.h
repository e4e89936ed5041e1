// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include "cli/cli_options.h"
#include "cli/message.h"
#include "core/devices/device_record.h"
#include "core/devices/failure.h"
#include "core/hex/settings_record.h"

// What the program prints on stdout, as text in each format: a table for
// people, JSON Lines (one object per line) and CSV for scripts. Every
// function here is pure; the caller writes the text as soon as it has it,
// so that a listing streams.
namespace output {

// One record: named values in the order they are printed.
struct Field
{
    QString key;
    QJsonValue value;
};
using Fields = QList<Field>;

// A setting as it was and as it is to be: "name: DRIFTED → BENCH-07".
struct Change
{
    QString key;
    QJsonValue from;
    QJsonValue to;
};
using Changes = QList<Change>;

// discover: family, address, mac, name, hostname, type, serial_id, mask,
// gateway, local_address; what the device did not report is left out.
Fields deviceFields(const QString &familyKey, const DeviceRecord &device);
// A board of a family whose boards pair: its role as its serial id's role
// digit says ("main", "secondary", or "none" for a board that pairs with
// none) and paired_with, its partner's address, when the search listed
// one (empty `pairedWith`: left out). Neither for a board without a
// serial id.
void addBoardFields(Fields &fields, const DeviceRecord &board, const QString &pairedWith);
// show: address, mac, name, dhcp, ip, mask, gateway, baud, flow, work_mode.
Fields settingsFields(const DeviceRecord &unit, const hexproto::UnitSettings &settings);

// How one unit fared: unit, result ("done", "failed", or "planned" for a
// dry run), error and error_code (when failed), and for a dry run what
// would be written.
struct UnitResult
{
    QString unit; // as the user named it
    bool ok = true;
    Message error;        // the table's words; JSON and CSV carry its English
    QString errorCode;    // error_code, for JSON: one of errorcode's words
    bool planned = false; // a dry run: nothing was written
    Fields writes;        // what a dry run would write
};
Fields resultFields(const UnitResult &result);

// apply: how one row fared, with the unit found for it and each setting
// changed (or, for a dry run, to be changed): unit, mac, address, result
// ("done", "planned", "unchanged" or "failed"), error, changes
// ({"name":{"from":"DRIFTED","to":"BENCH-07"}}). What is not known (the
// address of a unit not found) is left out.
struct AppliedResult
{
    UnitResult result;
    QString mac;
    QString address;
    bool unchanged = false;
    Changes changes;
};
Fields appliedFields(const AppliedResult &applied);
QString appliedHeader(OutputFormat format, int unitWidth);
QString appliedLine(OutputFormat format, const AppliedResult &applied, int unitWidth);
// A record of its own kind for scripts: a CSV line of `keys` (the header
// when `fields` is empty) or a JSON line; nothing for a table.
QString recordLine(OutputFormat format, const Fields &fields, const QStringList &keys);
// "name: DRIFTED → BENCH-07, baud: 9600 → 115200": in the user's language
// for the table (yes and no), in English for CSV.
QString changesText(const Changes &changes, bool forPeople);

// discover
QString deviceHeader(OutputFormat format);
QString deviceLine(OutputFormat format, const Fields &device);
// show of one unit: the settings one to a line, or a CSV document
QString settingsText(OutputFormat format, const Fields &settings);
// show of several: one table, one CSV document, or JSON Lines
QString settingsHeader(OutputFormat format);
QString settingsLine(OutputFormat format, const Fields &settings);
// restart, factory-reset, set, credentials, pair, unpair, apply. The table
// lines up the units to `unitWidth` characters.
QString resultHeader(OutputFormat format, bool dryRun, int unitWidth);
QString resultLine(OutputFormat format, bool dryRun, const UnitResult &result, int unitWidth);

// Text a device sent, safe to print on a terminal: control characters (an
// escape sequence in a name), bidirectional and invisible format characters
// become U+FFFD (safetext::printable).
QString printable(const QString &text);

// A device as a note names it: its host name and address, or its address.
QString named(const DeviceRecord &device);

} // namespace output
