// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

// Names the running program to the desktop: its application name, version
// and desktop entry. Call once, after the application object exists.
//
// No display name is set. Qt's window-system plugins append the display
// name to every window title that does not already end with it, so the
// boxes and dialogs would read "Information — NIVO Darura" instead of
// "Information". The main window's title is the program's name already.
void setApplicationIdentity();
