// The program with assistive technology attached, for the sanitizer run and the usual one alike:
// the real program (the build's own, so the sanitizer build's under the sanitizers) on a virtual X
// display with a window manager and a private session bus with the accessibility bus, with
// accessibility on and an AT-SPI client (accessiblesession/client.py) that hears every object: and
// window: event and walks the program's tree after each action. A few hundred seeded random
// actions follow: clicks on the answers and the buttons, keys, text typed and pasted into the
// fields and the panes, the boxes opened and closed with Enter or Esc, and window sizes at which
// the page scrolls. After each action:
//
// - the program still runs and has printed no sanitizer report;
// - a pane the user typed or pasted into holds its text plus what was typed or pasted; the panes
//   the program writes to only grow, by lines the program has to say; a help press adds exactly
//   the help of the open question, a restart leaves exactly the opening panes;
// - a box reads as an alert with one of the boxes' texts, and goes with Enter or Esc;
// - each announcement is exactly the lines just appended to the panes, and lines appended are
//   announced;
// - the readings hold: the notification is no longer showing once it has been announced, each
//   question and the score entry read as usable exactly when their answers or fields do, each
//   answer lies on its whole row, and the score label reads as nothing or as a score, never as its
//   caption.
//
// ABITURIENT_RANDOM_SEED and ABITURIENT_ACCESSIBLE_ACTIONS choose another seed and length. Where a
// tool is missing the test is skipped with the reason (exit code 77); on a failure the session's
// folder is kept and named, with each process's output.
#include "expected.h"
#include "privatedesktop.h"
#include "randomrun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSkipped = 77;
constexpr quint64 kDefaultSeed = 20240615;
constexpr int kDefaultActions = 300;
// An action is over once the program has been quiet on the accessibility bus this long.
constexpr int kQuietMs = 120;
constexpr int kStepTimeoutMs = 20'000;
constexpr int kStartTimeoutMs = 60'000;

const QStringList kTools = {u"Xvfb"_s, u"openbox"_s, u"xdotool"_s, u"dbus-run-session"_s,
                            u"dbus-send"_s};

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

// ---- What the program must say, from expected.h.

// The lines the program writes into its panes, all of them.
QSet<QString> programLines()
{
    using namespace expected;
    QSet<QString> lines = {QString(),         diplomaQuestion,      workQuestion,
                           paymentQuestion,   skillsQuestion,       fullTerm,
                           partTimePassScore, fullTimePassScore,    budget,
                           noMoreQuestions,   firstSpecialtyReason, otherSpecialtyReason};
    for (const QStringList &group : {openingQuestion, noCertificates, partTime, fullTime,
                                     shortenedTerm, nearestShortenedTerms, contract})
        lines.unite(QSet<QString>(group.begin(), group.end()));
    for (const QString &line : specialties)
        lines.insert(line);
    for (const auto &scores : {fullTimePassScores, partTimePassScores})
        for (const int score : scores)
            lines.insert(QString::number(score));
    for (const QStringList &text : help)
        lines.unite(QSet<QString>(text.begin(), text.end()));
    return lines;
}

// A pane's text once `lines` are appended to `text`: each on a line of its own, the user's last
// line ended first where it has no break.
QString appended(const QString &text, const QStringList &lines)
{
    if (text.isEmpty() || text.endsWith(u'\n'))
        return text + lines.join(u'\n') + u'\n';
    return text + u'\n' + lines.join(u'\n');
}

// The lines the program appended to a pane whose text went from `before` to `after`; nothing when
// it did not grow that way.
std::optional<QStringList> appendedLines(const QString &before, const QString &after)
{
    if (!after.startsWith(before) || after.size() == before.size())
        return std::nullopt;
    QString added = after.mid(before.size());
    if (!before.isEmpty() && !before.endsWith(u'\n')) {
        if (!added.startsWith(u'\n'))
            return std::nullopt;
        added.remove(0, 1);
    } else if (added.endsWith(u'\n')) {
        added.chop(1);
    }
    return added.split(u'\n');
}

bool isBoxText(const QString &text)
{
    using namespace expected;
    const QStringList parts = conversionError(u"\u0001"_s).split(u'\u0001');
    return text == badWholePart || text == badFractionalPart || text == budgetWarning ||
           (text.startsWith(parts[0]) && text.contains(parts[1]));
}

// ---- The program's tree as the client walked it.
struct Accessible
{
    QString role, name, text;
    QSet<QString> states;
    QRect extents;
    int parent = -1;
    bool hasText = false;
};

struct Tree
{
    QList<Accessible> objects;

    // The index of the object of `role` named `name` (the n-th such); -1 when there is none.
    int find(const QString &role, const QString &name, int n = 0) const
    {
        for (int i = 0; i < objects.size(); ++i)
            if (objects[i].role == role && objects[i].name == name && n-- == 0)
                return i;
        return -1;
    }
    int findRole(const QString &role) const
    {
        for (int i = 0; i < objects.size(); ++i)
            if (objects[i].role == role)
                return i;
        return -1;
    }
    bool has(int i, const QString &state) const
    {
        return i >= 0 && objects[i].states.contains(state);
    }
    // What of object i shows: its extents inside those of each of its ancestors.
    QRect shown(int i) const
    {
        QRect rect = objects[i].extents;
        for (int a = objects[i].parent; a >= 0; a = objects[a].parent)
            if (objects[a].role != u"application"_s)
                rect &= objects[a].extents;
        return rect;
    }
};

// The panes by their labels, in the order Memo1, Memo2, Memo3.
const std::array<QString, 3> kPaneLabels = {expected::requestsLabel, expected::helpLabel,
                                            expected::conclusionsLabel};

// The private desktop, then the client and the program.
class Session
{
public:
    Session(const QString &scripts, QString client)
        : m_client(std::move(client))
        , m_desktop(scripts, u"tst_accessiblesession"_s)
    {}
    ~Session() { stop(); }
    Q_DISABLE_COPY_MOVE(Session)

    std::optional<QString> start(const QString &program);
    // Runs xdotool with `arguments`; its output.
    std::optional<QString> xdotool(const QStringList &arguments, QString *output = nullptr);
    // Waits until the program has been quiet on the bus; the events heard since the last call.
    QList<QJsonObject> settle();
    std::optional<Tree> walk();
    // The sanitizer report or the end of the program, if either came.
    std::optional<QString> fault() const;
    // Ends the program by its own button; the reason when it does not end cleanly.
    std::optional<QString> quit(const QPoint &exitButton);
    void stop();
    QString keep() { return m_desktop.keep(); }
    qint64 windowId() const { return m_window; }

private:
    QString path(const QString &name) const { return m_desktop.path(name); }
    void run(QProcess &process, const QString &program, const QStringList &arguments,
             const QString &log, bool readOutput = false)
    {
        m_desktop.run(process, program, arguments, log, m_environment, readOutput);
    }
    void readClient();
    std::optional<QJsonObject> request(const QString &line);

    const QString m_client;
    PrivateDesktop m_desktop;
    QProcessEnvironment m_environment;
    QProcess m_program, m_atClient;
    QList<QJsonObject> m_events, m_replies;
    QElapsedTimer m_lastEvent;
    qint64 m_window = 0;
};

std::optional<QString> Session::start(const QString &program)
{
    const QDeadlineTimer deadline(kStartTimeoutMs);
    if (const auto failed = m_desktop.start(deadline))
        return failed;
    m_environment = m_desktop.environment();

    // The client first, so that it hears the window open.
    run(m_atClient, m_client, {}, u"client.log"_s, true);
    QObject::connect(&m_atClient, &QProcess::readyReadStandardOutput, &m_atClient,
                     [this] { readClient(); });
    while (m_replies.isEmpty() && m_atClient.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        QTest::qWait(20);
    if (m_replies.isEmpty())
        return u"the AT-SPI client did not start (client.log)"_s;
    m_replies.clear();

    QProcessEnvironment environment = m_environment;
    m_environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    m_environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    // On Qt's xcb platform, libxkbcommon-x11 hands strndup() a counted name with no zero byte
    // after it, as strndup() allows; the strict string checks read on to a zero byte and stop
    // the program before its window exists.
    if (m_environment.contains(u"ASAN_OPTIONS"_s))
        m_environment.insert(u"ASAN_OPTIONS"_s,
                             m_environment.value(u"ASAN_OPTIONS"_s) + u":strict_string_checks=0"_s);
    run(m_program, program, {}, u"program.log"_s);
    m_environment = environment;
    if (!m_program.waitForStarted(kStartTimeoutMs))
        return u"the program did not start: "_s + m_program.errorString();
    while (!deadline.hasExpired()) {
        QString found;
        xdotool({u"search"_s, u"--name"_s, u"^"_s + expected::windowCaption + u'$'}, &found);
        if (!found.trimmed().isEmpty()) {
            m_window = found.split(u'\n').front().toLongLong();
            return std::nullopt;
        }
        if (const auto gone = fault())
            return gone;
        QTest::qWait(100);
    }
    return u"the window did not show (program.log)"_s;
}

void Session::readClient()
{
    while (m_atClient.canReadLine()) {
        const QJsonObject record = QJsonDocument::fromJson(m_atClient.readLine()).object();
        if (record.contains(u"event"_s)) {
            m_events.append(record);
            m_lastEvent.restart();
        } else {
            m_replies.append(record);
        }
    }
}

std::optional<QJsonObject> Session::request(const QString &line)
{
    m_replies.clear();
    m_atClient.write((line + u'\n').toUtf8());
    QDeadlineTimer deadline(kStepTimeoutMs);
    while (m_replies.isEmpty() && m_atClient.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        m_atClient.waitForReadyRead(50);
    readClient();
    if (m_replies.isEmpty())
        return std::nullopt;
    return m_replies.takeFirst();
}

std::optional<QString> Session::xdotool(const QStringList &arguments, QString *output)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_environment);
    xdotool.start(u"xdotool"_s, arguments);
    if (!xdotool.waitForFinished(kStepTimeoutMs) || xdotool.exitStatus() != QProcess::NormalExit)
        return u"xdotool %1 did not finish"_s.arg(arguments.join(u' '));
    if (output)
        *output = QString::fromUtf8(xdotool.readAllStandardOutput());
    return std::nullopt;
}

QList<QJsonObject> Session::settle()
{
    QDeadlineTimer deadline(kStepTimeoutMs);
    m_lastEvent.start();
    while (m_lastEvent.elapsed() < kQuietMs && !deadline.hasExpired() && !fault()) {
        m_atClient.waitForReadyRead(20);
        readClient();
    }
    return std::exchange(m_events, {});
}

std::optional<Tree> Session::walk()
{
    const auto reply = request(u"walk "_s + QFileInfo(m_program.program()).fileName());
    if (!reply || !reply->contains(u"walk"_s))
        return std::nullopt;
    Tree tree;
    for (const QJsonValue value : reply->value(u"walk"_s).toArray()) {
        const QJsonObject o = value.toObject();
        Accessible a;
        a.role = o[u"role"_s].toString();
        a.name = o[u"name"_s].toString();
        a.hasText = o.contains(u"text"_s);
        a.text = o[u"text"_s].toString();
        for (const QJsonValue state : o[u"states"_s].toArray())
            a.states.insert(state.toString());
        a.extents =
            QRect(o[u"x"_s].toInt(), o[u"y"_s].toInt(), o[u"w"_s].toInt(), o[u"h"_s].toInt());
        a.parent = o[u"parent"_s].toInt();
        tree.objects.append(a);
    }
    if (tree.objects.isEmpty())
        return std::nullopt;
    return tree;
}

std::optional<QString> Session::fault() const
{
    QFile log(path(u"program.log"_s));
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

std::optional<QString> Session::quit(const QPoint &exitButton)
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

void Session::stop()
{
    endProcess(m_program);
    m_atClient.closeWriteChannel();
    if (!m_atClient.waitForFinished(5'000))
        endProcess(m_atClient);
    m_desktop.stop();
}

} // namespace

class AccessibleSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readingsAroundAnAcceptedScore();
    void randomActionsWithAssistiveTechnology();

private:
    // One random action; what it must have done is checked against the tree before and after.
    std::optional<QString> act(const Tree &before);
    std::optional<QString> click(const Tree &tree, int object, const char *button = "1");
    std::optional<QString> key(const QString &keys);
    std::optional<QString> type(const QString &text);
    std::optional<QString> check(const Tree &before, const Tree &after,
                                 const QList<QJsonObject> &events);
    std::optional<QString> closeBox(Tree &tree, QList<QJsonObject> &events);
    static std::optional<QString> checkReadings(const Tree &tree);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QString word()
    {
        static const QString letters = u"abcdefghijklmnopqrstuvwxyz0123456789"_s;
        QString text;
        for (int i = 1 + below(6); i > 0; --i)
            text.append(letters[below(int(letters.size()))]);
        return text;
    }

    std::unique_ptr<Session> m_session;
    std::mt19937_64 m_random{seedFromEnvironment(kDefaultSeed)};
    QSet<QString> m_programLines = programLines();
    int m_step = 0; // the open question's help, by index of expected::help
    // What the user wrote into each pane during the action: its text, and whether at the end
    // (typed after Ctrl+End) or somewhere (a middle-click).
    std::array<std::optional<QString>, 3> m_written;
    bool m_writtenAtEnd = true;
    bool m_restart = false, m_help = false;
    QString m_log;
    bool m_failed = false;
};

void AccessibleSessionTest::initTestCase()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString program = environment.value(u"ABITURIENT_PROGRAM"_s);
    const QString scripts = environment.value(u"ABITURIENT_SESSION_SCRIPTS"_s);
    const QString client = environment.value(u"ABITURIENT_ATSPI_CLIENT"_s);
    QVERIFY2(!program.isEmpty() && !scripts.isEmpty() && !client.isEmpty(),
             "CTest passes ABITURIENT_PROGRAM, ABITURIENT_SESSION_SCRIPTS and "
             "ABITURIENT_ATSPI_CLIENT");
    m_session = std::make_unique<Session>(scripts, client);
    if (const auto problem = m_session->start(program)) {
        m_failed = true;
        QFAIL(qPrintable(*problem));
    }
}

void AccessibleSessionTest::cleanupTestCase()
{
    if (!m_session)
        return;
    m_session->stop();
    if (m_failed || QTest::currentTestFailed())
        qInfo("The session's logs are kept in %s", qPrintable(m_session->keep()));
}

std::optional<QString> AccessibleSessionTest::click(const Tree &tree, int object,
                                                    const char *button)
{
    const QPoint at = tree.shown(object).center();
    return m_session->xdotool({u"mousemove"_s, QString::number(at.x()), QString::number(at.y()),
                               u"click"_s, QString::fromLatin1(button)});
}

std::optional<QString> AccessibleSessionTest::key(const QString &keys)
{
    return m_session->xdotool({u"key"_s, u"--clearmodifiers"_s, keys});
}

std::optional<QString> AccessibleSessionTest::type(const QString &text)
{
    return m_session->xdotool({u"type"_s, u"--delay"_s, u"1"_s, text});
}

std::optional<QString> AccessibleSessionTest::act(const Tree &before)
{
    using namespace expected;
    m_written = {};
    m_writtenAtEnd = true;
    m_restart = m_help = false;
    auto usable = [&](int i) {
        return i >= 0 && before.has(i, u"enabled"_s) && before.shown(i).width() > 2 &&
               before.shown(i).height() > 2;
    };
    std::array<int, 3> panes{};
    for (int p = 0; p < 3; ++p)
        panes[p] = before.find(u"text"_s, kPaneLabels[p]);
    const std::array<int, 2> fields = {before.find(u"text"_s, wholePartLabel),
                                       before.find(u"text"_s, fractionalPartLabel)};

    const int roll = below(100);
    if (roll < 35) { // an answer
        const int group = below(int(questionItems.size()));
        const int item = below(int(questionItems[group].size()));
        int object = before.find(u"panel"_s, questionCaptions[group]);
        for (int i = object + 1; i < before.objects.size(); ++i)
            if (before.objects[i].parent == object &&
                before.objects[i].name == questionItems[group][item]) {
                object = i;
                break;
            }
        m_log += u"click %1 of question %2\n"_s.arg(questionItems[group][item]).arg(group + 1);
        return usable(object) ? click(before, object) : std::nullopt;
    }
    if (roll < 50) { // a button: the restart, the help or the score
        static const std::array<const QString *, 3> buttons = {&restartButton, &helpButton,
                                                               &enterScoreButton};
        const int which = below(3);
        const int object = before.find(u"push button"_s, *buttons[which]);
        m_log += u"click %1\n"_s.arg(*buttons[which]);
        if (!usable(object))
            return std::nullopt;
        m_restart = which == 0;
        m_help = which == 1;
        return click(before, object);
    }
    if (roll < 62) { // keys where the focus is, but not into a pane nor onto the exit button
        const int focused = [&] {
            for (int i = 0; i < before.objects.size(); ++i)
                if (before.has(i, u"focused"_s))
                    return i;
            return -1;
        }();
        if (std::ranges::find(panes, focused) != panes.end() ||
            (focused >= 0 && before.objects[focused].name == exitButton))
            return key(u"shift+Tab"_s);
        static const QStringList keys = {u"Tab"_s, u"shift+Tab"_s, u"Down"_s, u"Up"_s, u"space"_s};
        const QString pressed = keys[below(int(keys.size()))];
        m_log += u"key %1\n"_s.arg(pressed);
        return key(pressed);
    }
    if (roll < 74) { // a field's text typed over, or the other field's pasted over it
        const int f = below(2);
        if (!usable(fields[f]))
            return std::nullopt;
        const bool paste = below(3) == 0 && usable(fields[1 - f]);
        m_log += u"%1 field %2\n"_s.arg(paste ? u"paste into"_s : u"type into"_s).arg(f + 1);
        if (paste) {
            for (const auto &problem :
                 {click(before, fields[1 - f]), key(u"ctrl+a"_s), key(u"ctrl+c"_s),
                  click(before, fields[f]), key(u"ctrl+a"_s), key(u"ctrl+v"_s)})
                if (problem)
                    return problem;
            return std::nullopt;
        }
        const QString text = below(2) == 0 ? QString::number(90 + below(120)) : word();
        for (const auto &problem : {click(before, fields[f]), key(u"ctrl+a"_s), type(text)})
            if (problem)
                return problem;
        return std::nullopt;
    }
    if (roll < 88) { // a note typed or pasted at the end of a pane, or pasted where it is clicked
        const int p = below(3);
        if (!usable(panes[p]))
            return std::nullopt;
        const int kind = below(4);
        const int source = fields[below(2)];
        if (kind == 0 && usable(source)) { // the field's text, copied and pasted at the end
            m_log += u"paste a field's text at the end of pane %1\n"_s.arg(p + 1);
            for (const auto &problem : {click(before, source), key(u"ctrl+a"_s), key(u"ctrl+c"_s),
                                        click(before, panes[p]), key(u"ctrl+End"_s),
                                        key(below(2) == 0 ? u"ctrl+v"_s : u"shift+Insert"_s)})
                if (problem)
                    return problem;
            m_written[p] = before.objects[source].text;
            return std::nullopt;
        }
        if (kind == 1 && usable(source)) { // the field's text, selected and middle-clicked
            m_log += u"middle-click a field's text into pane %1\n"_s.arg(p + 1);
            for (const auto &problem :
                 {click(before, source), key(u"ctrl+a"_s), click(before, panes[p], "2")})
                if (problem)
                    return problem;
            m_written[p] = before.objects[source].text;
            m_writtenAtEnd = false;
            return std::nullopt;
        }
        const QString text = word() + u' ';
        m_log += u"type \"%1\" at the end of pane %2\n"_s.arg(text).arg(p + 1);
        for (const auto &problem : {click(before, panes[p]), key(u"ctrl+End"_s), type(text)})
            if (problem)
                return problem;
        m_written[p] = text;
        return std::nullopt;
    }
    // A window size at which the page scrolls, or the whole layout again.
    const QSize size =
        below(3) == 0 ? expected::windowSize : QSize(400 + below(900), 300 + below(400));
    m_log += u"resize to %1 × %2\n"_s.arg(size.width()).arg(size.height());
    return m_session->xdotool({u"windowsize"_s, QString::number(m_session->windowId()),
                               QString::number(size.width()), QString::number(size.height())});
}

// A box open: it reads as an alert with a box's text; Enter or Esc closes it.
std::optional<QString> AccessibleSessionTest::closeBox(Tree &tree, QList<QJsonObject> &events)
{
    const int alert = tree.findRole(u"alert"_s);
    if (alert < 0)
        return std::nullopt;
    bool known = false;
    for (int i = alert + 1; i < tree.objects.size(); ++i)
        known = known || (tree.objects[i].role == u"label"_s && isBoxText(tree.objects[i].name));
    if (!known)
        return u"a box without any of the boxes' texts"_s;
    const QString closing = below(2) == 0 ? u"Return"_s : u"Escape"_s;
    m_log += u"box closed with %1\n"_s.arg(closing);
    if (const auto problem = key(closing))
        return problem;
    events += m_session->settle();
    const auto now = m_session->walk();
    if (!now)
        return u"the client walked no tree"_s;
    if (now->findRole(u"alert"_s) >= 0)
        return u"the box did not close on %1"_s.arg(closing);
    tree = *now;
    return std::nullopt;
}

std::optional<QString> AccessibleSessionTest::check(const Tree &before, const Tree &after,
                                                    const QList<QJsonObject> &events)
{
    using namespace expected;
    std::array<QString, 3> was, now;
    std::array<bool, 3> focused{};
    for (int p = 0; p < 3; ++p) {
        const int b = before.find(u"text"_s, kPaneLabels[p]);
        const int a = after.find(u"text"_s, kPaneLabels[p]);
        if (b < 0 || a < 0)
            return u"the pane %1 is not in the tree"_s.arg(kPaneLabels[p]);
        was[p] = before.objects[b].text;
        now[p] = after.objects[a].text;
        focused[p] = after.has(a, u"focused"_s);
    }
    // The user's own text first: what stays is what the program wrote.
    for (int p = 0; p < 3; ++p) {
        if (!m_written[p])
            continue;
        const QString &text = *m_written[p];
        bool found = false;
        if (m_writtenAtEnd) {
            found = now[p].startsWith(was[p] + text);
            if (found)
                was[p] += text;
        } else {
            for (qsizetype at = 0; at <= was[p].size() && !found; ++at) {
                const QString with = was[p].left(at) + text + was[p].mid(at);
                if (now[p].startsWith(with)) {
                    found = true;
                    was[p] = with;
                }
            }
        }
        if (!found)
            return u"pane %1 does not hold what was written into it"_s.arg(p + 1);
    }
    const bool restarted = now[1].isEmpty() &&
                           now[0] == appended({}, openingQuestion + QStringList{QString()}) &&
                           now[2].isEmpty() && (was[1] != now[1] || was[0] != now[0] || m_restart);
    if (m_restart && !restarted)
        return u"the restart does not leave the opening panes"_s;
    if (restarted) {
        m_step = 0;
        return std::nullopt;
    }

    QList<QStringList> added; // by pane, what the program appended
    for (int p = 0; p < 3; ++p) {
        if (now[p] == was[p])
            continue;
        const auto lines = appendedLines(was[p], now[p]);
        if (!lines)
            return u"pane %1 changed where the program only appends"_s.arg(p + 1);
        for (const QString &line : *lines)
            if (!m_programLines.contains(line))
                return u"pane %1 gained a line the program never says: %2"_s.arg(p + 1).arg(line);
        if (!focused[p])
            added.append(*lines);
    }
    if (m_help || now[1] != was[1]) {
        if (now[1] != appended(was[1], help[m_step]))
            return u"the help pane does not gain the help of question %1"_s.arg(m_step);
    }

    // The answers move the open question on.
    auto answered = [&](const QString &caption, int item) {
        const int b = before.find(u"panel"_s, caption);
        const int a = after.find(u"panel"_s, caption);
        for (int i = 1; a + i < after.objects.size() && after.objects[a + i].parent == a; ++i)
            if (after.objects[a + i].name == questionItems[0][item] &&
                after.has(a + i, u"checked"_s) && !before.has(b + i, u"checked"_s))
                return true;
        return false;
    };
    if (answered(questionCaptions[0], 1))
        m_step = 1;
    if (now[0].endsWith(appended({}, {diplomaQuestion, QString()})) &&
        !was[0].endsWith(appended({}, {diplomaQuestion, QString()})))
        m_step = 2;
    for (int g = 1; g < 4; ++g)
        if (answered(questionCaptions[g], 0) || answered(questionCaptions[g], 1))
            m_step = g + 2;

    // Each announcement is what was appended where the focus is not.
    QStringList announced;
    for (const QJsonObject &event : events)
        if (event[u"role"_s] == u"notification"_s &&
            event[u"event"_s] == u"object:state-changed:showing"_s && event[u"detail1"_s] == 1)
            announced.append(event[u"name"_s].toString());
    QStringList heard;
    for (const QStringList &lines : added)
        for (const QString &line : lines)
            if (!line.isEmpty())
                heard.append(line);
    if (heard.isEmpty() != announced.isEmpty())
        return u"%1 announcements for %2 new lines"_s.arg(announced.size()).arg(heard.size());
    if (!heard.isEmpty()) {
        if (announced.size() != 1)
            return u"%1 announcements for one action"_s.arg(announced.size());
        QStringList spoken = announced.front().split(u'\n');
        QStringList sortedSpoken = spoken, sortedHeard = heard;
        std::ranges::sort(sortedSpoken);
        std::ranges::sort(sortedHeard);
        if (sortedSpoken != sortedHeard)
            return u"the announcement \"%1\" is not the lines appended \"%2\""_s.arg(
                announced.front(), heard.join(u'\n'));
    }
    return std::nullopt;
}

std::optional<QString> AccessibleSessionTest::checkReadings(const Tree &tree)
{
    using namespace expected;
    auto children = [&tree](int parent) {
        QList<int> found;
        for (int i = parent + 1; i < tree.objects.size(); ++i)
            if (tree.objects[i].parent == parent)
                found.append(i);
        return found;
    };
    const int notification = tree.findRole(u"notification"_s);
    if (tree.has(notification, u"showing"_s))
        return u"the notification stays showing after it was announced"_s;

    for (const QString &caption : questionCaptions) {
        const int group = tree.find(u"panel"_s, caption);
        if (group < 0)
            return u"the question %1 is not in the tree"_s.arg(caption);
        const QRect area = tree.objects[group].extents;
        for (const int item : children(group)) {
            if (tree.has(item, u"enabled"_s) != tree.has(group, u"enabled"_s))
                return u"the question %1 reads as %2 while its answer %3 does not"_s.arg(
                    caption, tree.has(group, u"enabled"_s) ? u"usable"_s : u"unavailable"_s,
                    tree.objects[item].name);
            // The row, which takes the clicks, reaches across the group.
            const QRect row = tree.objects[item].extents;
            if (!row.isEmpty() && (!area.contains(row) || row.width() < area.width() * 9 / 10))
                return u"the answer %1 lies on %2 × %3 at %4, not on its row in %5 × %6 at %7"_s
                    .arg(tree.objects[item].name)
                    .arg(row.width())
                    .arg(row.height())
                    .arg(row.left())
                    .arg(area.width())
                    .arg(area.height())
                    .arg(area.left());
        }
    }

    const int entry = tree.find(u"panel"_s, scoreEntryCaption);
    if (entry < 0)
        return u"the score entry is not in the tree"_s;
    QStringList labels;
    for (const int control : children(entry)) {
        const Accessible &object = tree.objects[control];
        if (object.role == u"text"_s &&
            tree.has(control, u"enabled"_s) != tree.has(entry, u"enabled"_s))
            return u"the score entry reads as %1 while its field %2 does not"_s.arg(
                tree.has(entry, u"enabled"_s) ? u"usable"_s : u"unavailable"_s, object.name);
        if (object.role == u"label"_s)
            labels.append(object.name);
    }
    static const QRegularExpression score(u"^\\d+([.,]\\d+)?$"_s);
    if (labels.size() != 4 ||
        labels.mid(0, 3) != QStringList{wholePartLabel, fractionalPartLabel, scoreLabelCaption} ||
        !(labels[3].isEmpty() || score.match(labels[3]).hasMatch()))
        return u"the score entry's labels read \"%1\""_s.arg(labels.join(u"\", \""_s));
    return std::nullopt;
}

// The readings as the consultation moves on, with the client's cache of what it has read: the
// first question answered and a score accepted, which open the score entry and then the second
// question and write the score; then the restart, which closes them again.
void AccessibleSessionTest::readingsAroundAnAcceptedScore()
{
    using namespace expected;
    m_failed = true; // until the end is reached
    m_session->settle();
    auto tree = m_session->walk();
    QVERIFY2(tree, "the client walked no tree");
    const auto opening = checkReadings(*tree);
    QVERIFY2(!opening, qPrintable(opening.value_or(QString())));
    QVERIFY(!tree->has(tree->find(u"panel"_s, questionCaptions[1]), u"enabled"_s));

    QVERIFY(!key(u"space"_s)); // the focus starts on "yes" to the first question
    m_session->settle();
    tree = m_session->walk();
    QVERIFY(tree);
    for (const auto &[label, text] :
         {std::pair{&wholePartLabel, u"185"_s}, std::pair{&fractionalPartLabel, u"250"_s}}) {
        QVERIFY(!click(*tree, tree->find(u"text"_s, *label)));
        QVERIFY(!key(u"ctrl+a"_s));
        QVERIFY(!type(text));
        // Keys reach the field only once the accessibility registry has passed them on, a click
        // at once: on a busy machine the score button could be pressed before the last digits
        // arrive.
        const auto arrived = [&] {
            const std::optional<Tree> now = m_session->walk();
            return now && now->objects.value(now->find(u"text"_s, *label)).text == text;
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), kStepTimeoutMs);
    }
    QVERIFY(!click(*tree, tree->find(u"push button"_s, enterScoreButton)));
    QList<QJsonObject> events = m_session->settle();
    tree = m_session->walk();
    QVERIFY(tree);
    const auto accepted = checkReadings(*tree);
    QVERIFY2(!accepted, qPrintable(accepted.value_or(QString())));
    QVERIFY(tree->has(tree->find(u"panel"_s, questionCaptions[1]), u"enabled"_s));
    const int scoreLabel = tree->find(u"label"_s, scoreLabelCaption) + 1;
    QVERIFY2(QRegularExpression(u"^185[.,]25$"_s).match(tree->objects[scoreLabel].name).hasMatch(),
             qPrintable(tree->objects[scoreLabel].name));
    QVERIFY(std::ranges::any_of(events, [](const QJsonObject &event) {
        return event[u"role"_s] == u"notification"_s &&
               event[u"event"_s] == u"object:state-changed:showing"_s && event[u"detail1"_s] == 1 &&
               event[u"name"_s] == expected::diplomaQuestion;
    }));

    QVERIFY(!click(*tree, tree->find(u"push button"_s, restartButton)));
    m_session->settle();
    tree = m_session->walk();
    QVERIFY(tree);
    const auto restarted = checkReadings(*tree);
    QVERIFY2(!restarted, qPrintable(restarted.value_or(QString())));
    QVERIFY(!tree->has(tree->find(u"panel"_s, questionCaptions[1]), u"enabled"_s));
    QVERIFY(!tree->has(tree->find(u"panel"_s, scoreEntryCaption), u"enabled"_s));
    m_failed = false;
}

void AccessibleSessionTest::randomActionsWithAssistiveTechnology()
{
    const int count = countFromEnvironment("ABITURIENT_ACCESSIBLE_ACTIONS", kDefaultActions);
    QElapsedTimer clock;
    clock.start();
    m_session->settle();
    auto tree = m_session->walk();
    QVERIFY2(tree, "the client walked no tree");
    const auto opening = checkReadings(*tree);
    QVERIFY2(!opening, qPrintable(opening.value_or(QString())));
    int boxes = 0, announcements = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype logged = m_log.size();
        const auto problem = act(*tree);
        QList<QJsonObject> events = m_session->settle();
        auto after = m_session->walk();
        std::optional<QString> failure = problem;
        if (!failure)
            failure = m_session->fault();
        if (!failure && !after)
            failure = u"the client walked no tree"_s;
        if (!failure && after->findRole(u"alert"_s) >= 0) {
            ++boxes;
            failure = closeBox(*after, events);
        }
        if (!failure)
            failure = m_session->fault();
        if (!failure)
            failure = check(*tree, *after, events);
        if (!failure)
            failure = checkReadings(*after);
        for (const QJsonObject &event : events)
            announcements += event[u"role"_s] == u"notification"_s;
        if (failure) {
            m_failed = true;
            QStringList heard;
            for (const QJsonObject &event : events)
                heard.append(
                    QString::fromUtf8(QJsonDocument(event).toJson(QJsonDocument::Compact)));
            QFAIL(qPrintable(
                u"seed %1, action %2 (%3): %4\nevents:\n%5"_s.arg(seedFromEnvironment(kDefaultSeed))
                    .arg(i + 1)
                    .arg(m_log.mid(logged).trimmed(), *failure, heard.join(u'\n'))));
        }
        tree = after;
    }
    qInfo("%d actions, %d boxes, %d notification events in %lld ms", count, boxes, announcements,
          clock.elapsed());
    const int exit = tree->find(u"push button"_s, expected::exitButton);
    QVERIFY(exit >= 0);
    // The page may have scrolled the exit button away: the whole layout again first.
    m_session->xdotool({u"windowsize"_s, QString::number(m_session->windowId()),
                        QString::number(expected::windowSize.width()),
                        QString::number(expected::windowSize.height())});
    m_session->settle();
    tree = m_session->walk();
    QVERIFY(tree);
    const auto problem =
        m_session->quit(tree->shown(tree->find(u"push button"_s, expected::exitButton)).center());
    if (problem)
        m_failed = true;
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList missing;
    for (const QString &tool : kTools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing.append(tool);
    const QString client = qEnvironmentVariable("ABITURIENT_ATSPI_CLIENT");
    if (!client.isEmpty() && QProcess::execute(client, {u"--check"_s}) != 0)
        missing.append(u"python3-gi and gir1.2-atspi-2.0 for the AT-SPI client"_s);
    if (!missing.isEmpty()) {
        std::printf("SKIP: the accessible-session test needs %s, not found "
                    "(scripts/deps.sh test installs them)\n",
                    qPrintable(missing.join(u", "_s)));
        return kSkipped;
    }
    AccessibleSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessiblesession.moc"
