// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QIcon>
#include <QMessageBox>
#include <QString>

#include <functional>

// The program's report boxes. A box is modal to the whole application but
// never blocks its caller: it opens and returns at once. Boxes posted while
// one is open wait their turn, so the user reads them in the order they
// were posted. `closed` runs once the user has closed the box. Every box
// shows its text as plain text: device names and host names in it are
// never read as markup.
namespace messages {

// Title "Information" whatever the icon, font "Segoe UI" 12 pt, one OK
// button: the box every action reports through.
void showMessage(QWidget *owner, const QString &text, QMessageBox::Icon icon, std::function<void()> closed = {});

// Title "Warning": the credential length rules.
void showWarning(QWidget *owner, const QString &text, std::function<void()> closed = {});

// Title "Error": the network could not be used. `details` goes on a second
// line when not empty.
void showNetworkError(QWidget *owner, const QString &text, const QString &details, std::function<void()> closed = {});

// Asks before a command that cannot be undone: title "Warning", the
// warning icon, the buttons Reset and Cancel. Cancel is the default, so
// Enter, Escape and closing the box all keep things as they are; `reset`
// runs only when the user chose Reset, `cancelled` on any other answer.
void confirmReset(QWidget *owner, const QString &text, std::function<void()> reset,
                  std::function<void()> cancelled = {});

// The icon of the program's windows: the image it carries, the one it
// installs in the icon theme. Not looked up in the theme: the first look
// reads the theme's whole index, a megabyte and several milliseconds.
QIcon programIcon();

} // namespace messages
