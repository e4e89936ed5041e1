// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <QtTest>

// What a user sees of a form, whatever the form's source says: which
// controls show and where, whether one hides another, whether each field
// says what it is, and where Tab takes the focus. Each check returns the
// faults it found, as words, so that a failing test names them.
namespace form {

inline bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

inline bool isControl(const QWidget *widget)
{
    if (isField(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget))
        return true;
    const auto *label = qobject_cast<const QLabel *>(widget);
    return label && (!label->text().isEmpty() || !label->pixmap().isNull());
}

// The visible controls of `top` by their names, but the parts of another
// control (a list's header, a combo's list): a label is no control's part.
inline QList<QWidget *> controls(QWidget &top)
{
    QList<QWidget *> found;
    for (QWidget *widget : top.findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->objectName().isEmpty() || !isControl(widget))
            continue;
        bool part = false;
        for (QWidget *up = widget->parentWidget(); up && up != &top; up = up->parentWidget())
            part = part || (isControl(up) && !qobject_cast<QLabel *>(up));
        if (!part)
            found << widget;
    }
    return found;
}

inline QRect placeOf(const QWidget *widget, const QWidget &top)
{
    return QRect(widget->mapTo(&top, QPoint()), widget->size());
}

// Where a control draws: a label only where its text or image is.
inline QRect drawnPlace(const QWidget *widget, const QWidget &top)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (!label)
        return placeOf(widget, top);
    const QRect inside = label->contentsRect();
    const QSize content = label->sizeHint().boundedTo(inside.size());
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(), content, inside);
    return drawn.translated(label->mapTo(&top, QPoint()));
}

// The part of a widget its parents leave in view.
inline QRect shownPart(const QWidget *widget, const QWidget &top)
{
    QRect shown = placeOf(widget, top);
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        shown &= placeOf(up, top);
        if (up == &top)
            break;
    }
    return shown;
}

// Controls that lie over one another, or that their parents cut off.
inline QStringList hiddenControls(QWidget &top)
{
    QStringList faults;
    const QList<QWidget *> shown = controls(top);
    for (QWidget *widget : shown) {
        if (shownPart(widget, top) != placeOf(widget, top))
            faults << QStringLiteral("%1 is cut off").arg(widget->objectName());
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = drawnPlace(shown.at(i), top);
            const QRect b = drawnPlace(shown.at(j), top);
            if (a.intersects(b))
                faults << QStringLiteral("%1 and %2 overlap").arg(shown.at(i)->objectName(), shown.at(j)->objectName());
        }
    }
    return faults;
}

// Each visible field has a label that leads to it (its buddy) and names it,
// and the same name for screen readers; a field without a label shows its
// name inside it while it is empty.
inline QStringList unnamedFields(QWidget &top)
{
    QHash<QWidget *, QLabel *> labelOf;
    for (QLabel *label : top.findChildren<QLabel *>()) {
        if (label->buddy())
            labelOf.insert(label->buddy(), label);
    }
    QStringList faults;
    for (QWidget *field : controls(top)) {
        if (!isField(field))
            continue;
        const QString name = field->accessibleName();
        if (name.isEmpty()) {
            faults << QStringLiteral("%1 has no accessible name").arg(field->objectName());
            continue;
        }
        if (QLabel *label = labelOf.value(field)) {
            if (!label->isVisible() || !label->text().contains(name, Qt::CaseInsensitive))
                faults << QStringLiteral("%1 is labelled \"%2\", not \"%3\"")
                              .arg(field->objectName(), label->isVisible() ? label->text() : QString(), name);
            continue;
        }
        const auto *edit = qobject_cast<QLineEdit *>(field);
        if (!edit || edit->placeholderText() != name)
            faults << QStringLiteral("%1 has no label").arg(field->objectName());
    }
    return faults;
}

// Where Tab takes the focus from `start` until it comes back (or gives up).
inline QStringList tabPath(QWidget *start)
{
    start->activateWindow();
    start->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != start)
        return {QStringLiteral("<%1 takes no focus>").arg(start->objectName())};
    QStringList path{start->objectName()};
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now == start)
            return path;
        path << (now ? now->objectName() : QStringLiteral("<nothing>"));
    }
    return path << QStringLiteral("<never back>");
}

// The visible, enabled controls of `top` the keyboard can reach with Tab.
inline QStringList tabStops(QWidget &top)
{
    // Radio buttons that exclude each other are one stop: the checked one,
    // or the first while none is.
    QStringList stops;
    QHash<QWidget *, int> radiosAt;
    for (QWidget *widget : controls(top)) {
        if (!widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        const auto *radio = qobject_cast<QRadioButton *>(widget);
        if (radio && radio->autoExclusive()) {
            const auto at = radiosAt.constFind(widget->parentWidget());
            if (at == radiosAt.cend())
                radiosAt.insert(widget->parentWidget(), int(stops.size()));
            else if (radio->isChecked())
                stops[*at] = widget->objectName();
            if (at != radiosAt.cend())
                continue;
        }
        stops << widget->objectName();
    }
    return stops;
}

} // namespace form
