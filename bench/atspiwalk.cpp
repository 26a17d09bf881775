// A screen reader's walk of the window over the real accessibility bus, with huge texts in it:
// the real program (the build's own) with accessibility on, on a private X display with a window
// manager and a private session bus with the accessibility bus (tests/privatedesktop.h), and a
// walking client (atspiwalk.py) that asks every object of the window for its name, role, states,
// extents and text, as a reader reviewing the window does, and times each walk. The window is
// driven as a user drives it, with xdotool: the certificates answered "Так", one unbroken line of
// N characters pasted at the end of the requests pane, then 300,000 and N mixed-script characters
// pasted over the score field's text, the focus left on the field. Each paste goes through the
// clipboard (xclip) and Ctrl+V.
//
//   bench_atspiwalk [--chars=N] [--walks=K]
//
// Each state is walked K times cold (libatspi's cache of the application cleared first, so that
// every answer comes over the bus) and K times warm (what libatspi keeps, as a screen reader has
// it). Characters are UTF-16 units, as the program counts them. The figures are printed beside the
// target; none is asserted. Where a tool is missing it says so and measures nothing.
#include "arguments.h"
#include "expected.h"
#include "privatedesktop.h"
#include "texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace bench;
using namespace Qt::StringLiterals;

namespace {

constexpr double kWalkTargetMs = 1000;
constexpr int kStartTimeoutMs = 60'000;
// Long enough for a walk that takes minutes: the figure is the point, not the timeout.
constexpr int kRequestTimeoutMs = 300'000;

struct Object
{
    QString role, name;
    QStringList states;
    QRect extents;
    int parent = -1;
    qint64 chars = -1; // -1: no text
};

struct Walk
{
    std::vector<Object> objects;
    double ms = 0;
    QStringList errors;
    QString slowest;
    double slowestMs = 0;

    int find(const QString &role, const QString &name, int parent = -2) const
    {
        for (int i = 0; i < int(objects.size()); ++i)
            if (objects[i].role == role && objects[i].name == name &&
                (parent == -2 || objects[i].parent == parent))
                return i;
        return -1;
    }
    qint64 totalChars() const
    {
        qint64 total = 0;
        for (const Object &o : objects)
            total += std::max<qint64>(o.chars, 0);
        return total;
    }
};

class Session
{
public:
    explicit Session(QString program)
        : m_program(std::move(program))
        , m_desktop(QStringLiteral(ABITURIENT_SESSION_SCRIPTS), u"bench_atspiwalk"_s)
    {}
    ~Session()
    {
        endProcess(m_clipboard);
        endProcess(m_window);
        m_walker.closeWriteChannel();
        if (!m_walker.waitForFinished(5'000))
            endProcess(m_walker);
        m_desktop.stop();
    }
    Q_DISABLE_COPY_MOVE(Session)

    std::optional<QString> start();
    std::optional<Walk> walk(bool cold);
    std::optional<qint64> chars(int object);
    void xdotool(const QStringList &arguments);
    void click(const Walk &walk, int object)
    {
        const QPoint centre = walk.objects[object].extents.center();
        xdotool({u"mousemove"_s, QString::number(centre.x()), QString::number(centre.y()),
                 u"click"_s, u"1"_s});
    }
    // Puts `text` on the clipboard, owned by xclip until the next call or the end.
    void setClipboard(const QString &text);
    QString keep() { return m_desktop.keep(); }

private:
    std::optional<QJsonObject> request(const QString &line);

    const QString m_program;
    PrivateDesktop m_desktop;
    QProcess m_walker, m_window, m_clipboard;
};

std::optional<QString> Session::start()
{
    const QDeadlineTimer deadline(kStartTimeoutMs);
    if (const auto failed = m_desktop.start(deadline))
        return failed;
    QProcessEnvironment environment = m_desktop.environment();
    m_desktop.run(m_walker, QStringLiteral(ABITURIENT_WALKER), {}, u"walker.log"_s, environment,
                  true);
    if (!m_walker.waitForStarted(kStartTimeoutMs) || !request({}))
        return u"the walking client did not start (walker.log)"_s;

    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    m_desktop.run(m_window, m_program, {}, u"program.log"_s, environment);
    if (!m_window.waitForStarted(kStartTimeoutMs))
        return u"the program did not start: "_s + m_window.errorString();
    // The window is there once the walk finds its window's frame.
    while (!deadline.hasExpired() && m_window.state() == QProcess::Running) {
        if (const auto tree = walk(true);
            tree && tree->find(u"frame"_s, expected::windowCaption) >= 0)
            return std::nullopt;
        QTest::qWait(200);
    }
    return u"the window did not show on the accessibility bus (program.log, walker.log)"_s;
}

std::optional<QJsonObject> Session::request(const QString &line)
{
    if (!line.isEmpty())
        m_walker.write((line + u'\n').toUtf8());
    const QDeadlineTimer deadline(kRequestTimeoutMs);
    while (!m_walker.canReadLine() && m_walker.state() == QProcess::Running &&
           !deadline.hasExpired())
        m_walker.waitForReadyRead(100);
    if (!m_walker.canReadLine())
        return std::nullopt;
    return QJsonDocument::fromJson(m_walker.readLine()).object();
}

std::optional<Walk> Session::walk(bool cold)
{
    const auto reply =
        request(u"walk %1 %2"_s.arg(QFileInfo(m_program).fileName(), cold ? u"cold"_s : u"warm"_s));
    if (!reply || !reply->contains(u"walk"_s))
        return std::nullopt;
    Walk walk;
    for (const QJsonValue value : reply->value(u"walk"_s).toArray()) {
        const QJsonObject o = value.toObject();
        QStringList states;
        for (const QJsonValue state : o[u"states"_s].toArray())
            states.append(state.toString());
        walk.objects.push_back(
            {o[u"role"_s].toString(), o[u"name"_s].toString(), states,
             QRect(o[u"x"_s].toInt(), o[u"y"_s].toInt(), o[u"w"_s].toInt(), o[u"h"_s].toInt()),
             o[u"parent"_s].toInt(),
             o.contains(u"chars"_s) ? qint64(o[u"chars"_s].toDouble()) : -1});
    }
    walk.ms = reply->value(u"ms"_s).toDouble();
    for (const QJsonValue error : reply->value(u"errors"_s).toArray())
        walk.errors.append(error.toString());
    const QJsonObject slowest = reply->value(u"slowest"_s).toObject();
    walk.slowest = slowest[u"role"_s].toString() + u" \""_s + slowest[u"name"_s].toString() + u'"';
    walk.slowestMs = slowest[u"ms"_s].toDouble();
    if (walk.objects.empty())
        return std::nullopt;
    return walk;
}

std::optional<qint64> Session::chars(int object)
{
    const auto reply = request(u"chars %1"_s.arg(object));
    if (!reply || !reply->contains(u"chars"_s))
        return std::nullopt;
    return qint64(reply->value(u"chars"_s).toDouble());
}

void Session::xdotool(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_desktop.environment());
    xdotool.start(u"xdotool"_s, arguments);
    xdotool.waitForFinished(kStartTimeoutMs);
}

void Session::setClipboard(const QString &text)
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Walks the window `walks` times cold and as many warm and prints the figures; the last walk.
std::optional<Walk> measure(Session &session, const char *state, int walks)
{
    std::printf("\n=== %s\n", state);
    std::optional<Walk> last;
    for (const bool cold : {true, false}) {
        std::vector<double> ms;
        QStringList errors;
        for (int i = 0; i < walks; ++i) {
            last = session.walk(cold);
            if (!last) {
                std::printf("  the walk found no window\n");
                return std::nullopt;
            }
            ms.push_back(last->ms);
            errors += last->errors;
        }
        QStringList each;
        for (const double m : ms)
            each.append(QString::number(m, 'f', 0));
        const double worst = *std::max_element(ms.begin(), ms.end());
        std::printf("  %-4s walk of %zu objects, %lld code points of text: median %.1f ms, "
                    "slowest %.1f ms (%s)   target < %.0f ms: %s\n",
                    cold ? "cold" : "warm", last->objects.size(),
                    static_cast<long long>(last->totalChars()), median(ms), worst,
                    qPrintable(each.join(u' ')), kWalkTargetMs,
                    worst < kWalkTargetMs && errors.isEmpty() ? "met" : "NOT met");
        std::printf("       slowest object of the last walk: %s, %.1f ms\n",
                    qPrintable(last->slowest), last->slowestMs);
        if (!errors.isEmpty())
            std::printf("       %lld calls failed, the first: %s\n",
                        static_cast<long long>(errors.size()), qPrintable(errors.front()));
    }
    return last;
}

// Pastes `text` into `object` by Ctrl+V, after `keys`, and waits until the walker finds `chars`
// characters in it; prints the milliseconds from the key to then, as the walker sees it, and
// those of a walk straight after, while the program may still be painting what it pasted. Then
// waits for the program to be done before the walks that are measured.
bool paste(Session &session, const Walk &walk, int object, const QString &text, const QString &keys,
           qint64 chars, const char *what)
{
    session.setClipboard(text);
    session.click(walk, object);
    session.xdotool({u"key"_s, keys});
    QElapsedTimer timer;
    timer.start();
    session.xdotool({u"key"_s, u"ctrl+v"_s});
    while (session.chars(object) != chars) {
        if (timer.elapsed() > kRequestTimeoutMs) {
            std::printf("\n%s: never held the pasted text\n", what);
            return false;
        }
        QTest::qWait(50);
    }
    const double pasted = double(timer.nsecsElapsed()) / 1e6;
    const auto straightAfter = session.walk(true);
    std::printf("\n(%s: %.0f ms from Ctrl+V until the walker counts its characters; a walk "
                "straight after, %.0f ms, its slowest object %s, %.0f ms)\n",
                what, pasted, straightAfter ? straightAfter->ms : -1.0,
                straightAfter ? qPrintable(straightAfter->slowest) : "none",
                straightAfter ? straightAfter->slowestMs : -1.0);
    QTest::qWait(chars >= 100'000 ? 1000 : 100);
    return true;
}

int run(Session &session, qsizetype chars, int walks)
{
    if (const auto failed = session.start()) {
        std::printf("the session did not start: %s\n", qPrintable(*failed));
        return 1;
    }
    auto tree = measure(session, "The window at its start", walks);
    if (!tree)
        return 1;

    // The certificates answered "Так": the score entry opens.
    const int certificates = tree->find(u"panel"_s, expected::questionCaptions[0]);
    session.click(*tree, tree->find(u"radio button"_s, expected::yes, certificates));
    int pane = -1;
    int field = -1;
    for (const QDeadlineTimer opened(kStartTimeoutMs); !opened.hasExpired(); QTest::qWait(100)) {
        tree = session.walk(true);
        pane = tree ? tree->find(u"text"_s, expected::requestsLabel) : -1;
        field = tree ? tree->find(u"text"_s, expected::wholePartLabel) : -1;
        if (pane >= 0 && field >= 0 && tree->objects[field].states.contains(u"showing"_s))
            break;
    }
    if (pane < 0 || field < 0 || !tree->objects[field].states.contains(u"showing"_s)) {
        std::printf("the score field did not open\n");
        return 1;
    }

    const qint64 paneChars = tree->objects[pane].chars + chars;
    const QString paneCase =
        u"the requests pane, %1 characters pasted in one line at its end"_s.arg(chars);
    if (!paste(session, *tree, pane, unbrokenLine(chars), u"ctrl+End"_s, paneChars,
               qPrintable(paneCase)))
        return 1;
    measure(session, "The requests pane holding the line, its focus", walks);

    std::vector<qsizetype> sizes = {std::min(qsizetype(300'000), chars), chars};
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    for (const qsizetype size : sizes) {
        const QString text = mixedScripts(size);
        const QString fieldCase =
            u"the score field, %1 mixed-script characters pasted over its text"_s.arg(size);
        if (!paste(session, *tree, field, text, u"ctrl+a"_s, text.size(), qPrintable(fieldCase)))
            return 1;
        const QString state = u"The pane as above, and the score field holding %1 characters, "
                              u"its focus"_s.arg(text.size());
        measure(session, qPrintable(state), walks);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const qsizetype chars = std::max(1000L, std::atol(argument(argc, argv, "--chars", "1000000")));
    const int walks = std::max(1, std::atoi(argument(argc, argv, "--walks", "5")));
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as it comes, also into a file

    QStringList missing;
    for (const QString &tool :
         {u"Xvfb"_s, u"openbox"_s, u"xdotool"_s, u"xclip"_s, u"dbus-run-session"_s, u"dbus-send"_s})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    if (QProcess::execute(QStringLiteral(ABITURIENT_WALKER), {u"--check"_s}) != 0)
        missing.append(u"python3-gi with gir1.2-atspi-2.0"_s);
    if (!missing.isEmpty()) {
        std::printf("AT-SPI walk: not measured, missing %s (scripts/deps.sh test)\n",
                    qPrintable(missing.join(u", "_s)));
        return 0;
    }
    std::printf("AT-SPI walk over the bus: %lld characters, %d walks of each kind\n",
                static_cast<long long>(chars), walks);
    Session session{QStringLiteral(ABITURIENT_PROGRAM)};
    const int status = run(session, chars, walks);
    if (status != 0)
        std::printf("the session's folder, with each process's output, is kept: %s\n",
                    qPrintable(session.keep()));
    return status;
}
