#include "widgets/announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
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
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    m_text = text;
    // Shown again, the notification is presented again with its new text.
    hide();
    show();
}

void Announcer::paintEvent(QPaintEvent *)
{
    // Nothing to draw: the announcer is heard, not seen.
}
