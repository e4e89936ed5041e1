// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "gui/filter_field.h"

void FilterField::focusInEvent(QFocusEvent *event)
{
    if (!isClearButtonEnabled())
        setClearButtonEnabled(true);
    QLineEdit::focusInEvent(event);
}
