// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

// Answers the modal boxes and dialogs that the code under test opens:
// every message box is recorded and answered with the next queued answer
// it offers, else with its default button as Enter would, else closed with
// OK; a dialog is handed to the next queued handler (or closed when none is
// queued). A dialog busy with what its handler asked (its Apply button
// disabled) is left alone until it is ready again, and a progress dialog
// is left to run.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString className;
        QString title;
        QString text;
        QString details; // a message box's informative text
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttonCount = 0;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString fontFamily;
        int fontPointSize = 0;
        // Every text of the box shown as plain text, no link followed.
        bool plainText = false;
    };
    using DialogHandler = std::function<void(QDialog *)>;

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    void queueDialogHandler(DialogHandler handler) { handlers.append(std::move(handler)); }
    void queueBoxAnswer(QMessageBox::StandardButton button) { answers.append(button); }
    const QList<Seen> &seen() const { return log; }
    QStringList texts() const;
    void clear() { log.clear(); }

private:
    void poll();

    QTimer timer;
    QList<Seen> log;
    QList<DialogHandler> handlers;
    QList<QMessageBox::StandardButton> answers;
    QObject *handling = nullptr;
};
