#include "access/announcer.h"

#include "access/accessibility.h"
#include "access/notifier.h"

#include <QAccessible>
#include <QLatin1StringView>

#include <utility>

namespace {

AnnouncementRecorder &recorder()
{
    static AnnouncementRecorder installed;
    return installed;
}

PlatformNotifier &notifier()
{
    static PlatformNotifier installed = raisePlatformNotification;
    return installed;
}

// The announcer reads as a notification of its last text.
QAccessibleInterface *announcerInterface(const QString &className, QObject *object)
{
    if (className != QLatin1StringView("Announcer") || !object || !object->isWidgetType())
        return nullptr;
    auto *announcer = static_cast<Announcer *>(object);
    return new AccessibleReading(announcer, QAccessible::Notification,
                                 [announcer] { return announcer->text(); });
}

} // namespace

void setAnnouncementRecorder(AnnouncementRecorder installed)
{
    recorder() = std::move(installed);
}

void setPlatformNotifier(PlatformNotifier installed)
{
    notifier() = installed ? std::move(installed) : raisePlatformNotification;
}

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    QAccessible::installFactory(announcerInterface); // before it first reads as anything
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, 1, 1);
    hide();
}

Announcer::~Announcer() = default;

void Announcer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    notifier()(window(), text);
    if (recorder())
        recorder()(text);
    else if (!QAccessible::isActive())
        return;
    m_text = text;
    // A client keeps the names it has read until told of a new one, and would present the
    // notification with its last text.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
    // Polite: new lines are news, not an emergency that must cut in (Orca 48 speaks every
    // announcement as it comes, as Orca 43 does a notification).
    QAccessibleAnnouncementEvent announcement(this, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    // Shown again, the notification is presented again with its new text (once the window shows,
    // if it does not yet).
    hide();
    show();
#endif
}

void Announcer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Hidden again once assistive technology has been told it showed, it leaves no stray copy for
    // a user who moves from object to object; its name stays for a client that reads it later.
    QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void Announcer::paintEvent(QPaintEvent *)
{
    // Nothing to draw: the announcer is heard, not seen.
}
