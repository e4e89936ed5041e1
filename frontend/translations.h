// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QLocale>

class QCoreApplication;

// Both programs speak the desktop's language: our own translation, built
// into the program, and Qt's for its standard texts (dialog buttons,
// context menus, command-line help), from the system's Qt translations.
// English is the source language and needs neither; a language we have no
// translation for stays English. The translators belong to `app`.
void installTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());
