// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "cli/interrupt.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// [0] is written by the handler, [1] read by the event loop. One
// Interrupt at a time holds them.
int pair[2] = {-1, -1};
struct sigaction previous;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Nothing but write(2) here: it is async-signal-safe. A full pipe
    // already carries an interrupt, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(pair[0], &byte, 1);
    errno = saved;
}
}

Interrupt::Interrupt(QObject *parent)
    : QObject(parent)
{
    if (pair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return;
    ::fcntl(pair[0], F_SETFL, ::fcntl(pair[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(pair[1], F_SETFL, ::fcntl(pair[1], F_GETFL) | O_NONBLOCK);
    notifier = new QSocketNotifier(pair[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &Interrupt::onReadable);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed = ::sigaction(SIGINT, &action, &previous) == 0;
}

Interrupt::~Interrupt()
{
    if (installed)
        ::sigaction(SIGINT, &previous, nullptr);
    if (notifier) {
        delete notifier;
        ::close(pair[0]);
        ::close(pair[1]);
        pair[0] = pair[1] = -1;
    }
}

void Interrupt::onReadable()
{
    char bytes[16];
    while (::read(pair[1], bytes, sizeof bytes) > 0) {}
    emit interrupted();
}
