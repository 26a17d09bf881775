// A private desktop for the tests and benchmarks that run the real program as on a user's desktop:
// an X server (Xvfb), a session bus with the accessibility bus on it (session.sh) and a window
// manager (openbox), in a temporary folder of their own that also holds each process's log.
// Nothing of the machine's own desktop, if it has one, reaches it. Linux only.
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace support {

// Ends a process by its own id: asked first, then forced.
void endProcess(QProcess &process);

class PrivateDesktop
{
public:
    // The folder is named after `test`.
    explicit PrivateDesktop(const QString &test);
    ~PrivateDesktop() { stop(); }
    Q_DISABLE_COPY_MOVE(PrivateDesktop)

    // Starts the X server, the buses and the window manager by `deadline`; the reason when one
    // does not start.
    std::optional<QString> start(const QDeadlineTimer &deadline);

    // Starts `process` with its output to `log` in the folder, or only its errors when the test
    // reads its output. Should the test itself be ended (CTest's timeout), the process ends with
    // it. The session bus ends by itself then, as its script's input closes, and takes the
    // accessibility bus with it.
    void run(QProcess &process, const QString &program, const QStringList &arguments,
             const QString &log, const QProcessEnvironment &environment, bool readOutput = false);

    // What every process on the desktop is started with: its display, its buses, its own home.
    QProcessEnvironment &environment() { return m_environment; }
    QString path(const QString &name) const { return m_folder.filePath(name); }
    // The folder is kept after a failure, for its logs; its path.
    QString keep()
    {
        m_folder.setAutoRemove(false);
        return m_folder.path();
    }
    // Ends the window manager and the buses, then the X server; the test ends its own first.
    void stop();

private:
    QTemporaryDir m_folder;
    QProcessEnvironment m_environment;
    QProcess m_xvfb, m_bus, m_windowManager;
};

} // namespace support
