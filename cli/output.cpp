// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/output.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli/unit_address.h"
#include "cli/unit_changes.h"
#include "core/hex/discovery_reply.h"
#include "core/text/serial_ids.h"
#include "frontend/csv_writer.h"
#include "frontend/display_width.h"
#include "frontend/safe_text.h"

namespace output {
namespace {
// A table column. Its title is translated when drawn, and its width is a minimum in display cells.
struct Column
{
    const char *title; // marked in "CliOutput"
    int width;         // 0 for the last column
};

// The order of the device CSV columns. A key a device lacks gives an empty cell.
const QStringList kDeviceKeys{
    QStringLiteral("family"),        QStringLiteral("address"),  QStringLiteral("mac"),
    QStringLiteral("name"),          QStringLiteral("hostname"), QStringLiteral("type"),
    QStringLiteral("serial_id"),     QStringLiteral("mask"),     QStringLiteral("gateway"),
    QStringLiteral("local_address"), QStringLiteral("role"),     QStringLiteral("paired_with")};
// The settings CSV columns, in the order settingsFields builds them.
const QStringList kSettingsKeys{QStringLiteral("address"),  QStringLiteral("mac"),  QStringLiteral("name"),
                                QStringLiteral("dhcp"),     QStringLiteral("ip"),   QStringLiteral("mask"),
                                QStringLiteral("gateway"),  QStringLiteral("baud"), QStringLiteral("flow"),
                                QStringLiteral("work_mode")};
// The result CSV columns. In a dry run, kWriteKeys are appended after them.
const QStringList kResultKeys{QStringLiteral("unit"), QStringLiteral("result"), QStringLiteral("error")};
// The apply CSV columns. The "changes" cell holds the English changesText rather than an object.
const QStringList kAppliedKeys{QStringLiteral("unit"),   QStringLiteral("mac"),   QStringLiteral("address"),
                               QStringLiteral("result"), QStringLiteral("error"), QStringLiteral("changes")};
const QStringList kWriteKeys{QStringLiteral("dhcp"),    QStringLiteral("ip"),       QStringLiteral("mask"),
                             QStringLiteral("gateway"), QStringLiteral("name"),     QStringLiteral("baud"),
                             QStringLiteral("flow"),    QStringLiteral("work_mode")};

// Linear search in which the first match wins. Undefined marks a key the record lacks, and callers
// turn it into an empty cell.
QJsonValue valueOf(const Fields &fields, const QString &key)
{
    for (const Field &field : fields) {
        if (field.key == key)
            return field.value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// An empty text adds no field, so JSON omits the key and CSV leaves the cell empty.
void addText(Fields &fields, const char *key, const QString &text)
{
    if (!text.isEmpty())
        fields.append({QString::fromLatin1(key), text});
}

// A text marked in "CliOutput", in the user's language.
QString localText(const char *source)
{
    return QCoreApplication::translate("CliOutput", source);
}

// A value as a table or CSV cell: for people yes or no, in their language
// when `local`.
QString cellText(const QJsonValue &value, bool forPeople, bool local = true)
{
    // Booleans read "true" or "false" for machines. For people they read yes or no, translated
    // only when `local` is set.
    if (value.isBool()) {
        if (!forPeople)
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        const char *word
            = value.toBool() ? QT_TRANSLATE_NOOP("CliOutput", "yes") : QT_TRANSLATE_NOOP("CliOutput", "no");
        return local ? localText(word) : QString::fromLatin1(word);
    }
    // Numbers go through toInteger, so 115200 reads "115200", with no decimal point or exponent.
    if (value.isDouble())
        return QString::number(value.toInteger());
    // Any other value is shown as text, passed through printable for display.
    return printable(value.toString());
}

// A value as a CSV cell: what a device sent as it is, for the writer to
// guard and to show hidden characters in.
QString csvText(const QJsonValue &value)
{
    // Booleans and numbers take their machine words; text stays raw, and csvtext::line guards it.
    if (value.isBool() || value.isDouble())
        return cellText(value, false);
    return value.toString();
}

QString jsonText(const QJsonValue &value)
{
    // A document holds only arrays and objects: write the value inside one.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // The compact form of a one-element array is "[" + value + "]". Dropping the first and last
    // bytes leaves the value's own JSON: the array ["a"] yields "a" in quotes.
    QString text = QString::fromUtf8(array.mid(1, array.size() - 2));
    // JSON takes these inside a string as they are, but line-based tools
    // end a line at them and would split the record: write them escaped.
    text.replace(QChar(0x0085), QLatin1String("\\u0085"));
    text.replace(QChar(0x2028), QLatin1String("\\u2028"));
    text.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return text;
}

// Members are written in field order, so a line's key order is the order in which the fields were
// appended. Each object takes one line.
QString jsonLine(const Fields &fields)
{
    QStringList members;
    for (const Field &field : fields)
        members << jsonText(field.key) + QLatin1Char(':') + jsonText(field.value);
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}\n");
}

QString csvLine(const QStringList &cells)
{
    return csvtext::line(cells, QStringLiteral("\n"));
}

// Cells follow `keys`, not field order. Fields whose key is not in `keys`, such as error_code, do
// not appear.
QString csvRow(const Fields &fields, const QStringList &keys)
{
    QStringList cells;
    for (const QString &key : keys) {
        const QJsonValue value = valueOf(fields, key);
        cells << (value.isUndefined() ? QString() : csvText(value));
    }
    return csvLine(cells);
}

QString tableRow(const QList<Column> &columns, const QStringList &cells)
{
    QString line;
    for (int i = 0; i < columns.size(); ++i) {
        const QString cell = cells.value(i);
        // A column is as wide as its title, in whichever language.
        const int width = qMax(columns.at(i).width, displaywidth::of(localText(columns.at(i).title)));
        if (columns.at(i).width > 0 && i + 1 < columns.size())
            line += displaywidth::padded(cell, width) + QStringLiteral("  ");
        else
            line += cell;
    }
    // Empty cells at the end leave no trailing blanks.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line + QLatin1Char('\n');
}

// Each width is a minimum in display cells. PAIRED WITH is last and unpadded.
QList<Column> deviceColumns()
{
    return {{QT_TRANSLATE_NOOP("CliOutput", "FAMILY"), 8}, {QT_TRANSLATE_NOOP("CliOutput", "ADDRESS"), 15},
            {QT_TRANSLATE_NOOP("CliOutput", "MAC"), 17},   {QT_TRANSLATE_NOOP("CliOutput", "NAME"), 16},
            {QT_TRANSLATE_NOOP("CliOutput", "TYPE"), 4},   {QT_TRANSLATE_NOOP("CliOutput", "SERIAL ID"), 10},
            {QT_TRANSLATE_NOOP("CliOutput", "ROLE"), 9},   {QT_TRANSLATE_NOOP("CliOutput", "PAIRED WITH"), 0}};
}

// The unit column is as wide as the caller's measured width, but never narrower than four.
QList<Column> resultColumns(int unitWidth)
{
    return {{QT_TRANSLATE_NOOP("CliOutput", "UNIT"), qMax(unitWidth, 4)},
            {QT_TRANSLATE_NOOP("CliOutput", "RESULT"), 7},
            {QT_TRANSLATE_NOOP("CliOutput", "DETAILS"), 0}};
}

QList<Column> settingsColumns()
{
    return {{QT_TRANSLATE_NOOP("CliOutput", "ADDRESS"), 15}, {QT_TRANSLATE_NOOP("CliOutput", "MAC"), 17},
            {QT_TRANSLATE_NOOP("CliOutput", "NAME"), 16},    {QT_TRANSLATE_NOOP("CliOutput", "DHCP"), 4},
            {QT_TRANSLATE_NOOP("CliOutput", "IP"), 15},      {QT_TRANSLATE_NOOP("CliOutput", "MASK"), 15},
            {QT_TRANSLATE_NOOP("CliOutput", "GATEWAY"), 15}, {QT_TRANSLATE_NOOP("CliOutput", "BAUD"), 6},
            {QT_TRANSLATE_NOOP("CliOutput", "FLOW"), 8},     {QT_TRANSLATE_NOOP("CliOutput", "WORK MODE"), 0}};
}

// "2 (UDP Server)"
QString workModeText(const QJsonValue &digit)
{
    // The digit is followed by its mode's name in parentheses, or by a note when the code matches
    // no mode the program knows.
    const std::optional<WorkMode> mode = serialport::workModeOfCode(digit.toInt());
    return cellText(digit, true)
        + (mode ? QStringLiteral(" (%1)").arg(serialport::name(*mode))
                : localText(QT_TRANSLATE_NOOP("CliOutput", " (not one the program writes)")));
}

QStringList titles(const QList<Column> &columns)
{
    QStringList cells;
    for (const Column &column : columns)
        cells << localText(column.title);
    return cells;
}

// A setting's name as show's table of one unit labels it.
QString settingLabel(const QString &key)
{
    // Labels are matched against the English keys. A key outside the list is shown as it is,
    // untranslated.
    static const char *const kLabels[] = {
        QT_TRANSLATE_NOOP("CliOutput", "address"), QT_TRANSLATE_NOOP("CliOutput", "mac"),
        QT_TRANSLATE_NOOP("CliOutput", "name"),    QT_TRANSLATE_NOOP("CliOutput", "dhcp"),
        QT_TRANSLATE_NOOP("CliOutput", "ip"),      QT_TRANSLATE_NOOP("CliOutput", "mask"),
        QT_TRANSLATE_NOOP("CliOutput", "gateway"), QT_TRANSLATE_NOOP("CliOutput", "baud"),
        QT_TRANSLATE_NOOP("CliOutput", "flow"),    QT_TRANSLATE_NOOP("CliOutput", "work_mode"),
    };
    for (const char *label : kLabels) {
        if (key == QLatin1String(label))
            return localText(label);
    }
    return key;
}

// A field's value as a table cell, or an empty text when the record lacks the key.
QString text(const Fields &fields, const QString &key)
{
    const QJsonValue value = valueOf(fields, key);
    return value.isUndefined() ? QString() : cellText(value, true);
}

// A word the data carries (a result, a board's role) in the table, in the
// user's language.
QString wordText(const Fields &fields, const QString &key)
{
    // Only these English words are translated. Any other value falls back to text, which gives an
    // empty cell when the key is absent.
    static const char *const kWords[] = {
        QT_TRANSLATE_NOOP("CliOutput", "done"),    QT_TRANSLATE_NOOP("CliOutput", "failed"),
        QT_TRANSLATE_NOOP("CliOutput", "planned"), QT_TRANSLATE_NOOP("CliOutput", "unchanged"),
        QT_TRANSLATE_NOOP("CliOutput", "main"),    QT_TRANSLATE_NOOP("CliOutput", "secondary"),
        QT_TRANSLATE_NOOP("CliOutput", "none"),
    };
    const QString english = valueOf(fields, key).toString();
    for (const char *word : kWords) {
        if (english == QLatin1String(word))
            return localText(word);
    }
    return text(fields, key);
}
}

QString printable(const QString &text)
{
    return safetext::printable(text);
}

// Family and address always come first. Every other field is added only when the device reported
// it, so JSON lines from different families can carry different keys.
Fields deviceFields(const QString &familyKey, const DeviceRecord &device)
{
    Fields fields{{QStringLiteral("family"), familyKey}, {QStringLiteral("address"), device.addressText()}};
    if (!device.mac.isEmpty())
        fields.append({QStringLiteral("mac"), macText(device.mac)});
    if (!device.nameField.isEmpty())
        fields.append({QStringLiteral("name"), hexproto::decodeNameField(device.nameField)});
    addText(fields, "hostname", device.hostname);
    addText(fields, "type", device.type);
    addText(fields, "serial_id", device.serialId);
    addText(fields, "mask", device.netmask);
    addText(fields, "gateway", device.gateway);
    if (!device.localAddress.isNull())
        fields.append({QStringLiteral("local_address"), device.localAddress.toString()});
    return fields;
}

void addBoardFields(Fields &fields, const DeviceRecord &board, const QString &pairedWith)
{
    // A board that reported no serial id said nothing of its role.
    if (board.serialId.isEmpty())
        return;
    // A serial id with no head role still gets role "none". A board with no serial id gets no role
    // field at all.
    const char *role = "none";
    switch (textproto::headRole(board.serialId)) {
    case textproto::HeadRole::Main: role = "main"; break;
    case textproto::HeadRole::Secondary: role = "secondary"; break;
    case textproto::HeadRole::None: break;
    }
    fields.append({QStringLiteral("role"), QString::fromLatin1(role)});
    // paired_with is added only when a partner address is known.
    addText(fields, "paired_with", pairedWith);
}

Fields settingsFields(const DeviceRecord &unit, const hexproto::UnitSettings &settings)
{
    // The unit's identity is what its discovery reply said: the settings
    // record has no field the protocol defines for its MAC or name.
    return {
        {QStringLiteral("address"), unit.addressText()},
        {QStringLiteral("mac"), macText(unit.mac)},
        {QStringLiteral("name"), hexproto::decodeNameField(unit.nameField)},
        {QStringLiteral("dhcp"), settings.network.ipModeFlag == QLatin1String("00")},
        {QStringLiteral("ip"), settings.network.address},
        {QStringLiteral("mask"), settings.network.subnetMask},
        {QStringLiteral("gateway"), settings.network.gateway},
        {QStringLiteral("baud"), serialport::bitsPerSecond(settings.baudRate)},
        {QStringLiteral("flow"), unitvalues::flowControlName(settings.flowControl)},
        {QStringLiteral("work_mode"), settings.workModeDigit},
    };
}

// A failure carries the English error, so machine output does not change with the language.
// error_code is added only when it is set. The planned writes follow the other fields.
Fields resultFields(const UnitResult &result)
{
    // "failed" takes precedence over "planned", so a failed dry run reads failed.
    Fields fields{{QStringLiteral("unit"), result.unit},
                  {QStringLiteral("result"),
                   !result.ok           ? QStringLiteral("failed")
                       : result.planned ? QStringLiteral("planned")
                                        : QStringLiteral("done")}};
    if (!result.ok) {
        fields.append({QStringLiteral("error"), result.error.english});
        if (!result.errorCode.isEmpty())
            fields.append({QStringLiteral("error_code"), result.errorCode});
    }
    fields += result.writes;
    return fields;
}

Fields appliedFields(const AppliedResult &applied)
{
    // mac and address, when known, are inserted right after unit and ahead of result, which gives
    // the order of kAppliedKeys.
    Fields fields = resultFields(applied.result);
    Fields identity;
    if (!applied.mac.isEmpty())
        identity.append({QStringLiteral("mac"), applied.mac});
    if (!applied.address.isEmpty())
        identity.append({QStringLiteral("address"), applied.address});
    for (int i = 0; i < identity.size(); ++i)
        fields.insert(1 + i, identity.at(i));
    for (Field &field : fields) {
        // A successful apply with nothing to change reads "unchanged" in place of "done" or
        // "planned".
        if (field.key == QLatin1String("result") && applied.result.ok && applied.unchanged)
            field.value = QStringLiteral("unchanged");
    }
    // changes is added only on success, as an object mapping each key to {from, to}. A success
    // with no changes gives an empty object.
    if (applied.result.ok) {
        QJsonObject changes;
        for (const Change &change : applied.changes)
            changes.insert(change.key,
                           QJsonObject{{QStringLiteral("from"), change.from}, {QStringLiteral("to"), change.to}});
        fields.append({QStringLiteral("changes"), changes});
    }
    return fields;
}

// Empty fields stand for a header: CSV writes the keys as its heading row, and JSON writes
// nothing. Table yields an empty text in every case.
QString recordLine(OutputFormat format, const Fields &fields, const QStringList &keys)
{
    switch (format) {
    case OutputFormat::Csv: return fields.isEmpty() ? csvLine(keys) : csvRow(fields, keys);
    case OutputFormat::Json: return fields.isEmpty() ? QString() : jsonLine(fields);
    case OutputFormat::Table: break;
    }
    return QString();
}

// Each change reads "key: from → to", and the changes are joined with commas. Booleans read yes or
// no either way, translated only when forPeople is set.
QString changesText(const Changes &changes, bool forPeople)
{
    QStringList texts;
    for (const Change &change : changes)
        texts << QStringLiteral("%1: %2 \u2192 %3")
                     .arg(change.key, cellText(change.from, true, forPeople), cellText(change.to, true, forPeople));
    return texts.join(QStringLiteral(", "));
}

QString appliedHeader(OutputFormat format, int unitWidth)
{
    switch (format) {
    // Table and CSV each get a header line; JSON gets none, since each of its lines stands alone.
    case OutputFormat::Table: return tableRow(resultColumns(unitWidth), titles(resultColumns(unitWidth)));
    case OutputFormat::Csv: return csvLine(kAppliedKeys);
    case OutputFormat::Json: break;
    }
    return QString();
}

QString appliedLine(OutputFormat format, const AppliedResult &applied, int unitWidth)
{
    const Fields fields = appliedFields(applied);
    // For success the details are the changes, for failure the local error; only the table uses
    // them.
    const QString details
        = applied.result.ok ? changesText(applied.changes, true) : printable(applied.result.error.local);
    switch (format) {
    case OutputFormat::Table:
        return tableRow(resultColumns(unitWidth),
                        {printable(applied.result.unit), wordText(fields, QStringLiteral("result")), details});
    case OutputFormat::Csv: {
        // CSV replaces the changes object with its English text, because a cell cannot hold an
        // object.
        Fields cells = fields;
        for (Field &field : cells) {
            if (field.key == QLatin1String("changes"))
                field.value = changesText(applied.changes, false);
        }
        return csvRow(cells, kAppliedKeys);
    }
    case OutputFormat::Json: return jsonLine(fields);
    }
    return QString();
}

QString deviceHeader(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Table: return tableRow(deviceColumns(), titles(deviceColumns()));
    case OutputFormat::Csv: return csvLine(kDeviceKeys);
    case OutputFormat::Json: break;
    }
    return QString();
}

QString deviceLine(OutputFormat format, const Fields &device)
{
    switch (format) {
    case OutputFormat::Table: {
        // Boards have a host name where units have a name.
        const QString name = valueOf(device, QStringLiteral("name")).isUndefined()
            ? text(device, QStringLiteral("hostname"))
            : text(device, QStringLiteral("name"));
        // The table has one name column, filled from name or else hostname. Role goes through
        // wordText so "main" and "secondary" are translated.
        return tableRow(deviceColumns(),
                        {text(device, QStringLiteral("family")), text(device, QStringLiteral("address")),
                         text(device, QStringLiteral("mac")), name, text(device, QStringLiteral("type")),
                         text(device, QStringLiteral("serial_id")), wordText(device, QStringLiteral("role")),
                         text(device, QStringLiteral("paired_with"))});
    }
    case OutputFormat::Csv: return csvRow(device, kDeviceKeys);
    case OutputFormat::Json: return jsonLine(device);
    }
    return QString();
}

QString settingsText(OutputFormat format, const Fields &settings)
{
    switch (format) {
    case OutputFormat::Table: {
        // Each setting by its name, in the user's language; the values line
        // up after the longest name.
        QStringList labels;
        // The label column is at least 11 cells wide and two wider than the longest label. The
        // English "work_mode" (9 cells) gives 11, so any label longer than 9 cells widens the
        // column.
        int width = 11;
        for (const Field &field : settings) {
            labels << settingLabel(field.key);
            width = qMax(width, displaywidth::of(labels.last()) + 2);
        }
        QString out;
        for (int i = 0; i < settings.size(); ++i) {
            const Field &field = settings.at(i);
            const QString value
                = field.key == QLatin1String("work_mode") ? workModeText(field.value) : cellText(field.value, true);
            out += displaywidth::padded(labels.at(i), width) + value + QLatin1Char('\n');
        }
        return out;
    }
    // The CSV of one unit carries its own heading row; JSON is a single object.
    case OutputFormat::Csv: return csvLine(kSettingsKeys) + csvRow(settings, kSettingsKeys);
    case OutputFormat::Json: return jsonLine(settings);
    }
    return QString();
}

QString settingsHeader(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Table: return tableRow(settingsColumns(), titles(settingsColumns()));
    case OutputFormat::Csv: return csvLine(kSettingsKeys);
    case OutputFormat::Json: break;
    }
    return QString();
}

QString settingsLine(OutputFormat format, const Fields &settings)
{
    switch (format) {
    case OutputFormat::Table: {
        QStringList cells;
        // Cells follow kSettingsKeys. work_mode shows its mode name, and every other key shows its
        // plain value.
        for (const QString &key : kSettingsKeys)
            cells << (key == QLatin1String("work_mode") ? workModeText(valueOf(settings, key)) : text(settings, key));
        return tableRow(settingsColumns(), cells);
    }
    case OutputFormat::Csv: return csvRow(settings, kSettingsKeys);
    case OutputFormat::Json: return jsonLine(settings);
    }
    return QString();
}

QString resultHeader(OutputFormat format, bool dryRun, int unitWidth)
{
    switch (format) {
    case OutputFormat::Table: return tableRow(resultColumns(unitWidth), titles(resultColumns(unitWidth)));
    // A dry run adds the write columns, so the planned values have cells.
    case OutputFormat::Csv: return csvLine(dryRun ? kResultKeys + kWriteKeys : kResultKeys);
    case OutputFormat::Json: break;
    }
    return QString();
}

QString resultLine(OutputFormat format, bool dryRun, const UnitResult &result, int unitWidth)
{
    const Fields fields = resultFields(result);
    switch (format) {
    case OutputFormat::Table: {
        QString details = result.ok ? QString() : printable(result.error.local);
        if (result.ok) {
            QStringList writes;
            for (const Field &field : result.writes)
                writes << field.key + QLatin1Char('=') + cellText(field.value, false);
            details = writes.join(QLatin1Char(' '));
        }
        return tableRow(resultColumns(unitWidth),
                        {printable(result.unit), wordText(fields, QStringLiteral("result")), details});
    }
    case OutputFormat::Csv: return csvRow(fields, dryRun ? kResultKeys + kWriteKeys : kResultKeys);
    case OutputFormat::Json: return jsonLine(fields);
    }
    return QString();
}

// The hostname, made printable, with the address in parentheses, or the address alone when the
// hostname is empty.
QString named(const DeviceRecord &device)
{
    return device.hostname.isEmpty() ? device.addressText()
                                     : QStringLiteral("%1 (%2)").arg(printable(device.hostname), device.addressText());
}

} // namespace output
