// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/credentials_file.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

#include "cli/unit_address.h"
#include "frontend/failure_text.h"

// Builds the list from three sources in precedence order and skips any pair already in it, so a
// unit whose own line repeats the * line or the factory pair is tried with that pair once. For a
// MAC with no line of its own and no * line, the list is just the factory pair.
QList<Credentials> CredentialsFile::pairsFor(const QByteArray &mac, const Credentials &factory) const
{
    QList<Credentials> pairs;
    const auto own = byMac.constFind(mac);
    if (own != byMac.cend())
        pairs << *own;
    if (anyUnit && !pairs.contains(*anyUnit))
        pairs << *anyUnit;
    if (!pairs.contains(factory))
        pairs << factory;
    return pairs;
}

namespace {
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(CredentialsFile)
};
}

ReadCredentialsFile readCredentialsFile(const QString &path)
{
    ReadCredentialsFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = Words::tr("cannot read --credentials %1: %2").arg(path, file.errorString());
        return result;
    }
    // Judged on the file as opened, not on its name, which may have moved.
    struct stat status
    {
    };
    // The mode is read from the open descriptor. Any group or other read bit is refused, and so is
    // a failed fstat: mode 0640 has S_IRGRP set and is rejected, while 0600 passes.
    if (::fstat(file.handle(), &status) != 0 || (status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        result.error = Words::tr("--credentials %1 is readable by group or others: "
                                 "chmod 600 it first")
                           .arg(path);
        return result;
    }
    CredentialsFile pairs;
    int number = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        ++number;
        // Both LF and CR are stripped, so a file saved with CRLF endings parses like one with LF
        // endings; as a result, a password can never end in either character.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        if (number == 1 && bytes.startsWith("\xef\xbb\xbf")) // a byte-order mark, as editors may save
            bytes.remove(0, 3);
        const QString line = QString::fromUtf8(bytes);
        // Blank and comment lines still advance `number`, so an error names the line as an editor
        // counts it.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Never the line itself: it holds a password.
        auto bad = [&](const QString &why) {
            result.error = Words::tr("--credentials %1, line %2: %3").arg(path).arg(number).arg(why);
            return result;
        };
        // Only the first two commas split the line. For "*,admin,a,b" the user is "admin" and the
        // password is "a,b". A line with fewer than two commas is an error.
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            return bad(Words::tr("not MAC-or-*,user,password"));
        // Only the unit field is trimmed; the user and password keep their spaces as written.
        const QString unit = line.left(first).trimmed();
        const Credentials pair{line.mid(first + 1, second - first - 1), line.mid(second + 1)};
        // The pair is checked before the unit field, so a bad pair is reported even on a line
        // whose MAC is also bad.
        const FailureCode rule = checkCredentials(pair);
        if (rule != FailureCode::None)
            return bad(failureText(Failure::of(rule)));
        if (unit == QLatin1String("*")) {
            // A second * line, or a second line for the same MAC, ends the read with an error; a
            // later line never overrides an earlier one.
            if (pairs.anyUnit)
                return bad(Words::tr("a second * line"));
            pairs.anyUnit = pair;
            continue;
        }
        const std::optional<QByteArray> mac = parseMac(unit);
        if (!mac)
            return bad(Words::tr("the first field is neither a MAC nor *"));
        if (pairs.byMac.contains(*mac))
            return bad(Words::tr("a second line for %1").arg(macText(*mac)));
        pairs.byMac.insert(*mac, pair);
    }
    // `file` is set only after every line has passed. On any error the function returns early and
    // `file` stays empty.
    result.file = pairs;
    return result;
}
