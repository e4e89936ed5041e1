// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers
#include "gui/lazy_popup_combo_box.h"

#include <QChildEvent>
#include <QEvent>
#include <QFrame>

void LazyPopupComboBox::showPopup()
{
    passPendingChanges();
    QComboBox::showPopup();
}

void LazyPopupComboBox::changeEvent(QEvent *event)
{
    const bool font = event->type() == QEvent::FontChange;
    const bool style = event->type() == QEvent::StyleChange;
    if ((font || style) && !hasPopup()) {
        (font ? fontPending : stylePending) = true;
        updateGeometry();
        QWidget::changeEvent(event);
        return;
    }
    if (font)
        fontPending = false;
    if (style)
        stylePending = false;
    QComboBox::changeEvent(event);
}

bool LazyPopupComboBox::event(QEvent *event)
{
    // Whatever builds the popup first (an assistive tool asking for the
    // list, say), it gets the list's font and style soon after; not from
    // inside its own building, which is not finished yet.
    if (event->type() == QEvent::ChildAdded && (stylePending || fontPending)
        && qobject_cast<QFrame *>(static_cast<QChildEvent *>(event)->child()))
        QMetaObject::invokeMethod(this, &LazyPopupComboBox::passPendingChanges, Qt::QueuedConnection);
    return QComboBox::event(event);
}

void LazyPopupComboBox::passPendingChanges()
{
    // In the order a style sheet's polish gives them: the style, then the
    // font. QComboBox builds the popup on the first.
    for (bool *pending : {&stylePending, &fontPending}) {
        if (!*pending)
            continue;
        *pending = false;
        QEvent change(pending == &stylePending ? QEvent::StyleChange : QEvent::FontChange);
        QComboBox::changeEvent(&change);
    }
}

bool LazyPopupComboBox::hasPopup() const
{
    // The popup is the list's one frame of its own.
    return findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}
