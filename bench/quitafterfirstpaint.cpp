// Benchmark-only: linked into a program beside its own main(), it makes that program quit as soon
// as its first window has been painted once. The start-up benchmark builds our program's very own
// main.cpp with this file, and the baseline with it too, so that both stop at the same point.
//
// An application-wide event filter, installed when the application object is made, waits for the
// first paint event of a top-level widget and then queues quit(). The queued call runs only after
// the paint pass that sent that event has painted every child and flushed the backing store to
// the platform, so the process ends right after its window is first on screen.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};

void installQuitAfterFirstPaint()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new QuitAfterFirstPaint(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitAfterFirstPaint)
