/*
 * Runs a throwaway desktop out of a temporary folder. start() brings up the X server, the session
 * bus and the window manager in that order, since each needs what the one before it added to
 * m_environment: first DISPLAY, then the bus address. run() launches these and the callers' own
 * processes, and stop() takes the desktop down in reverse, so that the display outlasts its
 * clients.
 */
#include "privatedesktop.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

#include <sys/prctl.h>

using namespace Qt::StringLiterals;

namespace support {

// SIGTERM comes first, so that the process can clean up; SIGKILL follows only after ten seconds. A
// process that is not running is left alone, so a repeated call does nothing.
void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished(5'000);
    }
}

PrivateDesktop::PrivateDesktop(const QString &test)
    : m_folder(QDir::tempPath() + u'/' + test + u"-XXXXXX"_s)
{}

void PrivateDesktop::run(QProcess &process, const QString &program, const QStringList &arguments,
                         const QString &log, const QProcessEnvironment &environment,
                         bool readOutput)
{
    process.setProcessEnvironment(environment);
    // The kernel sends SIGTERM to the child when the thread that started it dies, so a crashed
    // test leaves no X server behind. The bus goes without: its input pipe closes with the test,
    // the same end of input that stop() gives it.
    if (&process != &m_bus)
        process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With readOutput, standard output stays a pipe for the caller to read and only errors reach
    // the log; otherwise both go there.
    if (readOutput) {
        process.setStandardErrorFile(path(log));
    } else {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(path(log));
    }
    process.start(program, arguments);
}

void PrivateDesktop::stop()
{
    endProcess(m_windowManager);
    if (m_bus.state() != QProcess::NotRunning) {
        m_bus.closeWriteChannel();
        if (!m_bus.waitForFinished(10'000))
            endProcess(m_bus);
    }
    endProcess(m_xvfb);
}

// One deadline covers every wait. A failed step returns its reason and leaves what already runs
// for stop() to end.
std::optional<QString> PrivateDesktop::start(const QDeadlineTimer &deadline)
{
    if (!m_folder.isValid())
        return u"no temporary folder: "_s + m_folder.errorString();
    for (const char *folder : {"home", "runtime"})
        QDir(m_folder.path()).mkdir(QString::fromLatin1(folder));
    QFile::setPermissions(path(u"runtime"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The variables removed here would tie programs to the user's own display, buses and session.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
          "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
          "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "LANGUAGE", "PYTHONHOME", "PYTHONPATH"})
        m_environment.remove(QString::fromLatin1(name));
    const QString home = path(u"home"_s);
    m_environment.insert(u"HOME"_s, home);
    m_environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
    m_environment.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
    m_environment.insert(u"XDG_CACHE_HOME"_s, home + u"/.cache"_s);
    m_environment.insert(u"XDG_RUNTIME_DIR"_s, path(u"runtime"_s));
    m_environment.insert(u"GSETTINGS_BACKEND"_s, u"memory"_s);

    // The X server writes the number of the display it found free to its standard output. It
    // never resets: reset when an early client left, while other X servers and compositors started
    // beside it, it let the window manager in and then never answered it.
    run(m_xvfb, u"Xvfb"_s,
        {u"-displayfd"_s, u"1"_s, u"-noreset"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s,
         u"1920x1080x24"_s},
        u"xvfb.log"_s, m_environment, true);
    while (!m_xvfb.canReadLine() && m_xvfb.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        m_xvfb.waitForReadyRead(100);
    // The loop waited for a whole line, so a half-written number is never taken: "5" and a newline
    // give DISPLAY ":5". A server that ended or ran late leaves this empty.
    const QString display = QString::fromLatin1(m_xvfb.readLine()).trimmed();
    if (display.isEmpty())
        return u"Xvfb did not start (xvfb.log)"_s;
    m_environment.insert(u"DISPLAY"_s, u':' + display);

    // The session bus prints its address once the accessibility bus is up on it.
    run(m_bus, u"dbus-run-session"_s, {u"--"_s, u"sh"_s, QStringLiteral(ABITURIENT_SESSION_SCRIPT)},
        u"bus.log"_s, m_environment, true);
    while (!m_bus.canReadLine() && m_bus.state() != QProcess::NotRunning && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    const QString bus = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (bus.isEmpty())
        return u"the session bus with the accessibility bus did not start (bus.log)"_s;
    m_environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, bus);

    // Without a window manager, a closed box leaves the focus nowhere and later keys are lost.
    const QString managing = path(u"window-manager-started"_s);
    // Openbox runs the startup command once it is up, so the touched file serves as its ready
    // signal.
    run(m_windowManager, u"openbox"_s,
        {u"--sm-disable"_s, u"--startup"_s, u"touch '%1'"_s.arg(managing)}, u"openbox.log"_s,
        m_environment);
    while (!QFile::exists(managing) && m_windowManager.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        QTest::qWait(50);
    if (!QFile::exists(managing))
        return u"openbox did not start (openbox.log)"_s;
    return std::nullopt;
}

} // namespace support
