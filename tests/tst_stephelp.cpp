// The help texts: which step gets which text, where each ends, and the lines whose letters are
// not what they look like.
#include "help/stephelp.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestStepHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForStep_data();
    void textForStep();
    void latinLetters();
    void helpKeepsItsOwnFigures();
};

void TestStepHelp::textForStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const QString scoreFirst = u"Конкурсний бал вступника бакалаврату у 2023 році рахується на"_s;
    QTest::newRow("score") << 0 << 17 << scoreFirst << QString();
    QTest::newRow("no certificates")
        << 1 << 8 << u"Згідно діючого Порядку прийому до закладів вищої освіти України"_s
        << QString();
    QTest::newRow("diploma") << 2 << 10
                             << u"Якщо вступник має диплом коледжу(диплом молодшого спеціаліста,"_s
                             << QString();
    QTest::newRow("work") << 3 << 5
                          << u"Якщо вступник планує суміщувати навчання з роботою, то варто"_s
                          << u"кожна протягом 2-3 тижні"_s;
    QTest::newRow("payment") << 4 << 7 << u"Вартість навчання в НТУ \"Верестань\" у 2023-2034"_s
                             << u"10 тис.грн. на рік на заочній формі"_s;
    QTest::newRow("skills") << 5 << 36
                            << u"Cпеціальність 121 \"Інженерія програмного забезпечення\""_s
                            << u"153 на заочній формі"_s;
    QTest::newRow("below the steps") << -1 << 17 << scoreFirst << QString();
    QTest::newRow("past the steps") << 6 << 17 << scoreFirst << QString();
    QTest::newRow("last byte value") << 255 << 17 << scoreFirst << QString();
}

void TestStepHelp::textForStep()
{
    QFETCH(int, step);
    QFETCH(int, lineCount);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const QStringList lines = help::stepHelp(step);
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.constFirst(), first);
    QCOMPARE(lines.constLast(), last);
    // Only the last line of a text may be empty.
    QVERIFY(!lines.mid(0, lines.size() - 1).contains(QString()));
}

void TestStepHelp::latinLetters()
{
    // The six specialty titles begin with a Latin C, and one line writes IT in Latin letters.
    const QStringList skills = help::stepHelp(5);
    for (int title = 0; title < 36; title += 6) {
        QCOMPARE(skills[title].front(), u'C');
        QVERIFY2(skills[title].startsWith(u"Cпеціальність 12"_s), qPrintable(skills[title]));
    }
    const QStringList score = help::stepHelp(0);
    QCOMPARE(score[11], u"Для всіх IT-спеціальностей вагові коефіцієнти предметів становлять:"_s);
    QCOMPARE(score[11].mid(9, 2), u"IT"_s);
    // And one keeps a blank before its line break.
    QCOMPARE(score[3], u"Конкурсний бал при вступі на основі повної загальної середньої "_s);
}

void TestStepHelp::helpKeepsItsOwnFigures()
{
    // Where the help's passing scores differ from last year's tables, the help shows its own.
    const QStringList skills = help::stepHelp(5);
    QCOMPARE(skills[16], u"Минулорічні прохідні бали на бюджет 176 на денній формі,"_s);
    QCOMPARE(skills[23], u"149 на заочній формі"_s);
    QCOMPARE(skills[35], u"153 на заочній формі"_s);
}

QTEST_GUILESS_MAIN(TestStepHelp)
#include "tst_stephelp.moc"
