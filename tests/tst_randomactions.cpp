// The real window under a long, seeded sequence of random user actions: clicks on every item of
// every radio group (enabled or not), arrow keys in the groups, text typed or pasted into the
// score fields (empty, huge, Cyrillic, control characters, hexadecimal and signed forms), the
// score button, the help button, restarts and changes of the decimal separator. After every action
// the window and ConsultState are compared with what that action must do:
//
// - each answer flag is the latest answer to its question since the last restart ("Так" true,
//   "Ні" false, false while there is none), and Step is what the last answering action set;
// - only the pane an action writes to changes, and only by growing; a help press appends exactly
//   the help text of the open step;
// - a restart leaves exactly the opening state (the help pane empty);
// - the score button either shows one box and leaves everything as it was, or accepts a score in
//   100 to 200.999 that the typed fields give, shown in the score label; plain digit fields in
//   range are always accepted;
// - a disabled control does nothing, and a disabled score field takes no focus and no text.
//
// The seed is fixed; ABITURIENT_RANDOM_SEED overrides it and ABITURIENT_RANDOM_ACTIONS the number
// of actions. A failure prints the seed and the shortest action sequence found that still fails.
#include "consult/consultstate.h"
#include "randomrun.h"
#include "rounding.h"
#include "ui/application.h"
#include "widgets/boxes.h"
#include "widgets/fieldgroup.h"
#include "widgets/radiogroup.h"
#include "windowtest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGroups = int(expected::questionItems.size());
constexpr quint64 kDefaultSeed = 20261222;
constexpr int kDefaultActions = 20'000;

struct Action
{
    enum class Kind { Click, Arrow, Type, Paste, EnterScore, Help, Restart, Separator };
    Kind kind = Kind::Help;
    int group = 0; // Click, Arrow: the radio group, 0 to 4
    int item = 0;  // Click: the item; Arrow: +1 for down, -1 for up
    int field = 0; // Type, Paste: 0 for the integer part, 1 for the fractional part
    QString text;  // Type, Paste: the text; Separator: the new separator
};

QString shown(const QString &text)
{
    QString result;
    for (const QChar c : text.left(24)) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !c.isSurrogate())
            result.append(c);
        else
            result.append(u"\\u%1"_s.arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    if (text.size() > 24)
        result.append(u"… (%1 characters)"_s.arg(text.size()));
    return u'"' + result + u'"';
}

QString describe(const Action &action)
{
    switch (action.kind) {
    case Action::Kind::Click:
        return u"click item %1 of RadioGroup%2"_s.arg(action.item).arg(action.group + 1);
    case Action::Kind::Arrow:
        return u"%1 in RadioGroup%2"_s.arg(action.item > 0 ? u"Down"_s : u"Up"_s)
            .arg(action.group + 1);
    case Action::Kind::Type:
        return u"type %1 into Edit%2"_s.arg(shown(action.text)).arg(action.field + 1);
    case Action::Kind::Paste:
        return u"paste %1 into Edit%2"_s.arg(shown(action.text)).arg(action.field + 1);
    case Action::Kind::EnterScore:
        return u"press Button4"_s;
    case Action::Kind::Help:
        return u"press Button2"_s;
    case Action::Kind::Restart:
        return u"press Button1"_s;
    case Action::Kind::Separator:
        return u"decimal separator becomes %1"_s.arg(shown(action.text));
    }
    return QString();
}

// The random user. Its actions do not depend on the window, so that any subsequence of them can
// be played again.
class RandomUser
{
public:
    explicit RandomUser(quint64 seed)
        : m_random(seed)
    {}

    Action next()
    {
        Action action;
        const int roll = below(1000);
        if (roll < 420) {
            action.kind = Action::Kind::Click;
            action.group = below(kGroups);
            action.item = below(int(expected::questionItems[action.group].size()));
        } else if (roll < 480) {
            action.kind = Action::Kind::Arrow;
            action.group = below(kGroups);
            action.item = below(2) == 0 ? 1 : -1;
        } else if (roll < 640) {
            action.kind = Action::Kind::Type;
            action.field = below(2);
            action.text = fieldText(action.field, false);
        } else if (roll < 690) {
            action.kind = Action::Kind::Paste;
            action.field = below(2);
            action.text = fieldText(action.field, below(40) == 0);
        } else if (roll < 890) {
            action.kind = Action::Kind::EnterScore;
        } else if (roll < 940) {
            action.kind = Action::Kind::Help;
        } else if (roll < 960) {
            action.kind = Action::Kind::Restart;
        } else {
            action.kind = Action::Kind::Separator;
            static const QString separators = u",.\u066B"_s;
            action.text = separators[below(int(separators.size()))];
        }
        return action;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // A whole part in its range, or up to five below it or four above it.
    int nearWholePart()
    {
        return expected::lowestWholePart - 5 +
               below(expected::highestWholePart - expected::lowestWholePart + 10);
    }

    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text.append(QChar(u'0' + below(10)));
        return text;
    }

    QString fieldText(int field, bool huge)
    {
        if (huge) {
            // From a megabyte of spaces before a score to ten thousand random digits.
            const qsizetype size = below(2) == 0 ? 1'048'576 : 1 + below(200'000);
            switch (below(4)) {
            case 0:
                return QString(size, u' ') + QString::number(nearWholePart());
            case 1:
                return QString(size, u'0') + QString::number(below(1100));
            case 2:
                return QString(size, u'ж');
            default:
                return digits(1 + below(10'000));
            }
        }
        static const QString cyrillic = u"абвгґдеєжзиіїйклмнопрстуфхцчшщьюяАБВГҐДЕЄЖЗИІЇЙ"_s;
        static const QString controls = u"\u0000\u0001\b\n\r\u001B\u007F\u0085\u200B\u2028"_s;
        static const QString alphabet = u"0123456789+-$xXabcdefABCDEF ,.eE\u066B"_s;
        switch (below(20)) {
        case 0:
            return QString();
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8: // what the field asks for, or just beyond: a whole part near its range, or a
                // fractional part of up to four digits
            return field == 0 ? QString::number(nearWholePart()) : digits(1 + below(4));
        case 9: // signed
            return QString(below(2) == 0 ? u'+' : u'-') + QString::number(below(300));
        case 10: // leading or trailing spaces
            return QString(1 + below(3), u' ') + QString::number(below(300)) +
                   QString(below(2), u' ');
        case 11: { // hexadecimal
            static const QStringList prefixes = {u"$"_s, u"x"_s, u"X"_s, u"0x"_s, u"0X"_s};
            return prefixes[below(int(prefixes.size()))] +
                   QString::number(below(2) == 0 ? 64 + below(150) : below(1 << 30), 16).toUpper();
        }
        case 12: { // Cyrillic, alone or around digits
            QString text;
            for (int i = below(6); i >= 0; --i)
                text.append(cyrillic[below(int(cyrillic.size()))]);
            return below(2) == 0 ? text : QString::number(100 + below(100)) + text;
        }
        case 13: { // control characters among digits
            QString text = QString::number(100 + below(100));
            text.insert(below(int(text.size()) + 1), controls[below(int(controls.size()))]);
            return text;
        }
        case 14: // other scripts' digits and a float form
            return below(2) == 0 ? u"١٥٠"_s : u"１５０"_s;
        case 15:
            return QString::number(below(300)) + u",.e"_s[below(3)] + digits(1 + below(3));
        case 16: // long digit strings, around the 32-bit range
            return below(2) == 0 ? u"2147483648"_s : digits(5 + below(20));
        default: { // anything from the alphabet of the number forms
            QString text;
            for (int i = below(8); i >= 0; --i)
                text.append(alphabet[below(int(alphabet.size()))]);
            return text;
        }
        }
    }

    std::mt19937_64 m_random;
};

// Everything of the window and the state record that an action may change.
struct Snapshot
{
    TConsultState state;
    std::array<int, kGroups> selection{};
    std::array<bool, kGroups> groupEnabled{};
    bool fieldsEnabled = false;
    bool button4Enabled = false;
    std::array<QString, 3> panes; // Memo1, Memo2, Memo3
    std::array<QString, 2> fields;
    QString label3;

    bool operator==(const Snapshot &) const = default;
};

QString describe(const Snapshot &s)
{
    QString text = u"Step %1, Score %2, HasDiploma %3, CombinesWork %4, WillPay %5; selections"_s
                       .arg(int(s.state.Step))
                       .arg(s.state.Score, 0, 'g', 17)
                       .arg(s.state.HasDiploma)
                       .arg(s.state.CombinesWork)
                       .arg(s.state.WillPay);
    for (int g = 0; g < kGroups; ++g)
        text += u" %1%2"_s.arg(s.selection[g]).arg(s.groupEnabled[g] ? u""_s : u"(off)"_s);
    text += u"; fields %1, Button4 %2; panes %3/%4/%5 characters; Edit1 %6, Edit2 %7, Label3 %8"_s
                .arg(s.fieldsEnabled ? u"on"_s : u"off"_s)
                .arg(s.button4Enabled ? u"on"_s : u"off"_s)
                .arg(s.panes[0].size())
                .arg(s.panes[1].size())
                .arg(s.panes[2].size())
                .arg(shown(s.fields[0]), shown(s.fields[1]), shown(s.label3));
    return text;
}

// The double a text of decimal digits gives, read in extended precision and rounded to double.
double readDecimal(const std::string &text)
{
    long double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<double>(value);
}

// A field of optional leading spaces, an optional plus and decimal digits: its digits.
std::optional<std::string> plainDigits(const QString &field, bool allowSpacesAndPlus)
{
    qsizetype pos = 0;
    if (allowSpacesAndPlus) {
        while (pos < field.size() && field[pos] == u' ')
            ++pos;
        if (pos < field.size() && field[pos] == u'+')
            ++pos;
    }
    if (pos == field.size())
        return std::nullopt;
    std::string digits;
    for (; pos < field.size(); ++pos) {
        if (field[pos] < u'0' || field[pos] > u'9')
            return std::nullopt;
        digits.push_back(char(field[pos].unicode()));
    }
    return digits;
}

// The value of a digit string, saturated far above any score part.
long long valueOf(const std::string &digits)
{
    long long value = 0;
    for (const char c : digits)
        value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
    return value;
}

struct Failure
{
    int index = -1; // of the action after which the check failed
    QString check;  // what failed, without the details, to recognise the same failure
    QString details;
};

// One run of the real window over a sequence of actions.
class Run
{
public:
    Run()
    {
        m_open.window.setDecimalSeparatorSource([this] { return m_separator; });
        m_ready = m_open.ready();
        m_opening = snapshot();
        m_opening.panes[1].clear(); // the help pane's empty line of the layout goes on restart
    }
    ~Run() = default;
    Q_DISABLE_COPY_MOVE(Run)

    bool ready() const { return m_ready; }
    // How often each kind of outcome came up, to show how deep the random user got.
    const QMap<QString, int> &counts() const { return m_counts; }

    std::optional<Failure> play(const QList<Action> &actions)
    {
        for (int i = 0; i < actions.size(); ++i) {
            m_failure.reset();
            step(actions[i]);
            if (m_failure) {
                m_failure->index = i;
                return m_failure;
            }
        }
        return std::nullopt;
    }

private:
    const WindowControls &ui() const { return m_open.ui; }

    RadioGroup *group(int g) const { return ui().questions()[g]; }
    QLineEdit *field(int f) const { return f == 0 ? ui().Edit1 : ui().Edit2; }

    Snapshot snapshot() const
    {
        Snapshot s;
        s.state = ConsultState;
        for (int g = 0; g < kGroups; ++g) {
            s.selection[g] = group(g)->itemIndex();
            bool enabled = true;
            for (const QRadioButton *item : group(g)->items())
                enabled = enabled && item->isEnabled();
            s.groupEnabled[g] = enabled && group(g)->itemsEnabled();
        }
        s.fieldsEnabled = ui().GroupBox1->fieldsEnabled();
        s.button4Enabled = ui().Button4->isEnabled();
        s.panes = {ui().Memo1->toPlainText(), ui().Memo2->toPlainText(), ui().Memo3->toPlainText()};
        s.fields = {ui().Edit1->text(), ui().Edit2->text()};
        s.label3 = ui().Label3->text();
        return s;
    }

    void fail(const QString &check, const QString &details = QString())
    {
        if (!m_failure)
            m_failure = Failure{-1, check, details};
    }

    void expectBoxes(qsizetype count)
    {
        if (m_open.boxes.size() != count)
            fail(u"%1 boxes shown, %2 expected"_s.arg(m_open.boxes.size()).arg(count),
                 m_open.boxes.isEmpty() ? QString() : shown(m_open.boxes.front().text));
    }

    // The user answers question `g` with item `item`: what the window must do.
    void answer(Snapshot &expected, int g, int item)
    {
        ++m_counts[u"answers to RadioGroup%1"_s.arg(g + 1)];
        expected.selection[g] = item;
        const bool yes = item == 0;
        switch (g) {
        case 0:
            if (yes) {
                expected.fieldsEnabled = true;
                expected.button4Enabled = true;
            } else {
                expected.state.Step = csNoCertificates;
                m_grows[2] = true;
            }
            break;
        case 1:
            expected.state.HasDiploma = yes;
            expected.state.Step = csWork;
            expected.groupEnabled[2] = true;
            m_grows[0] = true;
            break;
        case 2:
            expected.state.CombinesWork = yes;
            expected.state.Step = csPayment;
            expected.groupEnabled[3] = true;
            m_grows[0] = m_grows[2] = true;
            break;
        case 3: {
            expected.state.WillPay = yes;
            expected.state.Step = csSkills;
            expected.groupEnabled[4] = true;
            m_grows[0] = true;
            const double bar = expected.state.CombinesWork ? expected::partTimeBudgetBar
                                                           : expected::fullTimeBudgetBar;
            if (!yes && expected.state.Score < bar) {
                ++m_counts[u"budget warnings"_s];
                expectBoxes(1);
                if (!m_open.boxes.isEmpty() && (m_open.boxes[0].kind != ShownBox::Kind::Message ||
                                                m_open.boxes[0].text != expected::budgetWarning))
                    fail(u"the budget warning is not the one shown"_s, shown(m_open.boxes[0].text));
                m_boxesChecked = true;
            }
            break;
        }
        default:
            m_grows[2] = true;
            break;
        }
    }

    void typeInto(QLineEdit *edit, const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            QString key = text.mid(i, 1);
            if (text[i].isHighSurrogate() && i + 1 < text.size())
                key = text.mid(i++, 2);
            Qt::Key code = Qt::Key_unknown;
            switch (key.front().unicode()) {
            case u'\b':
                code = Qt::Key_Backspace;
                break;
            case u'\n':
            case u'\r':
                code = Qt::Key_Return;
                break;
            case 0x1B:
                code = Qt::Key_Escape;
                break;
            case 0x7F:
                code = Qt::Key_Delete;
                break;
            default:
                break;
            }
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, key);
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
    }

    void step(const Action &action)
    {
        const Snapshot before = snapshot();
        Snapshot expected = before;
        m_open.boxes.clear();
        m_boxesChecked = false;
        m_grows = {};
        bool restart = false;
        bool exactHelp = false;

        switch (action.kind) {
        case Action::Kind::Click: {
            QRadioButton *item = group(action.group)->items()[action.item];
            QTest::mouseClick(item, Qt::LeftButton, {}, clickPoint(item));
            if (before.groupEnabled[action.group] && before.selection[action.group] != action.item)
                answer(expected, action.group, action.item);
            break;
        }
        case Action::Kind::Arrow: {
            // The keyboard reaches a group through its selected item, or the first one.
            if (!before.groupEnabled[action.group])
                break;
            const QList<RadioItem *> items = group(action.group)->items();
            const int entry = std::max(before.selection[action.group], 0);
            items[entry]->setFocus(Qt::TabFocusReason);
            QTest::keyClick(items[entry], action.item > 0 ? Qt::Key_Down : Qt::Key_Up);
            const int target = int((entry + action.item + items.size()) % items.size());
            if (target != before.selection[action.group])
                answer(expected, action.group, target);
            break;
        }
        case Action::Kind::Type:
        case Action::Kind::Paste: {
            // Through the window, as a user clicks: a switched-off field lets the click through.
            QLineEdit *edit = field(action.field);
            QTest::mouseClick(m_open.window.windowHandle(), Qt::LeftButton, {},
                              edit->mapTo(&m_open.window, edit->rect().center()));
            const bool focused = edit->hasFocus();
            if (focused != before.fieldsEnabled) {
                fail(u"a click on Edit%1 %2 it the focus"_s.arg(action.field + 1)
                         .arg(focused ? u"gives"_s : u"does not give"_s));
                break;
            }
            if (!focused)
                break;
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            if (action.kind == Action::Kind::Paste) {
                paste(edit, action.text);
                expected.fields[action.field] = action.text;
            } else {
                typeInto(edit, action.text);
                bool printable = true;
                for (const QChar c : action.text)
                    printable = printable && c.isPrint();
                // Control characters edit the text as keys do; only printable text is checked.
                // Typing nothing leaves the text as it was, selected.
                if (!action.text.isEmpty())
                    expected.fields[action.field] =
                        printable ? action.text : field(action.field)->text();
            }
            break;
        }
        case Action::Kind::EnterScore:
            QTest::mouseClick(ui().Button4, Qt::LeftButton);
            if (!before.button4Enabled)
                break;
            m_boxesChecked = true;
            checkScoreEntry(before, expected);
            break;
        case Action::Kind::Help:
            QTest::mouseClick(ui().Button2, Qt::LeftButton);
            m_grows[1] = true;
            exactHelp = true;
            break;
        case Action::Kind::Restart:
            QTest::mouseClick(ui().Button1, Qt::LeftButton);
            expected = m_opening;
            restart = true;
            break;
        case Action::Kind::Separator: {
            m_separator = action.text.front();
            QEvent change(QEvent::LocaleChange);
            QApplication::sendEvent(&m_open.window, &change);
            if (m_open.window.decimalSeparator() != m_separator)
                fail(u"the new decimal separator is not taken"_s);
            break;
        }
        }
        if (m_failure)
            return;
        if (!m_boxesChecked)
            expectBoxes(0);

        const Snapshot after = snapshot();
        if (!restart) {
            for (int p = 0; p < 3; ++p) {
                const QString &was = before.panes[p];
                const QString &now = after.panes[p];
                if (m_grows[p] ? !(now.size() > was.size() && now.startsWith(was)) : now != was)
                    fail(u"Memo%1 %2"_s.arg(p + 1).arg(m_grows[p] ? u"does not grow"_s
                                                                  : u"changes"_s),
                         u": %1 became %2; "_s.arg(shown(was), shown(now)) + describe(after));
                expected.panes[p] = now;
            }
            if (exactHelp) {
                const QString help =
                    expected::help[before.state.Step < expected::help.size() ? before.state.Step
                                                                             : 0]
                        .join(u'\n') +
                    u'\n';
                if (after.panes[1] != before.panes[1] + help)
                    fail(u"the help pane does not gain the help of step %1"_s.arg(
                        int(before.state.Step)));
            }
        }
        if (after != expected)
            fail(u"the window is not as the action leaves it"_s,
                 u"\n  expected: "_s + describe(expected) + u"\n  found:    "_s + describe(after));
    }

    // Button4 pressed while enabled: one box and nothing changed, or an accepted score.
    void checkScoreEntry(const Snapshot &before, Snapshot &expected)
    {
        const auto whole = plainDigits(before.fields[0], true);
        const auto fraction = plainDigits(before.fields[1], false);
        const bool plainInRange = whole && fraction &&
                                  valueOf(*whole) >= expected::lowestWholePart &&
                                  valueOf(*whole) <= expected::highestWholePart &&
                                  valueOf(*fraction) <= expected::highestFractionalPart;
        if (!m_open.boxes.isEmpty()) {
            ++m_counts[m_open.boxes[0].kind == ShownBox::Kind::Error ? u"conversion errors"_s
                                                                     : u"refused fields"_s];
            expectBoxes(1);
            if (plainInRange)
                fail(u"fields of digits in range are refused"_s, shown(m_open.boxes[0].text));
            return; // and `expected` stays `before`
        }
        if (!whole || !fraction) {
            fail(u"fields that are not plain decimal digits are accepted"_s);
            return;
        }
        const double score = ConsultState.Score;
        const double typed = readDecimal(*whole + '.' + *fraction);
        if (score != typed)
            fail(u"the accepted score is not what the fields give"_s,
                 u"%1 for %2"_s.arg(score, 0, 'g', 17).arg(typed, 0, 'g', 17));
        if (!(score >= expected::lowestWholePart && score <= expected::highestScore))
            fail(u"an accepted score outside the score range"_s, QString::number(score, 'g', 17));

        const QString label = ui().Label3->text();
        std::string printed;
        for (const QChar c : label)
            printed.push_back(c == m_separator ? '.'
                                               : char(c.unicode() < 0x80 ? c.unicode() : '?'));
        double read = 0;
        const auto [last, error] = std::from_chars(printed.data(), printed.data() + printed.size(),
                                                   read, std::chars_format::fixed);
        if (error != std::errc() || last != printed.data() + printed.size() ||
            read != rounding::roundedTo15Digits(score))
            fail(u"the score label does not show the score"_s, shown(label));

        ++m_counts[u"accepted scores"_s];
        expected.state.Score = score;
        expected.state.Step = csDiploma;
        expected.button4Enabled = false;
        expected.groupEnabled[1] = true;
        expected.label3 = label;
        m_grows[0] = true;
    }

    OpenWindow m_open;
    QChar m_separator = u',';
    bool m_ready = false;
    Snapshot m_opening;
    bool m_boxesChecked = false;
    std::array<bool, 3> m_grows{};
    std::optional<Failure> m_failure;
    QMap<QString, int> m_counts;
};

// Whether `actions` still fail with the same check, played on a new window.
bool failsTheSame(const QList<Action> &actions, const QString &check)
{
    Run run;
    const auto failure = run.play(actions);
    return failure && failure->check == check;
}

// Removes chunks of actions, halving the chunk size, while the same check still fails; within a
// budget of replays so that a failure is reported in reasonable time.
QList<Action> shrink(QList<Action> actions, const QString &check)
{
    QElapsedTimer clock;
    clock.start();
    for (qsizetype chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (qsizetype start = 0; start < actions.size() && clock.elapsed() < 60'000;) {
            QList<Action> fewer = actions;
            fewer.remove(start, std::min(chunk, actions.size() - start));
            if (!fewer.isEmpty() && failsTheSame(fewer, check))
                actions = fewer;
            else
                start += chunk;
        }
    }
    return actions;
}

} // namespace

class TestRandomActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void init() { failOnUnplayableActions(); }
    void randomActionsKeepTheWindowConsistent();
};

void TestRandomActions::randomActionsKeepTheWindowConsistent()
{
    const quint64 seed = seedFromEnvironment(kDefaultSeed);
    const int count = countFromEnvironment("ABITURIENT_RANDOM_ACTIONS", kDefaultActions);
    RandomUser user(seed);
    QList<Action> actions;
    actions.reserve(count);
    for (int i = 0; i < count; ++i)
        actions.append(user.next());

    std::optional<Failure> failure;
    {
        Run run;
        QVERIFY(run.ready());
        failure = run.play(actions);
        QStringList counts;
        for (auto it = run.counts().begin(); it != run.counts().end(); ++it)
            counts.append(u"%1 %2"_s.arg(it.value()).arg(it.key()));
        qInfo("seed %llu, %d actions: %s", seed, count, qPrintable(counts.join(u", "_s)));
    }
    if (!failure)
        return;

    const QList<Action> prefix = actions.first(failure->index + 1);
    const QList<Action> shortest = shrink(prefix, failure->check);
    QString report = u"seed %1 (ABITURIENT_RANDOM_SEED=%1): after action %2: %3%4\n"_s.arg(seed)
                         .arg(failure->index + 1)
                         .arg(failure->check, failure->details);
    report +=
        u"shortest failing sequence found (%1 of the first %2 actions):\n"_s.arg(shortest.size())
            .arg(prefix.size());
    for (qsizetype i = 0; i < shortest.size(); ++i)
        report += u"  %1. %2\n"_s.arg(i + 1).arg(describe(shortest[i]));
    {
        Run replay;
        if (const auto again = replay.play(shortest))
            report += u"which fails with: %1%2\n"_s.arg(again->check, again->details);
    }
    QFAIL(qPrintable(report));
}

QTEST_MAIN(TestRandomActions)
#include "tst_randomactions.moc"
