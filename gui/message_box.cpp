#include "gui/message_box.h"

#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>

// The images live in this static library; they must be registered by hand.
static void registerResources()
{
    Q_INIT_RESOURCE(resources);
}

void ensureResources()
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
}

namespace messages {
namespace {

struct Pending
{
    QString title;
    QString text;
    QString details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool reportFont = false;
    std::function<void()> closed;
};

// Lives as a child of the widget the boxes belong to.
class MessageQueue : public QObject
{
public:
    explicit MessageQueue(QWidget *owner)
        : QObject(owner)
        , owner(owner)
    {
        setObjectName(QStringLiteral("darura_message_queue"));
    }

    static MessageQueue *of(QWidget *owner)
    {
        auto *queue = owner->findChild<MessageQueue *>(QStringLiteral("darura_message_queue"),
                                                       Qt::FindDirectChildrenOnly);
        return queue ? queue : new MessageQueue(owner);
    }

    void post(Pending message)
    {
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
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::ApplicationModal);
        if (message.reportFont)
            box->setFont(QFont(QStringLiteral("Segoe UI"), 12));
        box->setWindowTitle(message.title);
        box->setWindowIcon(QIcon::fromTheme(QStringLiteral("nivo-darura"),
                                            QIcon(QStringLiteral(":/img/logos/icon_Corvanta.png"))));
        box->setIcon(message.icon);
        box->setText(message.text);
        if (!message.details.isEmpty())
            box->setInformativeText(message.details);
        box->setStandardButtons(QMessageBox::Ok);
        current = box;
        QObject::connect(box, &QMessageBox::finished, this, [this, closed = message.closed] {
            current = nullptr;
            if (closed)
                closed();
            showNext();
        });
        box->show();
    }

    QWidget *owner;
    QList<Pending> pending;
    QPointer<QMessageBox> current;
};

void post(QWidget *owner, Pending message)
{
    ensureResources();
    MessageQueue::of(owner)->post(std::move(message));
}

} // namespace

void showMessage(QWidget *owner, const QString &text, QMessageBox::Icon icon, std::function<void()> closed)
{
    post(owner, Pending{QStringLiteral("Information"), text, QString(), icon, true, std::move(closed)});
}

void showWarning(QWidget *owner, const QString &text, std::function<void()> closed)
{
    post(owner, Pending{QStringLiteral("Warning"), text, QString(), QMessageBox::Warning, false, std::move(closed)});
}

void showNetworkError(QWidget *owner, const QString &text, const QString &details, std::function<void()> closed)
{
    post(owner, Pending{QStringLiteral("Error"), text, details, QMessageBox::Information, false, std::move(closed)});
}

QIcon programIcon()
{
    ensureResources();
    return QIcon::fromTheme(QStringLiteral("nivo-darura"), QIcon(QStringLiteral(":/img/logos/icon_logo_Corvanta.png")));
}

} // namespace messages
