#include "widgets/field.h"

#include <QApplication>
#include <QEvent>
#include <QInputMethod>

Field::Field(QWidget *parent)
    : QLineEdit(parent)
{
    // The blink is the inner text control's timer: each of its events flips the cursor between
    // shown and hidden and repaints it. While the text is huge, the field keeps the events that
    // would hide it. Where a later Qt has no such control, the cursor simply blinks.
    for (QObject *child : children()) {
        if (child->inherits("QWidgetLineControl")) {
            m_control = child;
            m_control->installEventFilter(this);
            break;
        }
    }
}

Field::~Field() = default;

bool Field::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    // QLineEdit starts the blink again with the cursor shown on each of these.
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
    case QEvent::Show:
        m_cursorShown = true;
        break;
    default:
        break;
    }
    return handled;
}

bool Field::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && event->type() == QEvent::Timer) {
        if (m_cursorShown && text().size() >= kSteadyCursorFrom)
            return true; // the cursor stays shown, and nothing is repainted
        m_cursorShown = !m_cursorShown;
    }
    return QLineEdit::eventFilter(watched, event);
}

void Field::keyReleaseEvent(QKeyEvent *event)
{
    // QLineEdit's own release asks for the input panel, starts the blink again with the cursor
    // shown, and repaints the cursor: a whole paint, which measures the whole text (half a second
    // at a million characters, once more after each key's own paint, or after Ctrl+V's).
    if (m_cursorShown && text().size() >= kSteadyCursorFrom) {
        if (!isReadOnly() && qApp->autoSipEnabled())
            QGuiApplication::inputMethod()->show();
        QWidget::keyReleaseEvent(event); // ignored, on to the parent, as QLineEdit's is
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}
