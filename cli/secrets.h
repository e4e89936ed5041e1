// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <optional>

// Passwords reach the program through a file named on the command line,
// an environment variable or a no-echo prompt on the terminal, in that
// order; never as an argument, where every user of the machine could
// read it. Nothing here logs or prints one.
struct SecretSource
{
    QString file;         // from a --...-file option; empty when not given
    QString fileOption;   // that option's name, for messages
    QString variable;     // e.g. NIVO_DARURA_PASSWORD
    QString prompt;       // "Password for admin: "
    QString confirmation; // asked again with this text when not empty
    QString what;         // "password for --user", for messages
};

// Asks on the terminal without echo; nothing when there is no terminal or
// the user gave up (Ctrl-C, Ctrl-D).
using TerminalPrompt = std::function<std::optional<QString>(const QString &prompt)>;

struct SecretResult
{
    std::optional<QString> secret;
    QString error; // why there is none
};

SecretResult obtainSecret(const SecretSource &source, const QProcessEnvironment &environment,
                          const TerminalPrompt &prompt);

// The terminal on standard input, its echo off while the user types.
std::optional<QString> promptOnTerminal(const QString &prompt);
