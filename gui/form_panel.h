// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QFrame>

class DeviceContext;

// An area of the main form that belongs to the families that support its
// commands. The form builds it with its parent alone, as it builds every
// widget; the window then hands it what it acts on, once, before the user
// can reach it. It talks to the devices through that context, never to the
// window's own widgets.
class FormPanel : public QFrame
{
    Q_OBJECT

public:
    using QFrame::QFrame;

    void attach(DeviceContext &devices);
    // The window offers the commands only once a device was chosen.
    virtual void setCommandsEnabled(bool enabled);
    // The widgets Tab stops at, in the order the panel's form gives.
    QList<QWidget *> tabStops() const;

protected:
    // Connects to the context's news; runs once, from attach().
    virtual void attached() {}
    // The chosen device, or "Select device" and false.
    bool requireChosen();

    DeviceContext *context = nullptr;
};
