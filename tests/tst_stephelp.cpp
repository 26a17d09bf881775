// The help texts: which step gets which text, and the letters and figures that are not what they
// look like.
#include "expected.h"
#include "help/stephelp.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The skills help gives each specialty six lines: its title, its department, two lines on what it
// is about, and its full-time and part-time passing scores.
constexpr int kLinesPerSpecialty = 6;
const int kSkillItems = int(expected::skillItems.size());

} // namespace

class TestStepHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForStep_data();
    void textForStep();
    void latinLetters_data();
    void latinLetters();
    void helpKeepsItsOwnFigures_data();
    void helpKeepsItsOwnFigures();
};

void TestStepHelp::textForStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("text");

    const char *names[] = {"score", "no certificates", "diploma", "work", "payment", "skills"};
    for (int step = 0; step < int(expected::help.size()); ++step)
        QTest::newRow(names[step]) << step << expected::help[step];
    // Any other step gets the score help.
    QTest::newRow("below the steps") << -1 << expected::help[0];
    QTest::newRow("past the steps") << 6 << expected::help[0];
    QTest::newRow("last byte value") << 255 << expected::help[0];
}

void TestStepHelp::textForStep()
{
    QFETCH(int, step);
    QFETCH(QStringList, text);

    QCOMPARE(help::stepHelp(step), text);
}

void TestStepHelp::latinLetters_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("from"); // counted from the line's end when negative
    QTest::addColumn<int>("length");

    // The specialty titles begin with a Latin C.
    for (int title = 0; title < kSkillItems; ++title)
        QTest::addRow("specialty %d title", 121 + title)
            << 5 << title * kLinesPerSpecialty << 0 << 1;
    // The weights' line writes IT in Latin letters.
    QTest::newRow("IT") << 0 << 11 << 9 << 2;
    // And one line keeps a blank before its line break.
    QTest::newRow("trailing blank") << 0 << 3 << -1 << 1;
}

// The letters are ASCII where Cyrillic ones would look the same, in the program and here alike.
void TestStepHelp::latinLetters()
{
    QFETCH(int, step);
    QFETCH(int, line);
    QFETCH(int, from);
    QFETCH(int, length);

    const QString shown = help::stepHelp(step).at(line);
    const QString letters = shown.mid(from < 0 ? shown.size() + from : from, length);
    QCOMPARE(letters.size(), length);
    for (const QChar letter : letters)
        QVERIFY2(letter.unicode() < 0x80, qPrintable(shown));
    const QString written = expected::help[step][line];
    QCOMPARE(letters, written.mid(from < 0 ? written.size() + from : from, length));
}

void TestStepHelp::helpKeepsItsOwnFigures_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("partTime");
    QTest::addColumn<bool>("asTheTables"); // whether the help quotes last year's tables

    for (int item = 0; item < kSkillItems; ++item) {
        for (const bool partTime : {false, true}) {
            // The help has figures of its own for 123 full-time and 124 and 126 part-time.
            const bool own = partTime ? (item == 3 || item == 5) : item == 2;
            QTest::addRow("%d %s", 121 + item, partTime ? "part-time" : "full-time")
                << item << partTime << !own;
        }
    }
}

// Each specialty's passing scores stand in the fifth (full-time) and sixth (part-time) line of its
// six in the skills help.
void TestStepHelp::helpKeepsItsOwnFigures()
{
    QFETCH(int, item);
    QFETCH(bool, partTime);
    QFETCH(bool, asTheTables);

    const QString line = help::stepHelp(5).at(item * kLinesPerSpecialty + (partTime ? 5 : 4));
    const int table =
        partTime ? expected::partTimePassScores[item] : expected::fullTimePassScores[item];
    QCOMPARE(line.split(u' ').contains(QString::number(table)), asTheTables);
}

QTEST_GUILESS_MAIN(TestStepHelp)
#include "tst_stephelp.moc"
