// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "sim_config.h"

#include <QFile>
#include <QRegularExpression>

bool parseDeviceLine(const QString &line, DeviceSpec *spec, QString *error)
{
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        *error = QStringLiteral("empty device description");
        return false;
    }
    static const QStringList kinds = {QStringLiteral("board"), QStringLiteral("probe"), QStringLiteral("hex"),
                                      QStringLiteral("fleet"), QStringLiteral("hexfleet")};
    if (!kinds.contains(words.first())) {
        *error = QStringLiteral("unknown device kind '%1' (board, probe, hex, fleet, hexfleet)").arg(words.first());
        return false;
    }
    spec->kind = words.first();
    spec->settings.clear();
    for (int i = 1; i < words.size(); ++i) {
        const int eq = int(words.at(i).indexOf(QLatin1Char('=')));
        if (eq <= 0) {
            *error = QStringLiteral("expected key=value, got '%1'").arg(words.at(i));
            return false;
        }
        // "%20" lets a value carry a space (host names, reply texts).
        spec->settings.insert(words.at(i).left(eq),
                              words.at(i).mid(eq + 1).replace(QLatin1String("%20"), QLatin1String(" ")));
    }
    const bool fleet = spec->kind == QLatin1String("fleet") || spec->kind == QLatin1String("hexfleet");
    if (!fleet && !spec->settings.contains(QStringLiteral("ip"))) {
        *error = QStringLiteral("a %1 needs ip=").arg(spec->kind);
        return false;
    }
    return true;
}

bool parseDeviceFile(const QString &path, QList<DeviceSpec> *specs, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        QString line = QString::fromUtf8(file.readLine());
        const int hash = int(line.indexOf(QLatin1Char('#')));
        if (hash >= 0)
            line.truncate(hash);
        if (line.trimmed().isEmpty())
            continue;
        DeviceSpec spec;
        if (!parseDeviceLine(line, &spec, error)) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(number).arg(*error);
            return false;
        }
        specs->append(spec);
    }
    return true;
}
