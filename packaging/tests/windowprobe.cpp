// Preloaded into the unpacked program by the package test. It prints the first top-level window
// that the platform exposes, with its title and size, and then ends the program's event loop.
// It links Qt only; the program it watches is the packaged one, unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>

namespace {

class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_reported || event->type() != QEvent::Expose)
            return false;
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isTopLevel() || !window->isExposed())
            return false;
        m_reported = true;
        std::printf("shown: %s %dx%d\n", qUtf8Printable(window->title()), window->width(),
                    window->height());
        std::fflush(stdout);
        // Queued, so that the loop ends even when the window is exposed before it runs.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return false;
    }

private:
    bool m_reported = false;
};

void watchExposes()
{
    QCoreApplication::instance()->installEventFilter(
        new ExposeWatcher(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchExposes)
