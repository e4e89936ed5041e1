// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QByteArray>

// Whether a datagram opens with an HTTP request or status line
// ("NOTIFY * HTTP/1.1", "M-SEARCH * HTTP/1.1", "HTTP/1.1 200 OK"): the way
// the other programs that share the SSDP port speak. No board reply does.
bool isHttpStyleMessage(const QByteArray &datagram);
