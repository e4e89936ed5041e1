// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QLineEdit>

// The list's filter field. Its clear button takes its icon from the
// desktop's icon theme, whose whole index Qt reads on first use: a
// megabyte and several milliseconds that the window's start does without.
// The button comes when the field first takes the focus, before anything
// can be typed in it; it shows, as always, only while there is text.
class FilterField : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override;
};
