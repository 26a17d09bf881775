// Ends a Qt program as soon as its window is first on screen, saying which window that was. One
// file, two uses: the package test and the wedged session-bus test preload it (built as a module)
// into the program, and the start-up benchmark links it into our program's own main.cpp and into
// the plain-Qt baseline, so that each stops at the same point.
//
// An application-wide event filter, installed when the application object is made, waits for the
// first expose of a top-level window, prints "shown: TITLE WxH" and queues quit(). A widget window
// paints itself and flushes to the platform while it handles that expose, and the queued call runs
// only after that, so the process ends right after its first paint; the call first prints "painted
// at: MICROSECONDS", the system clock's time since the epoch, the clock of bash's EPOCHREALTIME
// that the start-up benchmark reads before the exec. It links Qt Gui only; the program it watches
// is unchanged.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <chrono>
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
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                std::printf("painted at: %lld\n", static_cast<long long>(now.count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            },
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
