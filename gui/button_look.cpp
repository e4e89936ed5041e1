// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/button_look.h"

#include <QPushButton>

namespace {
// Grey on the window's grey, with a grey border: nothing of the blue that
// marks a button to press.
const char *const kDisabledRule = "\n\nQPushButton:disabled {\n"
                                  "background-color: rgb(210, 210, 210);\n"
                                  "border: 2.5px solid rgb(160, 160, 160);\n"
                                  "border-radius: 10px;\n"
                                  "color: rgb(128, 128, 128);\n"
                                  "}";
}

void addDisabledButtonLook(QWidget *root)
{
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        const QString sheet = button->styleSheet();
        if (sheet.startsWith(QLatin1String("QPushButton{")) && !sheet.contains(QLatin1String(":disabled")))
            button->setStyleSheet(sheet + QLatin1String(kDisabledRule));
    }
}
