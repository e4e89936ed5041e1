// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>
#include <QHash>

#include "core/hex/credentials.h"

// The pair each unit accepted, by MAC, for the rest of the run: a unit
// that took a login is not asked again, in the window or in a batch. It
// lives in memory only; nothing writes, logs or shows it.
class CredentialStore
{
public:
    explicit CredentialStore(const Credentials &factory)
        : factoryPair(factory)
    {
    }

    const Credentials &factory() const { return factoryPair; }
    // The pair that last worked for the unit, or the factory one.
    Credentials pairFor(const QByteArray &mac) const { return accepted.value(mac, factoryPair); }
    void remember(const QByteArray &mac, const Credentials &pair) { accepted.insert(mac, pair); }

private:
    Credentials factoryPair;
    QHash<QByteArray, Credentials> accepted;
};
