// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A simulated device: its kind ("board", "probe", "hex" or "fleet") and its
// key=value settings, e.g.
//   board ip=10.77.0.10 host=kvm1 type=RX serial=BRD10012 mask=255.255.255.0 gw=10.77.0.254
struct DeviceSpec
{
    QString kind;
    QMap<QString, QString> settings;

    QString value(const QString &key, const QString &fallback = QString()) const
    {
        return settings.value(key, fallback);
    }
    bool flag(const QString &key) const
    {
        const QString v = settings.value(key);
        return v == QLatin1String("1") || v == QLatin1String("yes") || v == QLatin1String("true");
    }
};

// One device per line ("#" starts a comment); returns false with a message
// for a line it cannot read.
bool parseDeviceLine(const QString &line, DeviceSpec *spec, QString *error);
bool parseDeviceFile(const QString &path, QList<DeviceSpec> *specs, QString *error);
