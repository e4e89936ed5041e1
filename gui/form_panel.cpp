// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/form_panel.h"

#include "gui/device_context.h"

void FormPanel::attach(DeviceContext &devices)
{
    context = &devices;
    attached();
}

void FormPanel::setCommandsEnabled(bool) {}

QList<QWidget *> FormPanel::tabStops() const
{
    // A panel's widgets follow it in the focus chain as its form made them.
    QList<QWidget *> stops;
    for (QWidget *widget = nextInFocusChain(); widget != this && isAncestorOf(widget);
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            stops.append(widget);
    }
    return stops;
}

bool FormPanel::requireChosen()
{
    if (context && context->chosen())
        return true;
    if (context)
        context->report(Failure::of(FailureCode::NoSelection));
    return false;
}
