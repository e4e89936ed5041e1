// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/plan.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "cli/addressing_check.h"

namespace {
const QStringList kColumns{QStringLiteral("mac"),  QStringLiteral("ip"),   QStringLiteral("mask"),
                           QStringLiteral("gateway"), QStringLiteral("dhcp"), QStringLiteral("name"),
                           QStringLiteral("baud"), QStringLiteral("flow"), QStringLiteral("work_mode")};

struct Record
{
    int line = 0;
    QStringList cells;
};

// RFC 4180 records: fields separated by commas, quoted with '"' where they
// hold commas, quotes or line breaks ("" is a quote inside quotes); CRLF or
// LF line ends. Unquoted cells are trimmed. A record keeps the line it
// starts on.
bool readRecords(const QString &text, QList<Record> *records, QString *error)
{
    Record record;
    QString cell;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the cell was quoted: no trimming, nothing after the closing quote
    int line = 1;
    int quoteLine = 0;
    record.line = 1;
    auto endCell = [&] {
        record.cells << (wasQuoted ? cell : cell.trimmed());
        cell.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endCell();
        // Spreadsheets export an empty row as commas only: blank as well.
        const bool blank = std::all_of(record.cells.cbegin(), record.cells.cend(),
                                       [](const QString &cell) { return cell.isEmpty(); });
        if (!blank)
            records->append(record);
        record = Record{};
        record.line = line;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            endRecord();
        } else if (c == QLatin1Char('"') && cell.trimmed().isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            quoteLine = line;
            cell.clear();
        } else if (wasQuoted) {
            if (!c.isSpace()) {
                *error = QStringLiteral("line %1, column %2: text after a closing quote")
                             .arg(line)
                             .arg(record.cells.size() + 1);
                return false;
            }
        } else {
            cell += c;
        }
    }
    if (quoted) {
        *error = QStringLiteral("line %1, column %2: a quote is never closed").arg(quoteLine).arg(record.cells.size() + 1);
        return false;
    }
    endRecord();
    return true;
}

QString at(int line, int column, const QString &name)
{
    return QStringLiteral("line %1, column %2 (%3)").arg(line).arg(column + 1).arg(name);
}

// Reads one cell into the row's changes; false with `error` set when the
// cell holds something the column does not take.
bool readCell(const QString &column, const QString &value, PlanRow *row, std::optional<bool> *dhcp,
              QString *error)
{
    UnitChanges &changes = row->changes;
    if (column == QLatin1String("mac")) {
        const auto mac = parseMac(value);
        if (!mac) {
            *error = QStringLiteral("'%1' is not a MAC address").arg(value);
            return false;
        }
        row->unit.text = value;
        row->unit.mac = *mac;
    } else if (column == QLatin1String("ip") || column == QLatin1String("mask")
               || column == QLatin1String("gateway")) {
        const auto dotted = unitvalues::ipv4(value);
        if (!dotted) {
            *error = QStringLiteral("'%1' is not an IPv4 address").arg(value);
            return false;
        }
        QString &field = column == QLatin1String("ip")     ? changes.addressing.address
                         : column == QLatin1String("mask") ? changes.addressing.mask
                                                           : changes.addressing.gateway;
        field = *dotted;
    } else if (column == QLatin1String("dhcp")) {
        *dhcp = unitvalues::yesNo(value);
        if (!*dhcp) {
            *error = QStringLiteral("'%1' is neither yes nor no").arg(value);
            return false;
        }
    } else if (column == QLatin1String("name")) {
        const QString problem = unitvalues::nameProblem(value);
        if (!problem.isEmpty()) {
            *error = problem;
            return false;
        }
        changes.name = value;
    } else if (column == QLatin1String("baud")) {
        changes.baudRate = unitvalues::baudRate(value);
        if (!changes.baudRate) {
            *error = QStringLiteral("'%1' is no baud rate (%2)").arg(value, QLatin1String(unitvalues::kBaudrates));
            return false;
        }
    } else if (column == QLatin1String("flow")) {
        changes.flowControl = unitvalues::flowControl(value);
        if (!changes.flowControl) {
            *error = QStringLiteral("'%1' is no flow control (%2)").arg(value, QLatin1String(unitvalues::kFlowControls));
            return false;
        }
    } else if (column == QLatin1String("work_mode")) {
        changes.workMode = unitvalues::workMode(value);
        if (!changes.workMode) {
            *error = QStringLiteral("'%1' is no work mode (%2)").arg(value, QLatin1String(unitvalues::kWorkModes));
            return false;
        }
    }
    return true;
}
}

QString planCell(const QStringList &columns, int line, AddressingField field)
{
    const char *name = field == AddressingField::Address ? "ip"
        : field == AddressingField::Mask                 ? "mask"
        : field == AddressingField::Gateway              ? "gateway"
                                                         : nullptr;
    if (!name)
        return QStringLiteral("line %1 (ip, mask, gateway)").arg(line);
    const int column = int(columns.indexOf(QLatin1String(name)));
    if (column < 0)
        return QStringLiteral("line %1 (%2)").arg(line).arg(QLatin1String(name));
    return at(line, column, QLatin1String(name));
}

PlanResult parsePlan(const QByteArray &csv)
{
    PlanResult result;
    // A plan saved as UTF-16 has a NUL beside every ASCII character.
    const bool utf16 = csv.startsWith("\xff\xfe") || csv.startsWith("\xfe\xff")
        || (csv.size() >= 2 && (csv.at(0) == '\0') != (csv.at(1) == '\0'));
    if (utf16) {
        result.error = QStringLiteral("the plan is not UTF-8 text (it looks like UTF-16); save it as CSV in UTF-8");
        return result;
    }
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xfeff))) // a byte-order mark, as spreadsheets write it
        text.remove(0, 1);
    QList<Record> records;
    if (!readRecords(text, &records, &result.error))
        return result;
    if (records.isEmpty()) {
        result.error = QStringLiteral("the plan is empty");
        return result;
    }

    const Record &header = records.first();
    QStringList columns;
    for (int column = 0; column < header.cells.size(); ++column) {
        const QString name = header.cells.at(column).toLower();
        if (!kColumns.contains(name)) {
            result.error = QStringLiteral("line %1, column %2: unknown column '%3' (the plan takes %4)")
                               .arg(header.line)
                               .arg(column + 1)
                               .arg(header.cells.at(column), kColumns.join(QLatin1Char(',')));
            return result;
        }
        if (columns.contains(name)) {
            result.error = QStringLiteral("line %1, column %2: column '%3' is named twice")
                               .arg(header.line)
                               .arg(column + 1)
                               .arg(name);
            return result;
        }
        columns << name;
    }
    result.plan.columns = columns;
    const int macColumn = int(columns.indexOf(QStringLiteral("mac")));
    if (macColumn < 0) {
        result.error = QStringLiteral("line %1: the header names no 'mac' column").arg(header.line);
        return result;
    }

    QHash<QByteArray, int> lineOfMac;
    for (int i = 1; i < records.size(); ++i) {
        const Record &record = records.at(i);
        if (record.cells.size() > columns.size()) {
            result.error = QStringLiteral("line %1, column %2: the header names only %3 columns")
                               .arg(record.line)
                               .arg(columns.size() + 1)
                               .arg(columns.size());
            return result;
        }
        PlanRow row;
        row.line = record.line;
        std::optional<bool> dhcp;
        if (record.cells.value(macColumn).isEmpty()) {
            result.error = at(record.line, macColumn, columns.at(macColumn)) + QStringLiteral(": no MAC");
            return result;
        }
        for (int column = 0; column < record.cells.size(); ++column) {
            const QString &value = record.cells.at(column);
            if (value.isEmpty())
                continue; // unchanged
            QString problem;
            if (!readCell(columns.at(column), value, &row, &dhcp, &problem)) {
                result.error = at(record.line, column, columns.at(column)) + QStringLiteral(": ") + problem;
                return result;
            }
        }
        Addressing &addressing = row.changes.addressing;
        const bool staticField =
            !(addressing.address.isEmpty() && addressing.mask.isEmpty() && addressing.gateway.isEmpty());
        if (dhcp.value_or(false) && staticField) {
            result.error = QStringLiteral("line %1: dhcp together with a static address").arg(record.line);
            return result;
        }
        // All three given: judged now. Otherwise once the unit's own values
        // are known, before anything is written.
        if (!addressing.address.isEmpty() && !addressing.mask.isEmpty() && !addressing.gateway.isEmpty()) {
            Addressing given = addressing;
            given.mode = Addressing::Mode::Static;
            const QString problem = addressingcheck::problem(given, given, [&](AddressingField field) {
                return planCell(columns, record.line, field);
            });
            if (!problem.isEmpty()) {
                result.error = problem;
                return result;
            }
        }
        // "dhcp" no alone makes the unit static at the address it holds.
        if (dhcp.value_or(false))
            addressing.mode = Addressing::Mode::Dhcp;
        else if (staticField || dhcp)
            addressing.mode = Addressing::Mode::Static;
        if (lineOfMac.contains(row.unit.mac)) {
            result.error = QStringLiteral("line %1: %2 is planned on line %3 already")
                               .arg(record.line)
                               .arg(macText(row.unit.mac))
                               .arg(lineOfMac.value(row.unit.mac));
            return result;
        }
        lineOfMac.insert(row.unit.mac, record.line);
        result.plan.rows << row;
    }
    if (result.plan.rows.isEmpty())
        result.error = QStringLiteral("the plan names no unit");
    return result;
}
