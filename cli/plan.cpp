// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/plan.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include "cli/addressing_check.h"
#include "frontend/csv_writer.h"

namespace {
// A text of the plan's checks, in both wordings.
struct PlanText
{
    // Each check's text is marked with QT_TRANSLATE_NOOP in the "Plan" context so that it is
    // collected for translation. of() builds the Message from that same context and source text,
    // so parsePlan can read both its local and its english wording.
    static Message of(const char *source) { return Message::translated("Plan", source); }
};

// The only header names a plan takes. Header cells are lower-cased before the lookup, so "MAC"
// matches "mac". "address" is accepted, but parsePlan never reads its cells.
const QStringList kColumns{QStringLiteral("address"),  QStringLiteral("mac"),     QStringLiteral("ip"),
                           QStringLiteral("mask"),     QStringLiteral("gateway"), QStringLiteral("dhcp"),
                           QStringLiteral("name"),     QStringLiteral("baud"),    QStringLiteral("flow"),
                           QStringLiteral("work_mode")};

// One CSV record and the line it starts on. Newlines inside quoted cells also advance the count,
// so a record after a multi-line cell still carries its true line number.
struct Record
{
    int line = 0;
    QStringList cells;
};

// RFC 4180 records: fields separated by commas, quoted with '"' where they
// hold commas, quotes or line breaks ("" is a quote inside quotes); CRLF or
// LF line ends. Unquoted cells are trimmed. A record keeps the line it
// starts on.
bool readRecords(const QString &text, QList<Record> *records, PlanProblem *error)
{
    Record record;
    QString cell;
    bool quoted = false;    // inside quotes
    bool wasQuoted = false; // the cell was quoted: no trimming, nothing after the closing quote
    int line = 1;
    // The line where the still-open quote began, so that "a quote is never closed" points at its
    // start rather than at the end of the text.
    int quoteLine = 0;
    record.line = 1;
    // A quoted cell is kept exactly as written, spaces included. An unquoted cell is trimmed.
    // Resetting wasQuoted lets the next cell open a quote of its own.
    auto endCell = [&] {
        record.cells << (wasQuoted ? cell : cell.trimmed());
        cell.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endCell();
        // Spreadsheets export an empty row as commas only: blank as well.
        const bool blank = std::all_of(record.cells.cbegin(), record.cells.cend(),
                                       [](const QString &value) { return value.isEmpty(); });
        // Blank records are dropped, but the line count keeps running, so later records keep the
        // numbers a spreadsheet shows.
        if (!blank)
            records->append(record);
        record = Record{};
        record.line = line;
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside quotes, commas and line ends are ordinary characters of the cell. Only a quote
        // can end the quoting.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes stands for one quote character and does not close
                // the cell.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    // wasQuoted stays true, so until the next comma or line end only whitespace
                    // may follow the closing quote.
                    quoted = false;
                }
            } else {
                // A carriage return inside quotes is kept in the cell without counting a line. The
                // newline of a CRLF pair advances the count once.
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            endCell();
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CRLF is taken as one line end. A lone CR or LF also ends the record.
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
            // Characters after a closing quote are skipped while they are whitespace. Anything
            // else is an error at the 1-based column of the cell being read.
            if (!c.isSpace()) {
                *error = PlanProblem{line, int(record.cells.size()) + 1, QString(),
                                     PlanText::of(QT_TRANSLATE_NOOP("Plan", "text after a closing quote"))};
                return false;
            }
        } else {
            cell += c;
        }
    }
    // The text ended inside quotes. The error names the line where the quote opened.
    if (quoted) {
        *error = PlanProblem{quoteLine, int(record.cells.size()) + 1, QString(),
                             PlanText::of(QT_TRANSLATE_NOOP("Plan", "a quote is never closed"))};
        return false;
    }
    // Ends the last record when the text has no final line end. If the text does end with one,
    // this adds a record holding one empty cell, which is blank and dropped.
    endRecord();
    return true;
}

// column is 0-based here and printed 1-based. planCell passes an indexOf result, and
// PlanProblem::text passes its stored 1-based column minus one.
Message at(int line, int column, const QString &name)
{
    return PlanText::of(QT_TRANSLATE_NOOP("Plan", "line %1, column %2 (%3)")).arg(line).arg(column + 1).arg(name);
}

// Reads one cell into the row's changes; false with `error` set when the
// cell holds something the column does not take.
bool readCell(const QString &column, const QString &value, PlanRow *row, std::optional<bool> *dhcp, Message *error)
{
    // Cells write into the row's changes. The dhcp answer goes to the caller's optional instead,
    // and parsePlan uses it to choose the addressing mode.
    UnitChanges &changes = row->changes;
    if (column == QLatin1String("mac")) {
        const auto mac = parseMac(value);
        if (!mac) {
            *error = PlanText::of(QT_TRANSLATE_NOOP("Plan", "'%1' is not a MAC address")).arg(value);
            return false;
        }
        row->unit.text = value;
        row->unit.mac = *mac;
    } else if (column == QLatin1String("ip") || column == QLatin1String("mask") || column == QLatin1String("gateway")) {
        // The ip, mask and gateway columns all take IPv4 text. The form unitvalues::ipv4 returns
        // is stored into the addressing field that matches the column.
        const auto dotted = unitvalues::ipv4(value);
        if (!dotted) {
            *error = PlanText::of(QT_TRANSLATE_NOOP("Plan", "'%1' is not an IPv4 address")).arg(value);
            return false;
        }
        QString &field = column == QLatin1String("ip") ? changes.addressing.address
            : column == QLatin1String("mask")          ? changes.addressing.mask
                                                       : changes.addressing.gateway;
        field = *dotted;
    } else if (column == QLatin1String("dhcp")) {
        *dhcp = unitvalues::yesNo(value);
        // This tests whether the optional is empty, not its value. "no" yields a set optional
        // holding false and passes.
        if (!*dhcp) {
            *error = PlanText::of(QT_TRANSLATE_NOOP("Plan", "'%1' is neither yes nor no")).arg(value);
            return false;
        }
    } else if (column == QLatin1String("name")) {
        // show's CSV guards a name a spreadsheet would take for a formula
        // with a leading quote: the name is what follows it.
        const QString name
            = value.size() > 1 && value.front() == QLatin1Char('\'') && csvtext::guarded(value.mid(1)) != value.mid(1)
            ? value.mid(1)
            : value;
        const Message problem = unitvalues::nameProblem(name);
        if (!problem.isEmpty()) {
            *error = problem;
            return false;
        }
        changes.name = name;
    } else if (column == QLatin1String("baud")) {
        // The parsed value is stored first, then tested. An empty optional means the text was no
        // accepted rate, and the message lists kBaudrates.
        changes.baudRate = unitvalues::baudRate(value);
        if (!changes.baudRate) {
            *error = PlanText::of(QT_TRANSLATE_NOOP("Plan", "'%1' is no baud rate (%2)"))
                         .arg(value, QLatin1String(unitvalues::kBaudrates));
            return false;
        }
    } else if (column == QLatin1String("flow")) {
        changes.flowControl = unitvalues::flowControl(value);
        if (!changes.flowControl) {
            *error = PlanText::of(QT_TRANSLATE_NOOP("Plan", "'%1' is no flow control (%2)"))
                         .arg(value, QLatin1String(unitvalues::kFlowControls));
            return false;
        }
    } else if (column == QLatin1String("work_mode")) {
        // For "7", workMode stays empty, heldWorkModeDigit becomes 7 and the cell is accepted.
        // Other text that is no mode fails below.
        changes.workMode = unitvalues::workMode(value);
        // A digit no mode has, as show prints what a unit reports: kept.
        if (!changes.workMode && value.size() == 1 && value.at(0) >= QLatin1Char('5')
            && value.at(0) <= QLatin1Char('9')) {
            changes.heldWorkModeDigit = value.at(0).digitValue();
            return true;
        }
        if (!changes.workMode) {
            *error = PlanText::of(QT_TRANSLATE_NOOP("Plan", "'%1' is no work mode (%2)"))
                         .arg(value, QLatin1String(unitvalues::kWorkModes));
            return false;
        }
    }
    // A column not matched above is accepted unread. parsePlan never passes such columns here.
    return true;
}
}

// Names the cell an addressing check points at. With the field's column in the header, this gives
// "line L, column C (name)". When that column is missing, it gives "line L (name)", and a field of
// None gives "line L (ip, mask, gateway)".
Message planCell(const QStringList &columns, int line, AddressingField field)
{
    const char *name = field == AddressingField::Address ? "ip"
        : field == AddressingField::Mask                 ? "mask"
        : field == AddressingField::Gateway              ? "gateway"
                                                         : nullptr;
    if (!name)
        return PlanText::of(QT_TRANSLATE_NOOP("Plan", "line %1 (ip, mask, gateway)")).arg(line);
    const int column = int(columns.indexOf(QLatin1String(name)));
    if (column < 0)
        return PlanText::of(QT_TRANSLATE_NOOP("Plan", "line %1 (%2)")).arg(line).arg(QLatin1String(name));
    return at(line, column, QLatin1String(name));
}

Message PlanProblem::text() const
{
    if (line == 0)
        return message;
    if (column == 0)
        return PlanText::of(QT_TRANSLATE_NOOP("Plan", "line %1: %2")).arg(line).arg(message);
    if (field.isEmpty())
        return PlanText::of(QT_TRANSLATE_NOOP("Plan", "line %1, column %2: %3")).arg(line).arg(column).arg(message);
    // column is stored 1-based, and at() adds one again, hence column - 1.
    return at(line, column - 1, field) + Message::same(QStringLiteral(": ")) + message;
}

PlanResult parsePlan(const QByteArray &csv)
{
    PlanResult result;
    // Every problem is collected, but result.error keeps only the local text of the first one.
    auto fail = [&result](const PlanProblem &problem) {
        result.plan.problems << problem;
        if (result.error.isEmpty())
            result.error = problem.text().local;
    };
    // When result.ok() is false, all rows are cleared, so that a caller never acts on part of a
    // plan that failed.
    auto finished = [&result] {
        if (!result.ok())
            result.plan.rows.clear();
        return result;
    };
    // A plan saved as UTF-16 has a NUL beside every ASCII character.
    const bool utf16 = csv.startsWith("\xff\xfe") || csv.startsWith("\xfe\xff")
        || (csv.size() >= 2 && (csv.at(0) == '\0') != (csv.at(1) == '\0'));
    if (utf16) {
        fail({0, 0, QString(),
              PlanText::of(QT_TRANSLATE_NOOP(
                  "Plan", "the plan is not UTF-8 text (it looks like UTF-16); save it as CSV in UTF-8"))});
        return finished();
    }
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xfeff))) // a byte-order mark, as spreadsheets write it
        text.remove(0, 1);
    QList<Record> records;
    PlanProblem unreadable;
    if (!readRecords(text, &records, &unreadable)) {
        fail(unreadable);
        return finished();
    }
    if (records.isEmpty()) {
        fail({0, 0, QString(), PlanText::of(QT_TRANSLATE_NOOP("Plan", "the plan is empty"))});
        return finished();
    }

    // A column the header names wrongly or twice is said, and its cells
    // are left unread so that the rest of the plan is still checked.
    const Record &header = records.first();
    // columns stays parallel to the header cells. A rejected name becomes an empty string, so
    // later indices stay aligned and that column's cells are skipped.
    QStringList columns;
    for (int column = 0; column < header.cells.size(); ++column) {
        const QString name = header.cells.at(column).toLower();
        if (!kColumns.contains(name)) {
            fail({header.line, column + 1, QString(),
                  PlanText::of(QT_TRANSLATE_NOOP("Plan", "unknown column '%1' (the plan takes %2)"))
                      .arg(header.cells.at(column), kColumns.join(QLatin1Char(',')))});
            columns << QString();
        } else if (columns.contains(name)) {
            fail({header.line, column + 1, QString(),
                  PlanText::of(QT_TRANSLATE_NOOP("Plan", "column '%1' is named twice")).arg(name)});
            columns << QString();
        } else {
            columns << name;
        }
    }
    result.plan.columns = columns;
    // Rows cannot be matched to units without a mac column, so parsing stops here.
    const int macColumn = int(columns.indexOf(QStringLiteral("mac")));
    if (macColumn < 0) {
        fail({header.line, 0, QString(), PlanText::of(QT_TRANSLATE_NOOP("Plan", "the header names no 'mac' column"))});
        return finished();
    }

    // Maps each parsed MAC to the first line that plans it, so that a later line can name where it
    // was already planned.
    QHash<QByteArray, int> lineOfMac;
    for (int i = 1; i < records.size(); ++i) {
        const Record &record = records.at(i);
        // A row is kept only if reading it added no problems (see the check before it is
        // appended).
        const int problemsBefore = int(result.plan.problems.size());
        // Surplus cells are reported once. The cells under named columns are still read.
        if (record.cells.size() > columns.size()) {
            fail(
                {record.line, int(columns.size()) + 1, QString(),
                 PlanText::of(QT_TRANSLATE_NOOP("Plan", "the header names only %1 columns")).arg(int(columns.size()))});
        }
        PlanRow row;
        row.line = record.line;
        std::optional<bool> dhcp;
        // value() gives an empty string when the row is shorter than the mac column, so a short
        // row is reported as having no MAC.
        if (record.cells.value(macColumn).isEmpty())
            fail(
                {record.line, macColumn + 1, columns.at(macColumn), PlanText::of(QT_TRANSLATE_NOOP("Plan", "no MAC"))});
        // The dhcp cell first: on DHCP the address cells are not asked for.
        const int dhcpColumn = int(columns.indexOf(QStringLiteral("dhcp")));
        // An unreadable dhcp cell counts as false here. readCell reports it in the loop below.
        const bool onDhcp = dhcpColumn >= 0 && unitvalues::yesNo(record.cells.value(dhcpColumn)).value_or(false);
        const int cells = qMin(int(record.cells.size()), int(columns.size()));
        for (int column = 0; column < cells; ++column) {
            const QString &value = record.cells.at(column);
            const QString &name = columns.at(column);
            const bool address
                = name == QLatin1String("ip") || name == QLatin1String("mask") || name == QLatin1String("gateway");
            if (value.isEmpty() || name.isEmpty() || name == QLatin1String("address") || (onDhcp && address))
                continue; // unchanged, or not asked for
            Message problem;
            if (!readCell(name, value, &row, &dhcp, &problem))
                fail({record.line, column + 1, name, problem});
        }
        Addressing &addressing = row.changes.addressing;
        const bool staticField
            = !(addressing.address.isEmpty() && addressing.mask.isEmpty() && addressing.gateway.isEmpty());
        // All three given: judged now. Otherwise once the unit's own values
        // are known, before anything is written.
        if (!onDhcp && !addressing.address.isEmpty() && !addressing.mask.isEmpty() && !addressing.gateway.isEmpty()) {
            Addressing given = addressing;
            given.mode = Addressing::Mode::Static;
            AddressingField asked = AddressingField::None;
            const Message problem = addressingcheck::problem(given, given, [&](AddressingField field) {
                asked = field;
                return planCell(columns, record.line, field);
            });
            if (!problem.isEmpty()) {
                const Message where = planCell(columns, record.line, asked);
                const QString name = asked == AddressingField::Address ? QStringLiteral("ip")
                    : asked == AddressingField::Mask                   ? QStringLiteral("mask")
                    : asked == AddressingField::Gateway                ? QStringLiteral("gateway")
                                                                       : QString();
                // With no field or no such column, the column is -1 and is stored as 0, so the
                // problem names the line only.
                const int column = name.isEmpty() ? -1 : int(columns.indexOf(name));
                // The problem without the cell it names first.
                const auto after = [](const QString &said, const QString &prefix) {
                    return said.startsWith(prefix + QStringLiteral(": ")) ? said.mid(prefix.size() + 2) : said;
                };
                // When the check's text begins with that cell's name and ": ", the prefix is cut
                // off, because PlanProblem::text puts the location in front again.
                const Message message{after(problem.local, where.local), after(problem.english, where.english)};
                fail({record.line, column + 1, column < 0 ? QString() : name, message});
            }
        }
        // "dhcp" no alone makes the unit static at the address it holds.
        if (onDhcp)
            addressing = Addressing{Addressing::Mode::Dhcp, QString(), QString(), QString()};
        else if (staticField || dhcp)
            addressing.mode = Addressing::Mode::Static;
        if (!row.unit.mac.isEmpty()) {
            // The repeat is reported on its own line. finished() later clears all rows because a
            // problem exists.
            if (lineOfMac.contains(row.unit.mac)) {
                fail({record.line, 0, QString(),
                      PlanText::of(QT_TRANSLATE_NOOP("Plan", "%1 is planned on line %2 already"))
                          .arg(macText(row.unit.mac))
                          .arg(lineOfMac.value(row.unit.mac))});
            } else {
                lineOfMac.insert(row.unit.mac, record.line);
            }
        }
        if (result.plan.problems.size() == problemsBefore)
            result.plan.rows << row;
    }
    // Only when nothing else failed: every row after the header was blank, or the header stood
    // alone.
    if (result.plan.problems.isEmpty() && result.plan.rows.isEmpty())
        fail({0, 0, QString(), PlanText::of(QT_TRANSLATE_NOOP("Plan", "the plan names no unit"))});
    return finished();
}
