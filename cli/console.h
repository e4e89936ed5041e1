// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QString>

// Where the program speaks: data on one stream (stdout), progress and
// diagnostics on the other (stderr). Each text is written and flushed at
// once, so that a listing streams into a pipe as devices answer.
class Console
{
public:
    Console(QIODevice &outDevice, QIODevice &errDevice)
        : out(outDevice)
        , err(errDevice)
    {
    }

    void data(const QString &text) { write(out, text); }
    // One line, after the program's name.
    void note(const QString &line) { write(err, QStringLiteral("nivo-darura-cli: ") + line + QLatin1Char('\n')); }

private:
    static void write(QIODevice &device, const QString &text)
    {
        if (text.isEmpty())
            return;
        device.write(text.toUtf8());
        if (auto *file = qobject_cast<QFileDevice *>(&device))
            file->flush();
    }

    QIODevice &out;
    QIODevice &err;
};
