// The history of the user's edits of a pane, without a pane: runs of typing and erasing taken back
// at once, the program's appends never taken back, and nothing left after a restart.
#include "widgets/edithistory.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Source = EditHistory::Source;

namespace {

// One thing done to the text: a change by the user or the program, an undo, a redo, or the
// program emptying the text and starting again.
struct Act
{
    enum Kind { Change, Undo, Redo, Restart } kind = Change;
    Source source = Source::User;
    qsizetype at = 0; // -1: the end of the text, before its last block's end
    qsizetype removed = 0;
    QString added;
};

// A text as the history holds it, from one written with line breaks.
QString held(QString text)
{
    return text.replace(u'\n', QChar::ParagraphSeparator) + QChar::ParagraphSeparator;
}

// The user's `text` typed at `at`, a key at a time.
QList<Act> typed(qsizetype at, const QString &text)
{
    QList<Act> acts;
    for (const QChar c : text)
        acts.append({Act::Change, Source::User, at++, 0, held(c).chopped(1)});
    return acts;
}

// `count` presses of Backspace with the cursor at `at`, or of Delete.
QList<Act> backspaces(qsizetype at, int count)
{
    QList<Act> acts;
    while (count-- > 0)
        acts.append({Act::Change, Source::User, --at, 1, {}});
    return acts;
}
QList<Act> deletes(qsizetype at, int count)
{
    return QList<Act>(count, {Act::Change, Source::User, at, 1, {}});
}

// The user's selection of `length` characters at `at` typed over with `text`, in one change.
QList<Act> typedOver(qsizetype at, qsizetype length, const QString &text)
{
    return {{Act::Change, Source::User, at, length, held(text).chopped(1)}};
}

// The program's `text` appended at the end.
QList<Act> appended(const QString &text)
{
    return {{Act::Change, Source::Program, -1, 0, held(text).chopped(1)}};
}

const QList<Act> undo{{Act::Undo, Source::User, 0, 0, {}}};
const QList<Act> redo{{Act::Redo, Source::User, 0, 0, {}}};
const QList<Act> restart{{Act::Restart, Source::User, 0, 0, {}}};

} // namespace

Q_DECLARE_METATYPE(QList<Act>)

class TestEditHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undoAndRedo_data();
    void undoAndRedo();
};

void TestEditHistory::undoAndRedo_data()
{
    QTest::addColumn<QList<Act>>("acts");
    QTest::addColumn<QStringList>("texts"); // after each undo and redo, in order

    QTest::newRow("a Backspace run goes back at once, apart from the typing")
        << typed(0, u"abc"_s) + backspaces(3, 2) + undo + undo + redo + redo
        << QStringList{u"abc"_s, u""_s, u"abc"_s, u"a"_s};
    // A character beyond the basic plane comes and goes as two UTF-16 units in one change.
    QTest::newRow("characters beyond the basic plane in runs of typing and Backspace")
        << typed(0, u"a"_s) + typedOver(1, 0, u"\U0001F600"_s) + typed(3, u"b"_s) + undo + redo +
               typedOver(1, 2, {}) + backspaces(1, 1) + undo + undo
        << QStringList{u""_s, u"a\U0001F600b"_s, u"a\U0001F600b"_s, u""_s};
    QTest::newRow("a Delete run goes back at once, the program's text stays")
        << appended(u"abcdef"_s) + deletes(1, 3) + undo + undo + redo + redo
        << QStringList{u"abcdef"_s, u"abcdef"_s, u"aef"_s, u"aef"_s};
    QTest::newRow("typing over a selection that begins with the same letter")
        << appended(u"hello world"_s) + typedOver(0, 5, u"h"_s) + typed(1, u"i"_s) + undo + undo +
               undo + redo + redo
        << QStringList{u"h world"_s, u"hello world"_s, u"hello world"_s, u"h world"_s,
                       u"hi world"_s};
    QTest::newRow("a selection typed over with its first letter, then Backspace")
        << appended(u"abc"_s) + typedOver(0, 2, u"a"_s) + backspaces(1, 1) + undo + undo + redo
        << QStringList{u"abc"_s, u"abc"_s, u"c"_s};
    QTest::newRow("typing after an undo is an edit of its own")
        << typed(0, u"ab\ncd"_s) + undo + typed(3, u"e"_s) + undo + undo + undo + redo
        << QStringList{u"ab\n"_s, u"ab\n"_s, u"ab"_s, u""_s, u"ab"_s};
    QTest::newRow("typing back at the spot after the program appended")
        << typed(0, u"ab"_s) + appended(u"\nline"_s) + typed(2, u"c"_s) + undo + undo + undo +
               redo + redo
        << QStringList{u"ab\nline"_s, u"\nline"_s, u"\nline"_s, u"ab\nline"_s, u"abc\nline"_s};
    QTest::newRow("a new edit after an undo leaves nothing to redo")
        << typed(0, u"ab\nc"_s) + undo + undo + typed(2, u"x"_s) + redo + undo + undo + redo +
               redo + redo
        << QStringList{u"ab\n"_s, u"ab"_s, u"abx"_s, u"ab"_s, u""_s, u"ab"_s, u"abx"_s, u"abx"_s};
    QTest::newRow("a restart with edits done and undone")
        << typed(0, u"ab\nc"_s) + undo + restart + undo + redo + typed(0, u"x"_s) + undo + redo
        << QStringList{u"ab\n"_s, u""_s, u""_s, u""_s, u"x"_s};
}

// Each undo and redo leaves the text expected, and the step it gives to play, played on the text
// before, makes that text.
void TestEditHistory::undoAndRedo()
{
    QFETCH(QList<Act>, acts);
    QFETCH(QStringList, texts);

    EditHistory history;
    QStringList seen;
    for (const Act &act : acts) {
        const QString before = history.text();
        switch (act.kind) {
        case Act::Change:
            QVERIFY(history.record(act.at < 0 ? before.size() - 1 : act.at, act.removed, act.added,
                                   act.source));
            continue;
        case Act::Restart:
            QVERIFY(history.record(0, before.size() - 1, {}, Source::Program));
            history.restart(history.text());
            continue;
        case Act::Undo:
        case Act::Redo:
            break;
        }
        const bool back = act.kind == Act::Undo;
        const bool could = back ? history.canUndo() : history.canRedo();
        const std::optional<EditHistory::Step> step = back ? history.undo() : history.redo();
        QCOMPARE(step.has_value(), could);
        QString played = before;
        if (step)
            played.replace(step->at, step->length, step->text);
        QCOMPARE(history.text(), played);
        seen << history.text();
    }
    QStringList expected;
    for (const QString &text : texts)
        expected << held(text);
    QCOMPARE(seen, expected);
}

QTEST_GUILESS_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
