// The program with assistive technology attached, for the sanitizer run and the usual one alike:
// the real program (the build's own, so the sanitizer build's under the sanitizers) on a virtual X
// display with a window manager and a private session bus with the accessibility bus, with
// accessibility on and an AT-SPI client (support/atspisession.h) that hears every object: and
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
// - every control an action uses is in the tree;
// - each announcement is exactly the lines just appended to the panes, and lines appended are
//   announced: from Qt 6.8 on as Qt's announcement, with no notification shown beside it, before
//   as the notification shown;
// - the readings hold: the notification is no longer showing once it has been announced, each
//   question and the score entry read as usable exactly when their answers or fields do, each
//   answer lies on its whole row, and the score label reads as nothing or as a score, never as its
//   caption.
//
// ABITURIENT_RANDOM_SEED and ABITURIENT_ACCESSIBLE_ACTIONS choose another seed and length. Where a
// tool is missing the test is skipped with the reason (exit code 77); on a failure the session's
// folder is kept and named, with each process's output.
#include "access/announcer.h"
#include "atspisession.h"
#include "desktoptools.h"
#include "expected.h"
#include "randomrun.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;
using support::Accessible;
using support::AtspiSession;
using support::Tree;

namespace {

constexpr quint64 kDefaultSeed = 20240615;
constexpr int kDefaultActions = 300;
constexpr int kStepTimeoutMs = 20'000;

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

bool isNotificationShown(const QJsonObject &event)
{
    return event[u"role"_s] == u"notification"_s &&
           event[u"event"_s] == u"object:state-changed:showing"_s && event[u"detail1"_s] == 1;
}

// The texts announced among `events`: as Qt's announcements where the program makes them (from Qt
// 6.8 on), otherwise as the notification shown with each text.
QStringList announcedIn(const QList<QJsonObject> &events)
{
    QStringList announced;
    for (const QJsonObject &event : events) {
#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
        if (event[u"event"_s] == u"object:announcement"_s)
            announced.append(event[u"text"_s].toString());
#else
        if (isNotificationShown(event))
            announced.append(event[u"name"_s].toString());
#endif
    }
    return announced;
}

// The panes by their labels, in the order Memo1, Memo2, Memo3.
const std::array<QString, 3> kPaneLabels = {expected::requestsLabel, expected::helpLabel,
                                            expected::conclusionsLabel};

// The tree with every object's text, or nothing where any call of the walk failed: an object
// that vanishes while the client reads it counts as a fault here.
std::optional<Tree> walkTexts(AtspiSession &session)
{
    std::optional<Tree> tree = session.walk(false, true);
    if (tree && !tree->errors.isEmpty())
        return std::nullopt;
    return tree;
}

} // namespace

class TestAccessibleSession : public QObject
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

    std::unique_ptr<AtspiSession> m_session;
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

void TestAccessibleSession::initTestCase()
{
    const QString program = qEnvironmentVariable("ABITURIENT_PROGRAM");
    QVERIFY2(!program.isEmpty(), "CTest passes ABITURIENT_PROGRAM");
    m_session = std::make_unique<AtspiSession>(u"tst_accessiblesession"_s,
                                               AtspiSession::Events::Heard, kStepTimeoutMs);
    if (const auto problem = m_session->start(program)) {
        m_failed = true;
        QFAIL(qPrintable(*problem));
    }
}

void TestAccessibleSession::cleanupTestCase()
{
    if (!m_session)
        return;
    m_session->stop();
    if (m_failed || QTest::currentTestFailed())
        qInfo("The session's logs are kept in %s", qPrintable(m_session->keep()));
}

std::optional<QString> TestAccessibleSession::click(const Tree &tree, int object,
                                                    const char *button)
{
    return m_session->click(tree, object, button);
}

std::optional<QString> TestAccessibleSession::key(const QString &keys)
{
    return m_session->xdotool({u"key"_s, u"--clearmodifiers"_s, keys});
}

std::optional<QString> TestAccessibleSession::type(const QString &text)
{
    return m_session->xdotool({u"type"_s, u"--delay"_s, u"1"_s, text});
}

std::optional<QString> TestAccessibleSession::act(const Tree &before)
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
    // A control missing from the tree is a fault, not a control to pass over: an action that
    // found none would test nothing.
    if (std::ranges::find(panes, -1) != panes.end() ||
        std::ranges::find(fields, -1) != fields.end())
        return u"a pane or a score field is not in the tree"_s;

    const int roll = below(100);
    if (roll < 35) { // an answer
        const int group = below(int(questionItems.size()));
        const int item = below(int(questionItems[group].size()));
        const int object = before.findChild(before.find(u"panel"_s, questionCaptions[group]),
                                            u"radio button"_s, questionItems[group][item]);
        m_log += u"click %1 of question %2\n"_s.arg(questionItems[group][item]).arg(group + 1);
        if (object < 0)
            return u"the answer is not in the tree"_s;
        return usable(object) ? click(before, object) : std::nullopt;
    }
    if (roll < 50) { // a button: the restart, the help or the score
        static const std::array<const QString *, 3> buttons = {&restartButton, &helpButton,
                                                               &enterScoreButton};
        const int which = below(3);
        const int object = before.find(u"button"_s, *buttons[which]);
        m_log += u"click %1\n"_s.arg(*buttons[which]);
        if (object < 0)
            return u"the button is not in the tree"_s;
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
std::optional<QString> TestAccessibleSession::closeBox(Tree &tree, QList<QJsonObject> &events)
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
    const auto now = walkTexts(*m_session);
    if (!now)
        return u"the client walked no tree"_s;
    if (now->findRole(u"alert"_s) >= 0)
        return u"the box did not close on %1"_s.arg(closing);
    tree = *now;
    return std::nullopt;
}

std::optional<QString> TestAccessibleSession::check(const Tree &before, const Tree &after,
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
    const QStringList announced = announcedIn(events);
#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
    if (std::ranges::any_of(events, isNotificationShown))
        return u"the notification showed beside the announcement, to be spoken twice"_s;
#endif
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

std::optional<QString> TestAccessibleSession::checkReadings(const Tree &tree)
{
    using namespace expected;
    const int notification = tree.findRole(u"notification"_s);
    if (tree.has(notification, u"showing"_s))
        return u"the notification stays showing after it was announced"_s;

    for (const QString &caption : questionCaptions) {
        const int group = tree.find(u"panel"_s, caption);
        if (group < 0)
            return u"the question %1 is not in the tree"_s.arg(caption);
        const QRect area = tree.objects[group].extents;
        for (const int item : tree.children(group)) {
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
    for (const int control : tree.children(entry)) {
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
void TestAccessibleSession::readingsAroundAnAcceptedScore()
{
    using namespace expected;
    m_failed = true; // until the end is reached
    m_session->settle();
    auto tree = walkTexts(*m_session);
    QVERIFY2(tree, "the client walked no tree");
    const auto opening = checkReadings(*tree);
    QVERIFY2(!opening, qPrintable(opening.value_or(QString())));
    QVERIFY(!tree->has(tree->find(u"panel"_s, questionCaptions[1]), u"enabled"_s));

    QVERIFY(!key(u"space"_s)); // the focus starts on "yes" to the first question
    m_session->settle();
    tree = walkTexts(*m_session);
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
            const std::optional<Tree> now = walkTexts(*m_session);
            return now && now->objects.value(now->find(u"text"_s, *label)).text == text;
        };
        QTRY_VERIFY_WITH_TIMEOUT(arrived(), kStepTimeoutMs);
    }
    QVERIFY(!click(*tree, tree->find(u"button"_s, enterScoreButton)));
    QList<QJsonObject> events = m_session->settle();
    tree = walkTexts(*m_session);
    QVERIFY(tree);
    const auto accepted = checkReadings(*tree);
    QVERIFY2(!accepted, qPrintable(accepted.value_or(QString())));
    QVERIFY(tree->has(tree->find(u"panel"_s, questionCaptions[1]), u"enabled"_s));
    const int scoreLabel = tree->find(u"label"_s, scoreLabelCaption) + 1;
    QVERIFY2(QRegularExpression(u"^185[.,]25$"_s).match(tree->objects[scoreLabel].name).hasMatch(),
             qPrintable(tree->objects[scoreLabel].name));
    QCOMPARE(announcedIn(events), QStringList{expected::diplomaQuestion});

    QVERIFY(!click(*tree, tree->find(u"button"_s, restartButton)));
    m_session->settle();
    tree = walkTexts(*m_session);
    QVERIFY(tree);
    const auto restarted = checkReadings(*tree);
    QVERIFY2(!restarted, qPrintable(restarted.value_or(QString())));
    QVERIFY(!tree->has(tree->find(u"panel"_s, questionCaptions[1]), u"enabled"_s));
    QVERIFY(!tree->has(tree->find(u"panel"_s, scoreEntryCaption), u"enabled"_s));
    m_failed = false;
}

void TestAccessibleSession::randomActionsWithAssistiveTechnology()
{
    const int count = countFromEnvironment("ABITURIENT_ACCESSIBLE_ACTIONS", kDefaultActions);
    QElapsedTimer clock;
    clock.start();
    m_session->settle();
    auto tree = walkTexts(*m_session);
    QVERIFY2(tree, "the client walked no tree");
    const auto opening = checkReadings(*tree);
    QVERIFY2(!opening, qPrintable(opening.value_or(QString())));
    int boxes = 0, announcements = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype logged = m_log.size();
        const auto problem = act(*tree);
        QList<QJsonObject> events = m_session->settle();
        auto after = walkTexts(*m_session);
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
        announcements += int(announcedIn(events).size());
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
    qInfo("%d actions, %d boxes, %d announcements in %lld ms", count, boxes, announcements,
          clock.elapsed());
    const int exit = tree->find(u"button"_s, expected::exitButton);
    QVERIFY(exit >= 0);
    // The page may have scrolled the exit button away: the whole layout again first.
    m_session->xdotool({u"windowsize"_s, QString::number(m_session->windowId()),
                        QString::number(expected::windowSize.width()),
                        QString::number(expected::windowSize.height())});
    m_session->settle();
    tree = walkTexts(*m_session);
    QVERIFY(tree);
    const auto problem =
        m_session->quit(tree->shown(tree->find(u"button"_s, expected::exitButton)).center());
    if (problem)
        m_failed = true;
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
}

int main(int argc, char *argv[])
{
    return support::desktopTestMain<TestAccessibleSession>(argc, argv,
                                                           "the accessible-session test", {}, true);
}

#include "tst_accessiblesession.moc"
