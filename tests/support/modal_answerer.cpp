// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include "modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

ModalAnswerer::ModalAnswerer(QObject *parent)
    : QObject(parent)
{
    // Polling every 10 ms still answers a box opened inside another modal loop, because the timer
    // fires from whatever event loop is running.
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start(10);
}

ModalAnswerer::~ModalAnswerer() = default;

QStringList ModalAnswerer::texts() const
{
    QStringList result;
    for (const Seen &s : log)
        result << s.text;
    return result;
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A dialog whose handler is queued or running is skipped, so it is neither recorded nor
    // answered again while the handler works on it.
    if (!modal || modal == handling)
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        Seen s;
        s.className = QString::fromLatin1(box->metaObject()->className());
        s.title = box->windowTitle();
        s.text = box->text();
        s.details = box->informativeText();
        s.icon = box->icon();
        s.buttonCount = int(box->buttons().size());
        s.buttons = box->standardButtons();
        s.defaultButton = box->standardButton(box->defaultButton());
        s.fontFamily = box->font().family();
        s.fontPointSize = box->font().pointSize();
        s.plainText = box->textFormat() == Qt::PlainText;
        // plainText starts from the box's own format and is cleared by any non-empty label that is
        // not plain text or that opens links, so a plain box with a rich informative label counts
        // as not plain.
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (!label->text().isEmpty() && (label->textFormat() != Qt::PlainText || label->openExternalLinks()))
                s.plainText = false;
        }
        log.append(s);
        // A queued answer is used only if this box offers that button; otherwise it stays queued
        // for a later box and the default button is clicked instead.
        if (!answers.isEmpty() && box->button(answers.first())) {
            box->button(answers.takeFirst())->click();
            return;
        }
        if (box->defaultButton()) {
            box->defaultButton()->click();
            return;
        }
        // With no default button, done(Ok) closes the box with Ok as its result.
        box->done(QMessageBox::Ok);
        return;
    }
    auto *dialog = qobject_cast<QDialog *>(modal);
    // A progress dialog is left to run; a test that cancels it says so.
    if (!dialog || qobject_cast<QProgressDialog *>(dialog))
        return;
    const auto *apply = dialog->findChild<QAbstractButton *>(QStringLiteral("pushButton_Apply"));
    // A disabled Apply button means the dialog is still busy: it is neither logged nor answered
    // until a later poll finds it enabled.
    if (apply && !apply->isEnabled())
        return;
    Seen s;
    s.className = QString::fromLatin1(dialog->metaObject()->className());
    s.title = dialog->windowTitle();
    log.append(s);
    if (handlers.isEmpty()) {
        dialog->reject();
        return;
    }
    // Run the handler from the dialog's own loop, not from inside this timer:
    // a box it opens must find the timer free to answer it.
    handling = dialog;
    DialogHandler handler = handlers.takeFirst();
    // If the dialog is destroyed before the queued call runs, the guard is null and the handler is
    // skipped, yet handling is still cleared.
    QPointer<QDialog> guard(dialog);
    QMetaObject::invokeMethod(
        this,
        [this, handler, guard] {
            if (guard)
                handler(guard);
            handling = nullptr;
        },
        Qt::QueuedConnection);
}
