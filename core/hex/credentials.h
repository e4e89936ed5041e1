// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QString>

#include "core/devices/failure.h"

// A user name and password of a hex-protocol unit. They travel only inside
// frames: nothing logs, shows or stores them.
struct Credentials
{
    QString username;
    QString password;

    bool operator==(const Credentials &other) const { return username == other.username && password == other.password; }
};

// Field widths on the wire, in UTF-8 bytes.
inline constexpr int kMaxCredentialBytes = 6;
inline constexpr int kMaxNameBytes = 16;

// The rules a pair must meet before it is tried on a unit, in this order:
// user name too long, password too long, user name empty, password empty.
FailureCode checkCredentials(const Credentials &pair);

// Only the upper limits: what a settings frame can carry.
FailureCode checkCredentialWidths(const Credentials &pair);

// The credential a unit leaves the factory with, as user name and password
// alike.
QString builtInFactoryCredential();

// The factory credential a unit is first tried with: the configured one,
// or the built-in one when none is configured or it is too long for its
// field (`ignored` then says that a configured one was set aside). Where
// the configured one comes from is the front end's business.
struct FactoryCredential
{
    QString credential;
    bool ignored = false;
};
FactoryCredential resolveFactoryCredential(const QString &configured);
