// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#pragma once

#include <QComboBox>

// A list of the form that builds its popup when the user first opens it.
// QComboBox builds its popup as soon as the list's font or style changes,
// and the forms give each list its own font and style sheet: every popup
// of the window was built at start-up, before anyone could open one. This
// list keeps those changes and hands them to QComboBox when the popup is
// first needed, so that the popup looks and behaves as before. Its own
// box takes the font and style at once, as any widget does.
class LazyPopupComboBox : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool hasPopup() const;
    void passPendingChanges();

    bool stylePending = false;
    bool fontPending = false;
};
