// The window as a screen-reader user hears it. Orca, the screen reader, runs headless against the
// real program on a virtual X display, with a window manager and a private session bus of their
// own, and the test does the consultation with keys alone, one key or typed string a step. After
// each step it reads what Orca has spoken and looks for the lines that matter there, in order:
// each control's name and role as the focus reaches it, the questions and conclusions as they are
// written, the help text and the box text; the chatter about selections in between is let be.
//
// Orca speaks English here (LANG=C.UTF-8), so its own words read "push button", "radio button";
// the program's texts are those of expected.h. Where Orca, Xvfb, openbox, xdotool or D-Bus is
// missing, the test is skipped with the reason (exit code 77); `scripts/deps.sh test` installs
// them. On a failure the session's folder is kept and named: Orca's transcript and debug log, and
// each process's output.
#include "access/announcer.h"
#include "desktoptools.h"
#include "expected.h"
#include "privatedesktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <initializer_list>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Orca's last utterance for a key comes within a quarter of a second or so: a step is over once
// Orca has said what it must there and then been silent this long.
constexpr int kSilenceMs = 500;
// How long a step, and each process's start, may take on a loaded machine before what has not
// come counts as not said.
constexpr int kStepTimeoutMs = 30'000;
constexpr int kStartTimeoutMs = 60'000;

// Orca's release, from `orca --version`, for the words that differ between its releases.
int orcaRelease = 0;

// ---- What Orca says, in its English words, as compared: without the full stop that closes a
// phrase ending in a letter or a digit, which Orca 43 puts after every phrase and later releases
// after some, and without trailing blanks (a key's echo has one in Orca 43).
QString phrase(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.size() > 1 && text.back() == u'.' && text[text.size() - 2].isLetterOrNumber())
        text.chop(1);
    return text;
}

QString frame(const QString &caption)
{
    return phrase(caption + u" frame"_s);
}

// The window as the focus comes back to it from a box: Orca 48 names it without its role.
QString windowAgain(const QString &caption)
{
    return orcaRelease >= 48 ? phrase(caption) : frame(caption);
}

QString panel(const QString &caption)
{
    return phrase(caption + u" panel"_s);
}

QString pushButton(const QString &name)
{
    return phrase(name + (orcaRelease >= 48 ? u" button"_s : u" push button"_s));
}

QString textField(const QString &label)
{
    return phrase(label + u" text"_s);
}

// A field's text, whole and selected, as Tab selects it on the way in.
QString selectedText(const QString &text)
{
    return phrase(text + u" selected"_s);
}

// A radio item as the focus reaches it: its question as its label, its text, its state.
QStringList radioItem(const QString &question, const QString &item, bool selected)
{
    return {phrase(question), phrase(item),
            selected ? u"selected radio button"_s : u"not selected radio button"_s};
}

// A question entered by Tab: the question's group, then its item.
QStringList intoQuestion(const QString &question, const QString &item, bool selected)
{
    return QStringList{panel(question)} + radioItem(question, item, selected);
}

// New lines of a pane, announced as one: the empty lines are not spoken. Orca presents Qt's
// announcement by its text alone, and a notification shown by its role and then its text.
QString notification(const QStringList &lines)
{
    QStringList spoken = lines;
    spoken.removeAll(QString());
#ifdef ABITURIENT_ANNOUNCEMENT_EVENT
    return phrase(spoken.join(u'\n'));
#else
    return phrase(u"notification "_s + spoken.join(u'\n'));
#endif
}

// A box: an alert named by its caption, then its text.
QStringList alert(const QString &text)
{
    return {phrase(u"alert "_s + expected::boxCaption), phrase(text)};
}

// The echo of each key typed.
QStringList echo(const QString &typed)
{
    QStringList echoes;
    for (QChar c : typed)
        echoes.append(QString(c));
    return echoes;
}

// Orca's utterances in the order spoken, from its transcript: each one starts a line with
// "SPEECH OUTPUT: '" and may run over several lines; a key's echo has its voice after the quote.
// A last line still being written is left for the next reading. Each is as phrase() compares it.
QStringList utterances(QString transcript)
{
    transcript.truncate(transcript.lastIndexOf(u'\n') + 1);
    static const QString start = u"SPEECH OUTPUT: '"_s;
    static const QRegularExpression end(u"'(?: \\{[^\\n]*\\})?\\n?\\z"_s);
    QStringList records = (u'\n' + transcript).split(u'\n' + start);
    records.removeFirst();
    for (QString &record : records)
        record = phrase(record.remove(end));
    return records;
}

// How many of `expected`, from `next` on, utterance `said` is: one line, or several in a row
// joined by blanks, as later releases of Orca speak an item and its state at once; 0 when it is
// none of them.
qsizetype linesIn(QString said, const QStringList &expected, qsizetype next)
{
    for (qsizetype at = next; at < expected.size(); ++at) {
        if (said == expected[at])
            return at + 1 - next;
        const QString &line = expected[at];
        if (said.startsWith(line + u' '))
            said.remove(0, line.size() + 1);
        else if (said.startsWith(line + u". "_s))
            said.remove(0, line.size() + 2);
        else
            return 0;
    }
    return 0;
}

// The first of `expected` that does not come in `heard` after the ones before it; nothing when
// all of them come, in order.
std::optional<QString> firstMissing(const QStringList &heard, const QStringList &expected)
{
    qsizetype next = 0;
    for (qsizetype at = 0; at < heard.size() && next < expected.size(); ++at)
        next += linesIn(heard[at], expected, next);
    if (next < expected.size())
        return expected[next];
    return std::nullopt;
}

bool isSaid(const QStringList &heard, const QString &line)
{
    return !firstMissing(heard, {line});
}

// The private desktop with Orca on it; then the program.
class Session
{
public:
    explicit Session(QString scripts)
        : m_scripts(std::move(scripts))
        , m_desktop(u"tst_screenreader"_s)
    {}
    ~Session() { stop(); }
    Q_DISABLE_COPY_MOVE(Session)

    // Starts everything but the program; the reason when something does not start.
    std::optional<QString> start();
    std::optional<QString> startProgram(const QString &program);
    // Presses a key or types a string (xdotool's arguments) where the focus is.
    std::optional<QString> send(const QStringList &keys);
    // Waits until every line of `said` has been spoken in order since utterance `from` and Orca
    // has been silent since, or until the step has taken too long; what Orca spoke meanwhile.
    QStringList awaitSpeech(qsizetype from, const QStringList &said);
    // How long after the last step's keys Orca began the first line it had to say, and had begun
    // the last (an announcement, where the step has one); -1 if it did not. Read every 25 ms.
    qint64 firstSaidAfterMs() const { return m_firstSaidAfterMs; }
    qint64 allSaidAfterMs() const { return m_allSaidAfterMs; }
    QStringList spoken() const;
    // The reason when the program or Orca has ended before its time.
    std::optional<QString> ended() const;
    void stop();
    // The folder is kept after a failure, for its logs.
    QString keep() { return m_desktop.keep(); }

private:
    QString path(const QString &name) const { return m_desktop.path(name); }
    void run(QProcess &process, const QString &program, const QStringList &arguments,
             const QString &log, const QProcessEnvironment &environment)
    {
        m_desktop.run(process, program, arguments, log, environment);
    }
    QString transcript() const;

    const QString m_scripts;
    support::PrivateDesktop m_desktop;
    QProcessEnvironment m_environment;
    QProcess m_orca, m_program;
    QElapsedTimer m_sent;
    qint64 m_firstSaidAfterMs = -1, m_allSaidAfterMs = -1;
};

std::optional<QString> Session::start()
{
    const QDeadlineTimer deadline(kStartTimeoutMs);
    if (const auto failed = m_desktop.start(deadline))
        return failed;
    m_environment = m_desktop.environment();
    m_environment.insert(u"LANG"_s, u"C.UTF-8"_s);
    m_environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    QDir(path(QString())).mkdir(u"orca"_s);
    if (!QFile::copy(m_scripts + u"/orca-customizations.py"_s,
                     path(u"orca/orca-customizations.py"_s)))
        return u"no orca-customizations.py in "_s + m_scripts;

    // Orca refuses to start while another Orca of the same user runs, as another run of this test
    // may have: it is tried again until then.
    QProcessEnvironment orca = m_environment;
    orca.insert(u"ABITURIENT_ORCA_TRANSCRIPT"_s, path(u"transcript.txt"_s));
    for (;;) {
        run(m_orca, u"orca"_s,
            {u"-u"_s, path(u"orca"_s), u"--debug-file="_s + path(u"orca-debug.log"_s)},
            u"orca.log"_s, orca);
        while (transcript().isEmpty() && m_orca.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            QTest::qWait(50);
        if (!transcript().isEmpty())
            return std::nullopt; // Orca has said that it is on
        if (deadline.hasExpired())
            return u"Orca did not start (orca.log; another Orca of this user may be running)"_s;
        support::endProcess(m_orca);
        QTest::qWait(1'000);
    }
}

std::optional<QString> Session::startProgram(const QString &program)
{
    QProcessEnvironment environment = m_environment;
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // No desktop here announces the accessibility bus to Qt.
    environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    run(m_program, program, {}, u"program.log"_s, environment);
    if (!m_program.waitForStarted(kStartTimeoutMs))
        return u"the program did not start: "_s + m_program.errorString();
    return std::nullopt;
}

std::optional<QString> Session::send(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_environment);
    xdotool.setProcessChannelMode(QProcess::MergedChannels);
    m_sent.start();
    xdotool.start(u"xdotool"_s, keys);
    if (!xdotool.waitForFinished(kStepTimeoutMs) || xdotool.exitStatus() != QProcess::NormalExit ||
        xdotool.exitCode() != 0)
        return u"xdotool %1: %2"_s.arg(keys.join(u' '), QString::fromUtf8(xdotool.readAll()));
    return std::nullopt;
}

QString Session::transcript() const
{
    QFile file(path(u"transcript.txt"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Session::spoken() const
{
    return utterances(transcript());
}

QStringList Session::awaitSpeech(qsizetype from, const QStringList &said)
{
    const QDeadlineTimer deadline(kStepTimeoutMs);
    QElapsedTimer silent;
    silent.start();
    QString last = transcript();
    m_firstSaidAfterMs = m_allSaidAfterMs = -1;
    for (;;) {
        QTest::qWait(25);
        const QString now = transcript();
        if (now != last) {
            last = now;
            silent.restart();
        }
        const QStringList heard = utterances(last).mid(from);
        if (m_firstSaidAfterMs < 0 && !said.isEmpty() && isSaid(heard, said.first()) &&
            m_sent.isValid())
            m_firstSaidAfterMs = m_sent.elapsed();
        const bool allSaid = !firstMissing(heard, said);
        if (m_allSaidAfterMs < 0 && allSaid && m_sent.isValid())
            m_allSaidAfterMs = m_sent.elapsed();
        if ((allSaid && silent.elapsed() >= kSilenceMs) || deadline.hasExpired() || ended())
            return heard;
    }
}

std::optional<QString> Session::ended() const
{
    if (m_program.state() == QProcess::NotRunning)
        return u"the program has ended, exit code %1 (program.log)"_s.arg(m_program.exitCode());
    if (m_orca.state() == QProcess::NotRunning)
        return u"Orca has ended, exit code %1 (orca.log)"_s.arg(m_orca.exitCode());
    return std::nullopt;
}

void Session::stop()
{
    support::endProcess(m_program);
    support::endProcess(m_orca);
    m_desktop.stop();
}

// One step of the table: the keys (xdotool's arguments, none to start the program), the lines
// Orca must say, in order, and lines it must not say there.
struct Step
{
    const char *name;
    QStringList keys;
    QStringList said;
    QStringList unsaid = {};
};

QStringList key(const QString &name)
{
    return {u"key"_s, name};
}

QStringList typed(const QString &text)
{
    return {u"type"_s, text};
}

const QStringList startProgram;

void addSteps(std::initializer_list<Step> steps)
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    for (const Step &step : steps)
        QTest::newRow(step.name) << step.keys << step.said << step.unsaid;
}

const QStringList closedScoreEntry = {textField(expected::wholePartLabel),
                                      textField(expected::fractionalPartLabel)};

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typicalConsultation_data();
    void typicalConsultation() { step(); }
    void askingForHelp_data();
    void askingForHelp() { step(); }
    void restart_data();
    void restart() { step(); }
    void rejectedScore_data();
    void rejectedScore() { step(); }

private:
    void step();

    std::unique_ptr<Session> m_session;
    QString m_program;
    bool m_failed = false;
};

void TestScreenReader::initTestCase()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    m_program = environment.value(u"ABITURIENT_PROGRAM"_s);
    const QString scripts = environment.value(u"ABITURIENT_SCREENREADER_SCRIPTS"_s);
    QVERIFY2(!m_program.isEmpty() && !scripts.isEmpty(),
             "CTest passes ABITURIENT_PROGRAM and ABITURIENT_SCREENREADER_SCRIPTS");
    QProcess version;
    version.start(u"orca"_s, {u"--version"_s});
    QVERIFY2(version.waitForFinished(kStartTimeoutMs), "orca --version does not answer");
    const auto release =
        QRegularExpression(u"(\\d+)\\.\\d+"_s).match(QString::fromUtf8(version.readAll()));
    QVERIFY2(release.hasMatch(), "orca --version names no release");
    orcaRelease = release.captured(1).toInt();
    m_session = std::make_unique<Session>(scripts);
    if (const auto problem = m_session->start()) {
        m_failed = true;
        QFAIL(qPrintable(*problem));
    }
}

// Each step goes on from where the one before left the window: after a failure the rest would
// not follow.
void TestScreenReader::init()
{
    if (m_failed)
        QSKIP("an earlier step failed");
}

void TestScreenReader::cleanup()
{
    if (QTest::currentTestFailed())
        m_failed = true;
}

void TestScreenReader::cleanupTestCase()
{
    if (!m_session)
        return;
    m_session->stop();
    if (m_failed)
        qInfo("The session's transcript and logs are kept in %s", qPrintable(m_session->keep()));
}

void TestScreenReader::step()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);

    const qsizetype from = m_session->spoken().size();
    const auto problem =
        keys.isEmpty() ? m_session->startProgram(m_program) : m_session->send(keys);
    QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
    const QStringList heard = m_session->awaitSpeech(from, said);
    for (const QString &line : heard)
        qInfo("Orca: %s", qPrintable(line));
    // A figure to read, not a limit: how soon a key's news is heard.
    if (!keys.isEmpty() && m_session->firstSaidAfterMs() >= 0)
        qInfo("first line heard %lld ms after the keys, the last %lld ms",
              m_session->firstSaidAfterMs(), m_session->allSaidAfterMs());
    if (const auto gone = m_session->ended())
        QFAIL(qPrintable(*gone));
    if (const auto missing = firstMissing(heard, said))
        QFAIL(qPrintable(u"Orca did not say \"%1\" (after the lines before it)"_s.arg(*missing)));
    // Each comes once: told twice, a screen reader says it twice.
    for (const QString &line : said)
        QVERIFY2(heard.count(line) <= said.count(line),
                 qPrintable(u"Orca said \"%1\" more than once"_s.arg(line)));
    for (const QString &line : unsaid)
        QVERIFY2(!isSaid(heard, line), qPrintable(u"Orca said \"%1\""_s.arg(line)));
}

// The window opens on the certificates question; the score entry is closed until "Так". Then the
// score 185 and 250, accepted with Enter on "Ввести конкурсний бал"; a diploma, no work, no
// payment and the second skill item. Each answer has its new question and conclusions spoken.
void TestScreenReader::typicalConsultation_data()
{
    using namespace expected;
    addSteps({
        {"the program starts", startProgram,
         QStringList{frame(windowCaption)} + intoQuestion(questionCaptions[0], yes, false)},
        {"Tab passes the closed score entry",
         key(u"Tab"_s),
         {pushButton(restartButton)},
         closedScoreEntry},
        {"Shift+Tab back to the question", key(u"shift+Tab"_s),
         intoQuestion(questionCaptions[0], yes, false)},
        {"Space chooses Так", key(u"space"_s), {u"selected"_s}},
        {"Tab to the whole part",
         key(u"Tab"_s),
         {panel(scoreEntryCaption), textField(wholePartLabel), selectedText(untypedScoreField)}},
        {"185 typed", typed(u"185"_s), echo(u"185"_s)},
        {"Tab to the fractional part",
         key(u"Tab"_s),
         {textField(fractionalPartLabel), selectedText(untypedScoreField)}},
        {"250 typed", typed(u"250"_s), echo(u"250"_s)},
        {"Tab to Почати з початку", key(u"Tab"_s), {pushButton(restartButton)}},
        {"Tab to Допомога", key(u"Tab"_s), {pushButton(helpButton)}},
        {"Tab to Вихід", key(u"Tab"_s), {pushButton(exitButton)}},
        {"Tab to the requests pane",
         key(u"Tab"_s),
         {panel(dialogueCaption), textField(requestsLabel)}},
        {"Tab to the help pane", key(u"Tab"_s), {textField(helpLabel)}},
        {"Tab to the conclusions pane", key(u"Tab"_s), {textField(conclusionsLabel)}},
        {"Tab to Ввести конкурсний бал", key(u"Tab"_s), {pushButton(enterScoreButton)}},
        {"Enter accepts the score", key(u"Return"_s), {notification({diplomaQuestion})}},
        {"Tab to the certificates question", key(u"Tab"_s),
         intoQuestion(questionCaptions[0], yes, true)},
        {"Tab to the diploma question", key(u"Tab"_s),
         intoQuestion(questionCaptions[1], yes, false)},
        {"Space: a diploma", key(u"space"_s), {u"selected"_s, notification({workQuestion})}},
        {"Tab to the work question", key(u"Tab"_s), intoQuestion(questionCaptions[2], yes, false)},
        {"Down: no work", key(u"Down"_s),
         radioItem(questionCaptions[2], no, true) +
             QStringList{notification(fullTime + QStringList{paymentQuestion})}},
        {"Tab to the payment question", key(u"Tab"_s),
         intoQuestion(questionCaptions[3], yes, false)},
        {"Down: no payment", key(u"Down"_s),
         radioItem(questionCaptions[3], no, true) + QStringList{notification({skillsQuestion})}},
        {"Tab to the skills question", key(u"Tab"_s),
         intoQuestion(questionCaptions[4], skillItems[0], false)},
        {"Down: the second skill item", key(u"Down"_s),
         radioItem(questionCaptions[4], skillItems[1], true) +
             QStringList{notification(typicalRecommendation)}},
    });
}

// From the skills question on to the help button: the score entry stays open after the score.
void TestScreenReader::askingForHelp_data()
{
    using namespace expected;
    addSteps({
        {"Tab to the whole part",
         key(u"Tab"_s),
         {panel(scoreEntryCaption), textField(wholePartLabel), selectedText(u"185"_s)}},
        {"Tab to the fractional part",
         key(u"Tab"_s),
         {textField(fractionalPartLabel), selectedText(u"250"_s)}},
        {"Tab to Почати з початку", key(u"Tab"_s), {pushButton(restartButton)}},
        {"Tab to Допомога", key(u"Tab"_s), {pushButton(helpButton)}},
        // The help for the open question, the skills question, the last of the help texts.
        {"Space asks for help", key(u"space"_s), {notification(help.back())}},
    });
}

// A restart asks the first question again and closes the score entry.
void TestScreenReader::restart_data()
{
    using namespace expected;
    addSteps({
        {"Shift+Tab to Почати з початку", key(u"shift+Tab"_s), {pushButton(restartButton)}},
        {"Space restarts", key(u"space"_s), {notification(openingQuestion)}},
        {"Shift+Tab passes the closed score entry", key(u"shift+Tab"_s),
         intoQuestion(questionCaptions[0], yes, false), closedScoreEntry},
    });
}

// A whole part that is no number: the box says so, as an alert, and Enter closes it.
void TestScreenReader::rejectedScore_data()
{
    using namespace expected;
    addSteps({
        {"Space chooses Так", key(u"space"_s), {u"selected"_s}},
        {"Tab to the whole part",
         key(u"Tab"_s),
         {panel(scoreEntryCaption), textField(wholePartLabel), selectedText(untypedScoreField)}},
        {"15a typed", typed(u"15a"_s), echo(u"15a"_s)},
        {"Shift+Tab to the question", key(u"shift+Tab"_s),
         intoQuestion(questionCaptions[0], yes, true)},
        {"Shift+Tab round to Ввести конкурсний бал",
         key(u"shift+Tab"_s),
         {pushButton(enterScoreButton)}},
        {"Enter: the box", key(u"Return"_s), alert(badWholePart)},
        {"Enter closes the box",
         key(u"Return"_s),
         {windowAgain(windowCaption), pushButton(enterScoreButton)}},
    });
}

int main(int argc, char *argv[])
{
    return support::desktopTestMain<TestScreenReader>(argc, argv, "the screen-reader test",
                                                      {u"orca"_s}, false);
}

#include "tst_screenreader.moc"
