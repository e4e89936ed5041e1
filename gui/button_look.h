// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

class QWidget;

// The form gives every push button one style sheet, which says nothing of
// a disabled button: a button that does nothing would look as live as the
// others. This adds the disabled look to each button under `root` that
// carries the form's button style, after its own rules, so that the look
// of an enabled button stays exactly what the form says.
void addDisabledButtonLook(QWidget *root);
