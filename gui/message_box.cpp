// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 NIVO Darura developers

#include <QCoreApplication>

#include "gui/message_box.h"

#include "gui/bundled_images.h"

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPointer>

namespace messages {
namespace {

// One queued box: its text and buttons, plus what to run when it closes.
struct Pending
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString details;
    // Only showMessage() and confirmReset() set this; the box then uses Segoe UI at 12 points.
    bool reportFont = false;
    // Runs first, on any answer.
    std::function<void()> closed;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Runs after `closed`, and only when the user chose `acceptButton`.
    QMessageBox::StandardButton acceptButton = QMessageBox::NoButton;
    std::function<void()> accepted;
    // Runs after `closed` on any other answer.
    std::function<void()> declined;
};

// Lives as a child of the widget the boxes belong to.
class MessageQueue : public QObject
{
public:
    // One queue per owner widget. Being the owner's child, it is deleted with the owner, and any
    // waiting messages go with it.
    explicit MessageQueue(QWidget *widget)
        : QObject(widget)
        , owner(widget)
    {
        setObjectName(QStringLiteral("darura_message_queue"));
    }

    // The queue is found by its object name among the owner's direct children and created on first
    // use.
    static MessageQueue *of(QWidget *owner)
    {
        auto *queue
            = owner->findChild<MessageQueue *>(QStringLiteral("darura_message_queue"), Qt::FindDirectChildrenOnly);
        return queue ? queue : new MessageQueue(owner);
    }

    void post(Pending message)
    {
        // Boxes show one at a time, in posting order. A message posted while a box is open waits
        // until that box closes.
        pending.append(std::move(message));
        if (!current)
            showNext();
    }

private:
    void showNext()
    {
        if (pending.isEmpty())
            return;
        Pending message = pending.takeFirst();
        auto *box = new QMessageBox(owner);
        // current is a QPointer, so it also becomes null when the box deletes itself on close.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        if (message.reportFont)
            box->setFont(QFont(QStringLiteral("Segoe UI"), 12));
        box->setWindowTitle(message.title);
        box->setWindowIcon(QIcon(bundledImage(kBoxIconImage)));
        box->setIcon(message.icon);
        // Boxes name devices by what they call themselves: their text is
        // shown as it is, never read as markup, and no link in it is followed.
        box->setTextFormat(Qt::PlainText);
        box->setText(message.text);
        if (!message.details.isEmpty())
            box->setInformativeText(message.details);
        // The informative label, found by Qt's object name, is set to plain text too. No label of
        // the box opens links.
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->objectName() == QLatin1String("qt_msgbox_informativelabel"))
                label->setTextFormat(Qt::PlainText);
            label->setOpenExternalLinks(false);
        }
        box->setStandardButtons(message.buttons);
        if (message.defaultButton != QMessageBox::NoButton)
            box->setDefaultButton(message.defaultButton);
        current = box;
        // The callbacks are copied into the lambda, because message is local to this call.
        QObject::connect(box, &QMessageBox::finished, this,
                         [this, box, closed = message.closed, acceptButton = message.acceptButton,
                          accepted = message.accepted, declined = message.declined] {
                             current = nullptr;
                             // Only the accept button counts as chosen. Example: in
                             // confirmReset(), Reset runs closed then accepted, while Cancel or
                             // closing the box runs closed then declined.
                             const bool chosen = acceptButton != QMessageBox::NoButton
                                 && box->standardButton(box->clickedButton()) == acceptButton;
                             if (closed)
                                 closed();
                             if (chosen && accepted)
                                 accepted();
                             else if (!chosen && declined)
                                 declined();
                             // The next queued box appears only after this one's callbacks have
                             // run.
                             showNext();
                         });
        box->show();
    }

    QWidget *owner;
    QList<Pending> pending;
    QPointer<QMessageBox> current;
};

Pending pending(const QString &title, const QString &text, QMessageBox::Icon icon)
{
    Pending message;
    message.title = title;
    message.text = text;
    message.icon = icon;
    return message;
}

void post(QWidget *owner, Pending message)
{
    MessageQueue::of(owner)->post(std::move(message));
}

} // namespace

void showMessage(QWidget *owner, const QString &text, QMessageBox::Icon icon, std::function<void()> closed)
{
    // The title is always "Information", whatever icon is passed.
    Pending message = pending(QCoreApplication::translate("messages", "Information"), text, icon);
    message.reportFont = true;
    message.closed = std::move(closed);
    post(owner, std::move(message));
}

void showWarning(QWidget *owner, const QString &text, std::function<void()> closed)
{
    Pending message = pending(QCoreApplication::translate("messages", "Warning"), text, QMessageBox::Warning);
    message.closed = std::move(closed);
    post(owner, std::move(message));
}

void showNetworkError(QWidget *owner, const QString &text, const QString &details, std::function<void()> closed)
{
    // The title is "Error", but the icon is Information. details go into the informative text.
    Pending message = pending(QCoreApplication::translate("messages", "Error"), text, QMessageBox::Information);
    message.details = details;
    message.closed = std::move(closed);
    post(owner, std::move(message));
}

void confirmReset(QWidget *owner, const QString &text, std::function<void()> reset, std::function<void()> cancelled)
{
    Pending message = pending(QCoreApplication::translate("messages", "Warning"), text, QMessageBox::Warning);
    message.reportFont = true;
    message.buttons = QMessageBox::Reset | QMessageBox::Cancel;
    // With Cancel as the default, pressing Enter does not reset.
    message.defaultButton = QMessageBox::Cancel;
    message.acceptButton = QMessageBox::Reset;
    message.accepted = std::move(reset);
    message.declined = std::move(cancelled);
    post(owner, std::move(message));
}

QIcon programIcon()
{
    return QIcon(bundledImage(kProgramIconImage));
}

} // namespace messages
