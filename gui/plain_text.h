// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QString>

// Text that a device supplied (its name, host name, type), for the places
// that decide on their own whether a text is markup, as tool tips do. A
// board named "<b>kvm</b>" is shown as those very characters: text that
// could pass for markup is handed over escaped, any other text unchanged.
QString plainToolTip(const QString &text);
