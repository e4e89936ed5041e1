// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "core/hex/credentials.h"

// --credentials FILE: the pairs of a fleet whose units were given
// different passwords, so that one run reaches them all. Each line is
// "MAC,user,password" for one unit or "*,user,password" for any unit; the
// password is the rest of the line, commas and all. Blank lines and lines
// starting with # are skipped. The file holds passwords, so it must be
// readable by its owner alone; nothing of it is ever logged or printed,
// not even in the errors, which name the file and the line number only.
struct CredentialsFile
{
    QHash<QByteArray, Credentials> byMac; // by the unit's 6-byte MAC
    std::optional<Credentials> anyUnit;   // the * line

    // The pairs a unit is tried with, in order: its own line's, the *
    // line's, then the factory pair; each once.
    QList<Credentials> pairsFor(const QByteArray &mac, const Credentials &factory) const;
};

struct ReadCredentialsFile
{
    std::optional<CredentialsFile> file;
    QString error; // a usage error
};

ReadCredentialsFile readCredentialsFile(const QString &path);
