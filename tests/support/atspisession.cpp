#include "atspisession.h"

#include "expected.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace support {

namespace {

constexpr int kStartTimeoutMs = 60'000;
// An action is over once the program has been quiet on the accessibility bus this long.
constexpr int kQuietMs = 120;

// What a sanitizer prints when it finds a fault.
const QStringList kSanitizerReports = {u"ERROR: AddressSanitizer"_s, u"ERROR: LeakSanitizer"_s,
                                       u"runtime error:"_s, u"UndefinedBehaviorSanitizer"_s};

// Whether a leak report holds only what Qt 6.4's AT-SPI bridge loses on its own: it keeps a copy
// of each key event (88 bytes, and its text) until the accessibility registry answers for it, and
// drops the copy without freeing it where the key's widget has gone meanwhile, as a box's button
// has once the box closes on that key's press. Such a leak was allocated by Qt's own code, with no
// frame of ours: a direct leak of 88 bytes whose stack is operator new and one frame of Qt Gui.
bool onlyQtsKeyCopies(const QString &log)
{
    if (!log.contains(u"ERROR: LeakSanitizer"_s) || log.contains(u"ERROR: AddressSanitizer"_s) ||
        log.contains(u"runtime error:"_s))
        return false;
    static const QRegularExpression direct(u"Direct leak of (\\d+) byte\\(s\\) in (\\d+) "
                                           u"object\\(s\\) allocated from:\\n((?:    #.*\\n)*)"_s);
    bool any = false;
    for (const QRegularExpressionMatch &leak : direct.globalMatch(log)) {
        const QStringList frames = leak.captured(3).trimmed().split(u'\n');
        if (leak.captured(1).toInt() != 88 * leak.captured(2).toInt() || frames.size() != 2 ||
            !frames[0].contains(u"in operator new"_s) ||
            !frames[1].contains(u"(/lib/x86_64-linux-gnu/libQt6Gui.so.6+"_s))
            return false;
        any = true;
    }
    return any;
}

} // namespace

int Tree::find(const QString &role, const QString &name, int n) const
{
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i].role == role && objects[i].name == name && n-- == 0)
            return i;
    return -1;
}

int Tree::findChild(int parent, const QString &role, const QString &name) const
{
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i].parent == parent && objects[i].role == role && objects[i].name == name)
            return i;
    return -1;
}

int Tree::findRole(const QString &role) const
{
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i].role == role)
            return i;
    return -1;
}

QList<int> Tree::children(int parent) const
{
    QList<int> found;
    for (int i = parent + 1; i < objects.size(); ++i)
        if (objects[i].parent == parent)
            found.append(i);
    return found;
}

QRect Tree::shown(int i) const
{
    QRect rect = objects[i].extents;
    for (int a = objects[i].parent; a >= 0; a = objects[a].parent)
        if (objects[a].role != u"application"_s)
            rect &= objects[a].extents;
    return rect;
}

qint64 Tree::totalChars() const
{
    qint64 total = 0;
    for (const Accessible &object : objects)
        total += std::max<qint64>(object.chars, 0);
    return total;
}

AtspiSession::AtspiSession(const QString &test, Events events, int stepTimeoutMs)
    : m_heard(events)
    , m_stepTimeoutMs(stepTimeoutMs)
    , m_desktop(test)
{}

std::optional<QString> AtspiSession::start(const QString &program)
{
    const QDeadlineTimer deadline(kStartTimeoutMs);
    if (const auto failed = m_desktop.start(deadline))
        return failed;

    // The client first, so that it hears the window open.
    m_desktop.run(m_client, QStringLiteral(ABITURIENT_ATSPI_CLIENT),
                  m_heard == Events::Heard ? QStringList{u"--listen"_s} : QStringList{},
                  u"client.log"_s, m_desktop.environment(), true);
    QObject::connect(&m_client, &QProcess::readyReadStandardOutput, &m_client,
                     [this] { readClient(); });
    while (m_replies.isEmpty() && m_client.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        QTest::qWait(20);
    if (m_replies.isEmpty())
        return u"the AT-SPI client did not start (client.log)"_s;
    m_replies.clear();

    QProcessEnvironment environment = m_desktop.environment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // No desktop here announces the accessibility bus to Qt.
    environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    // On Qt's xcb platform, libxkbcommon-x11 hands strndup() a counted name with no zero byte
    // after it, as strndup() allows; the strict string checks read on to a zero byte and stop
    // the program before its window exists.
    if (environment.contains(u"ASAN_OPTIONS"_s))
        environment.insert(u"ASAN_OPTIONS"_s,
                           environment.value(u"ASAN_OPTIONS"_s) + u":strict_string_checks=0"_s);
    m_desktop.run(m_program, program, {}, u"program.log"_s, environment);
    if (!m_program.waitForStarted(kStartTimeoutMs))
        return u"the program did not start: "_s + m_program.errorString();
    // The window is there once the X server holds it and the walk finds its frame.
    while (!deadline.hasExpired()) {
        if (const auto gone = fault())
            return gone;
        if (m_window == 0) {
            QString found;
            xdotool({u"search"_s, u"--name"_s, u"^"_s + expected::windowCaption + u'$'}, &found);
            if (!found.trimmed().isEmpty())
                m_window = found.split(u'\n').front().toLongLong();
        }
        if (const auto tree = walk(true, false);
            m_window != 0 && tree && tree->find(u"frame"_s, expected::windowCaption) >= 0)
            return std::nullopt;
        QTest::qWait(100);
    }
    return u"the window did not show (program.log, client.log)"_s;
}

void AtspiSession::readClient()
{
    while (m_client.canReadLine()) {
        const QJsonObject record = QJsonDocument::fromJson(m_client.readLine()).object();
        if (record.contains(u"event"_s)) {
            m_events.append(record);
            m_lastEvent.restart();
        } else {
            m_replies.append(record);
        }
    }
}

std::optional<QJsonObject> AtspiSession::request(const QString &line)
{
    readClient();
    m_replies.clear();
    m_client.write((line + u'\n').toUtf8());
    const QDeadlineTimer deadline(m_stepTimeoutMs);
    while (m_replies.isEmpty() && m_client.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        m_client.waitForReadyRead(50);
        readClient();
    }
    if (m_replies.isEmpty())
        return std::nullopt;
    return m_replies.takeFirst();
}

std::optional<Tree> AtspiSession::walk(bool cold, bool texts)
{
    QString line = u"walk "_s + QFileInfo(m_program.program()).fileName();
    if (cold)
        line += u" cold"_s;
    if (texts)
        line += u" texts"_s;
    const auto reply = request(line);
    if (!reply || !reply->contains(u"walk"_s))
        return std::nullopt;
    Tree tree;
    for (const QJsonValue value : reply->value(u"walk"_s).toArray()) {
        const QJsonObject o = value.toObject();
        Accessible a;
        a.role = o[u"role"_s].toString();
        a.name = o[u"name"_s].toString();
        a.text = o[u"text"_s].toString();
        if (o.contains(u"chars"_s))
            a.chars = qint64(o[u"chars"_s].toDouble());
        for (const QJsonValue state : o[u"states"_s].toArray())
            a.states.insert(state.toString());
        a.extents =
            QRect(o[u"x"_s].toInt(), o[u"y"_s].toInt(), o[u"w"_s].toInt(), o[u"h"_s].toInt());
        a.parent = o[u"parent"_s].toInt();
        tree.objects.append(a);
    }
    tree.ms = reply->value(u"ms"_s).toDouble();
    for (const QJsonValue error : reply->value(u"errors"_s).toArray())
        tree.errors.append(error.toString());
    const QJsonObject slowest = reply->value(u"slowest"_s).toObject();
    tree.slowest = slowest[u"role"_s].toString() + u" \""_s + slowest[u"name"_s].toString() + u'"';
    tree.slowestMs = slowest[u"ms"_s].toDouble();
    if (tree.objects.isEmpty())
        return std::nullopt;
    return tree;
}

std::optional<qint64> AtspiSession::chars(int object)
{
    const auto reply = request(u"chars %1"_s.arg(object));
    if (!reply || !reply->contains(u"chars"_s))
        return std::nullopt;
    return qint64(reply->value(u"chars"_s).toDouble());
}

QList<QJsonObject> AtspiSession::settle()
{
    const QDeadlineTimer deadline(m_stepTimeoutMs);
    m_lastEvent.start();
    while (m_lastEvent.elapsed() < kQuietMs && !deadline.hasExpired() && !fault()) {
        m_client.waitForReadyRead(20);
        readClient();
    }
    return std::exchange(m_events, {});
}

std::optional<QString> AtspiSession::xdotool(const QStringList &arguments, QString *output)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_desktop.environment());
    xdotool.start(u"xdotool"_s, arguments);
    if (!xdotool.waitForFinished(m_stepTimeoutMs) || xdotool.exitStatus() != QProcess::NormalExit)
        return u"xdotool %1 did not finish"_s.arg(arguments.join(u' '));
    if (output)
        *output = QString::fromUtf8(xdotool.readAllStandardOutput());
    return std::nullopt;
}

std::optional<QString> AtspiSession::click(const Tree &tree, int object, const char *button)
{
    if (object < 0 || object >= tree.objects.size())
        return u"no such object in the tree to click"_s;
    const QPoint at = tree.shown(object).center();
    return xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s,
                    QString::fromLatin1(button)});
}

void AtspiSession::setClipboard(const QString &text)
{
    endProcess(m_clipboard);
    // -quiet keeps xclip in the foreground, serving the clipboard, so that it ends by its own id.
    m_desktop.run(m_clipboard, u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-quiet"_s},
                  u"xclip.log"_s, m_desktop.environment());
    m_clipboard.waitForStarted(kStartTimeoutMs);
    m_clipboard.write(text.toUtf8());
    m_clipboard.closeWriteChannel();
    // xclip takes the clipboard once it has read all of its input, and then says so.
    const QDeadlineTimer deadline(kStartTimeoutMs);
    QFile log(m_desktop.path(u"xclip.log"_s));
    while (!deadline.hasExpired() && m_clipboard.state() == QProcess::Running &&
           !(log.open(QIODevice::ReadOnly) && log.readAll().contains("Waiting for selection"))) {
        log.close();
        QTest::qWait(20);
    }
}

std::optional<QString> AtspiSession::fault() const
{
    QFile log(m_desktop.path(u"program.log"_s));
    if (log.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(log.readAll());
        for (const QString &report : kSanitizerReports)
            if (text.contains(report) && !onlyQtsKeyCopies(text))
                return u"a sanitizer report (program.log): "_s +
                       text.mid(text.indexOf(report), 2'000);
    }
    if (m_program.state() == QProcess::NotRunning)
        return u"the program has ended, exit code %1 (program.log)"_s.arg(m_program.exitCode());
    return std::nullopt;
}

std::optional<QString> AtspiSession::quit(const QPoint &exitButton)
{
    // Qt keeps a copy of each key event until the accessibility registry has answered for it, and
    // loses the copies still waiting when the program ends, which LeakSanitizer then reports: on
    // a busy machine the last keys' answers are given time to arrive.
    QTest::qWait(1'000);
    xdotool({u"mousemove"_s, QString::number(exitButton.x()), QString::number(exitButton.y()),
             u"click"_s, u"1"_s});
    if (!m_program.waitForFinished(kStartTimeoutMs))
        return u"the program did not end on its exit button"_s;
    if (const auto problem = fault(); problem && !problem->startsWith(u"the program has ended"_s))
        return problem;
    if (m_program.exitStatus() != QProcess::NormalExit || m_program.exitCode() != 0)
        return u"the program ended with exit code %1 (program.log)"_s.arg(m_program.exitCode());
    return std::nullopt;
}

void AtspiSession::stop()
{
    endProcess(m_clipboard);
    endProcess(m_program);
    m_client.closeWriteChannel();
    if (!m_client.waitForFinished(5'000))
        endProcess(m_client);
    m_desktop.stop();
}

} // namespace support
