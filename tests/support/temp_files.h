// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Writes `bytes` to the file `name` in `dir` (a plan, a backup, a
// credentials file) and gives its path; empty when it could not be written.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A plan, as `plan.csv` in `dir`.
inline QString writePlan(const QTemporaryDir &dir, const QByteArray &csv)
{
    return writeFile(dir, QStringLiteral("plan.csv"), csv);
}
