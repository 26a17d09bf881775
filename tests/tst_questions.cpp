// The consultation's rules without a window: the score entry, the conclusions of the diploma,
// work and payment questions, the budget warning and the specialty recommendation.
#include "consult/questions.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace consult;
using Kind = WindowAction::Kind;

namespace {

const QString badWholePart = u"Введено некоректне значення цілої частини конкурсного балу"_s;
const QString badFractionalPart =
    u"Введено некоректне значення дробової частини конкурсного балу"_s;
const QString budgetWarningText =
    u"Вашого конкурсного балу буде недостатньо для вступу за держбюджетом"_s;

// The lines a list of actions appends to `pane`, in order.
QStringList appended(const WindowActions &actions, Control pane)
{
    QStringList lines;
    for (const WindowAction &action : actions)
        if (action.kind == Kind::Append && action.control == pane)
            lines += action.lines;
    return lines;
}

QStringList boxes(const WindowActions &actions, Kind kind)
{
    QStringList texts;
    for (const WindowAction &action : actions)
        if (action.kind == kind)
            texts += action.text;
    return texts;
}

TConsultState stateWith(double score, bool hasDiploma, bool combinesWork)
{
    TConsultState state;
    state.Step = csSkills;
    state.Score = score;
    state.HasDiploma = hasDiploma;
    state.CombinesWork = combinesWork;
    return state;
}

enum class Entry { Accepted, BadWhole, BadFraction, ConversionError };

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scoreEntry_data();
    void scoreEntry();
    void acceptedScoreOpensDiplomaQuestion();
    void noCertificatesEndsConsultation();
    void workConclusions();
    void budgetWarning_data();
    void budgetWarning();
    void answersFollowTheLatestChoice();
    void recommendation_data();
    void recommendation();
    void funding_data();
    void funding();
    void everyRecommendationEndsTheConsultation();
};

void TestQuestions::scoreEntry_data()
{
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Entry>("outcome");
    QTest::addColumn<double>("score");
    QTest::addColumn<QString>("shown"); // the score label, or the text the conversion failed on

    const QChar comma = u',';
    const QChar point = u'.';
    const QString megaSpaces(1'000'000, u' ');
    auto accept = [](const char *name, const QString &whole, const QString &fraction,
                     QChar separator, double score, const QString &shown) {
        QTest::newRow(name) << whole << fraction << separator << Entry::Accepted << score << shown;
    };
    auto reject = [](const char *name, const QString &whole, const QString &fraction,
                     QChar separator, Entry outcome, const QString &text = {}) {
        QTest::newRow(name) << whole << fraction << separator << outcome << 0.0 << text;
    };

    accept("lowest", u"100"_s, u"000"_s, comma, 100, u"100"_s);
    accept("highest", u"200"_s, u"999"_s, comma, 200.999, u"200,999"_s);
    accept("typical", u"185"_s, u"250"_s, comma, 185.25, u"185,25"_s);
    accept("one fraction digit", u"150"_s, u"5"_s, comma, 150.5, u"150,5"_s);
    accept("fraction as typed", u"150"_s, u"005"_s, comma, 150.005, u"150,005"_s);
    accept("inner zero", u"100"_s, u"05"_s, comma, 100.05, u"100,05"_s);
    accept("leading zeros and plus", u" +0150"_s, u"5"_s, comma, 150.5, u"150,5"_s);
    accept("tiny fraction shows rounded", u"150"_s, u"0000000000001"_s, comma, 150.0000000000001,
           u"150"_s);
    accept("megabyte of spaces", megaSpaces + u"150"_s, u"5"_s, comma, 150.5, u"150,5"_s);
    accept("full stop locale", u"185"_s, u"250"_s, point, 185.25, u"185.25"_s);
    accept("full stop locale highest", u"200"_s, u"999"_s, point, 200.999, u"200.999"_s);

    reject("whole too low", u"99"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole too high", u"201"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole empty, fraction bad too", QString(), u"abc"_s, comma, Entry::BadWhole);
    reject("whole with letter", u"15a"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole with trailing space", u"150 "_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole with tab", u"\t150"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole in Cyrillic", u"сто"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole a megabyte of digits", QString(1'000'000, u'9'), u"000"_s, comma,
           Entry::BadWhole);
    reject("fraction negative", u"150"_s, u"-1"_s, comma, Entry::BadFraction);
    reject("fraction too long", u"150"_s, u"1000"_s, comma, Entry::BadFraction);
    reject("fraction empty", u"150"_s, QString(), comma, Entry::BadFraction);
    reject("fraction a megabyte", u"150"_s, QString(1'000'000, u'x'), comma, Entry::BadFraction);
    // What passes both range checks but not the conversion fails on the text as built.
    reject("hexadecimal whole", u"$64"_s, u"000"_s, comma, Entry::ConversionError, u"$64,000"_s);
    reject("0x whole", u"0x64"_s, u"000"_s, comma, Entry::ConversionError, u"0x64,000"_s);
    reject("signed fraction", u"150"_s, u"+5"_s, comma, Entry::ConversionError, u"150,+5"_s);
    reject("spaced fraction", u"150"_s, u" 5"_s, comma, Entry::ConversionError, u"150, 5"_s);
    reject("hexadecimal fraction", u"150"_s, u"$10"_s, point, Entry::ConversionError, u"150.$10"_s);
    reject("full stop locale signed fraction", u"150"_s, u"-0"_s, point, Entry::ConversionError,
           u"150.-0"_s);
}

void TestQuestions::scoreEntry()
{
    QFETCH(QString, whole);
    QFETCH(QString, fraction);
    QFETCH(QChar, separator);
    QFETCH(Entry, outcome);
    QFETCH(double, score);
    QFETCH(QString, shown);

    TConsultState state;
    state.Score = 42; // a rejected entry must leave whatever was there
    const TConsultState before = state;
    const WindowActions actions = enterScore(state, whole, fraction, separator);

    switch (outcome) {
    case Entry::Accepted:
        QCOMPARE(state.Score, score);
        QCOMPARE(state.Step, csDiploma);
        QVERIFY(actions.contains(setText(Control::Label3, shown)));
        QVERIFY(boxes(actions, Kind::Message).isEmpty());
        return;
    case Entry::BadWhole:
        QCOMPARE(actions, WindowActions{message(badWholePart)});
        break;
    case Entry::BadFraction:
        QCOMPARE(actions, WindowActions{message(badFractionalPart)});
        break;
    case Entry::ConversionError:
        QCOMPARE(actions,
                 WindowActions{error(u"'"_s + shown + u"' is not a valid floating point value"_s)});
        break;
    }
    QCOMPARE(state, before);
}

void TestQuestions::acceptedScoreOpensDiplomaQuestion()
{
    TConsultState state;
    const WindowActions actions = enterScore(state, u"185", u"250", u',');
    QCOMPARE(actions, (WindowActions{
                          enable(Control::RadioGroup2),
                          disable(Control::Button4),
                          setText(Control::Label3, u"185,25"_s),
                          append(Control::Memo1, {u"Чи маєте Ви диплом коледжу?"_s, {}}),
                      }));
}

void TestQuestions::noCertificatesEndsConsultation()
{
    TConsultState state;
    QCOMPARE(answerCertificates(state, YesNo::Yes),
             (WindowActions{enable(Control::GroupBox1), enable(Control::Button4)}));
    QCOMPARE(state.Step, csScore);

    const WindowActions no = answerCertificates(state, YesNo::No);
    QCOMPARE(state.Step, csNoCertificates);
    QCOMPARE(no, (WindowActions{append(
                     Control::Memo3,
                     {u"Вступ на ІТ-спеціальності неможливий."_s,
                      u"Рекомендується вступвти на спецальності, що користуються підтримкою."_s,
                      u"Питань більше немає."_s, QString()})}));
}

void TestQuestions::workConclusions()
{
    TConsultState state;
    const WindowActions partTime = answerWork(state, YesNo::Yes);
    QCOMPARE(appended(partTime, Control::Memo3),
             (QStringList{u"Рекомендується вступ на заочну форму навчання"_s,
                          u"Оскільки є бажання суміщення навчання з роботою"_s}));
    const WindowActions fullTime = answerWork(state, YesNo::No);
    QCOMPARE(appended(fullTime, Control::Memo3),
             (QStringList{u"Рекомендується вступ на денну форму навчання"_s,
                          u"Оскільки не передбачається суміщення навчання з роботою"_s}));
    QCOMPARE(appended(fullTime, Control::Memo1),
             (QStringList{u"Чи припускаєте Ви можливість оплати навчання?"_s, QString()}));
    QVERIFY(fullTime.contains(enable(Control::RadioGroup4)));
}

void TestQuestions::budgetWarning_data()
{
    QTest::addColumn<double>("score");
    QTest::addColumn<bool>("combinesWork");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("warns");

    QTest::newRow("part-time just below") << 147.999 << true << 1 << true;
    QTest::newRow("part-time at the bar") << 148.0 << true << 1 << false;
    QTest::newRow("full-time below") << 169.5 << false << 1 << true;
    QTest::newRow("full-time at the bar") << 170.0 << false << 1 << false;
    QTest::newRow("part-time score below full-time bar") << 160.0 << true << 1 << false;
    QTest::newRow("will pay: no warning") << 100.0 << false << 0 << false;
}

void TestQuestions::budgetWarning()
{
    QFETCH(double, score);
    QFETCH(bool, combinesWork);
    QFETCH(int, answer);
    QFETCH(bool, warns);

    TConsultState state = stateWith(score, false, combinesWork);
    state.Step = csPayment;
    const WindowActions actions = answerPayment(state, YesNo(answer));
    const QStringList expected = warns ? QStringList{budgetWarningText} : QStringList{};
    QCOMPARE(boxes(actions, Kind::Message), expected);
    QCOMPARE(state.Step, csSkills);
    QCOMPARE(state.WillPay, answer == 0);
    // The warning comes first; the skills question opens either way.
    QCOMPARE(actions.constLast(),
             append(Control::Memo1,
                    {u"У чому Ви бачите найголовнішу складову навичок, які будуть отримані "
                     u"при навчанн?"_s,
                     QString()}));
    QVERIFY(actions.contains(enable(Control::RadioGroup5)));
}

void TestQuestions::answersFollowTheLatestChoice()
{
    TConsultState state;
    enterScore(state, u"185", u"250", u',');
    answerDiploma(state, YesNo::Yes);
    answerWork(state, YesNo::Yes);
    answerPayment(state, YesNo::Yes);
    QVERIFY(state.HasDiploma && state.CombinesWork && state.WillPay);

    // Taking an answer back clears it, and each question sets the step after it again.
    answerDiploma(state, YesNo::No);
    QVERIFY(!state.HasDiploma);
    QCOMPARE(state.Step, csWork);
    answerWork(state, YesNo::No);
    QVERIFY(!state.CombinesWork);
    QCOMPARE(state.Step, csPayment);
    answerPayment(state, YesNo::No);
    QVERIFY(!state.WillPay);
    QCOMPARE(state.Step, csSkills);
    answerDiploma(state, YesNo::Yes);
    QVERIFY(state.HasDiploma);
    QCOMPARE(state.Step, csWork);

    // "Так" then "Ні" to the diploma: the full term, not the shortened one.
    QCOMPARE(
        appended(recommendSpecialty(stateWith(185.25, false, false), Skill::Theory), Control::Memo3)
            .constFirst(),
        u"Рекомендується вступ на повний термін навчання"_s);
    // "Так" then "Ні" to work: the full-time passing score.
    answerWork(state, YesNo::Yes);
    answerWork(state, YesNo::No);
    QCOMPARE(
        appended(recommendSpecialty(state, Skill::Theory), Control::Memo3),
        (QStringList{u"Рекомендується вступ на скорочений термін навчання"_s,
                     u"оскільки наявний диплом коледжу і за обраною спеціальністю"_s,
                     u"наявною є програма скороченого навчання"_s,
                     u"Рекомендується вступ на спеціальність 122 \"Компютерні науки\""_s,
                     u"як найюільш відповідаючу обраним компетентностям."_s,
                     u"Прохідний бал на денну форму обраної спеціальності у минулому році склав"_s,
                     u"181"_s, u"Рекомендується вступ на бюджет"_s, u"Питань більше немає."_s}));
}

void TestQuestions::recommendation_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("hasDiploma");
    QTest::addColumn<bool>("combinesWork");
    QTest::addColumn<QString>("specialty");
    QTest::addColumn<int>("passScore");

    const char *specialties[] = {
        "Рекомендується вступ на спеціальність 121 \"Інженерія программного забезпечення\"",
        "Рекомендується вступ на спеціальність 122 \"Компютерні науки\"",
        "Рекомендується вступ на спеціальність 123 \"Компютерна інженерія\"",
        "Рекомендується вступ на спеціальність 124 \"Системний аналіз\"",
        "Рекомендується вступ на спеціальність 125 \"Кібербезпека та захист інформації\"",
        "Рекомендується вступ на спеціальність 126 \"Інформаційні системи і технології\"\"",
    };
    const int fullTime[] = {193, 181, 177, 170, 176, 191};
    const int partTime[] = {168, 168, 150, 148, 152, 154};
    for (int item = 0; item < 6; ++item) {
        for (bool hasDiploma : {false, true}) {
            for (bool combinesWork : {false, true}) {
                const QByteArray name = QByteArray::number(121 + item) +
                                        (hasDiploma ? " diploma" : " school") +
                                        (combinesWork ? " part-time" : " full-time");
                QTest::newRow(name.constData())
                    << item << hasDiploma << combinesWork << QString::fromUtf8(specialties[item])
                    << (combinesWork ? partTime[item] : fullTime[item]);
            }
        }
    }
}

void TestQuestions::recommendation()
{
    QFETCH(int, item);
    QFETCH(bool, hasDiploma);
    QFETCH(bool, combinesWork);
    QFETCH(QString, specialty);
    QFETCH(int, passScore);

    const QStringList shortened{u"Рекомендується вступ на скорочений термін навчання"_s,
                                u"оскільки наявний диплом коледжу і за обраною спеціальністю"_s,
                                u"наявною є програма скороченого навчання"_s};
    const QStringList nearest{
        u"Програма скороченого навчання за обраною спеціальністю відсутня"_s,
        u"Можливий вступ на програми скороченого навчання за спеціальностями"_s,
        u"121 \"Інженерія программного забезпечення\" або 122 \"Компютерні науки\""_s,
        u"як найбільш близькі до обраної спеціальності"_s};

    QStringList expected;
    if (hasDiploma && item != 5)
        expected += shortened;
    else
        expected += u"Рекомендується вступ на повний термін навчання"_s;
    expected += specialty;
    expected += item == 0 ? u"як найюільш відповідаюча обраним компетентностям."_s
                          : u"як найюільш відповідаючу обраним компетентностям."_s;
    if (hasDiploma && item == 5)
        expected += nearest;
    expected += combinesWork
                    ? u"Прохідний бал на заочну форму обраної спеціальності у минулому році склав"_s
                    : u"Прохідний бал на денну форму обраної спеціальності у минулому році склав"_s;
    expected += QString::number(passScore);
    expected += u"Рекомендується вступ на бюджет"_s; // 200.999 reaches every passing score
    expected += u"Питань більше немає."_s;

    const TConsultState state = stateWith(200.999, hasDiploma, combinesWork);
    const WindowActions actions = recommendSpecialty(state, Skill(item));
    QCOMPARE(actions.size(), 1);
    QCOMPARE(appended(actions, Control::Memo3), expected);
}

void TestQuestions::funding_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("combinesWork");
    QTest::addColumn<double>("score");
    QTest::addColumn<bool>("budget");

    QTest::newRow("121 full-time at the passing score") << 0 << false << 193.0 << true;
    QTest::newRow("121 full-time a thousandth below") << 0 << false << 192.999 << false;
    QTest::newRow("124 part-time at the passing score") << 3 << true << 148.0 << true;
    QTest::newRow("124 part-time a thousandth below") << 3 << true << 147.999 << false;
    QTest::newRow("126 part-time above") << 5 << true << 154.001 << true;
}

void TestQuestions::funding()
{
    QFETCH(int, item);
    QFETCH(bool, combinesWork);
    QFETCH(double, score);
    QFETCH(bool, budget);

    const QStringList lines = appended(
        recommendSpecialty(stateWith(score, false, combinesWork), Skill(item)), Control::Memo3);
    const QStringList contract{
        u"Вашого конкурсного балу напевно не вистачить для вступу на бюджет."_s,
        u"Рекомендується вступ на контракт"_s};
    const QStringList tail = lines.mid(lines.size() - (budget ? 2 : 3), budget ? 1 : 2);
    const QStringList expected =
        budget ? QStringList{u"Рекомендується вступ на бюджет"_s} : contract;
    QCOMPARE(tail, expected);
}

void TestQuestions::everyRecommendationEndsTheConsultation()
{
    // An answer outside the six items still gets the term line and the closing line, nothing else.
    const TConsultState state = stateWith(150, true, false);
    QCOMPARE(
        appended(recommendSpecialty(state, Skill(-1)), Control::Memo3),
        (QStringList{u"Рекомендується вступ на скорочений термін навчання"_s,
                     u"оскільки наявний диплом коледжу і за обраною спеціальністю"_s,
                     u"наявною є програма скороченого навчання"_s, u"Питань більше немає."_s}));
}

QTEST_GUILESS_MAIN(TestQuestions)
#include "tst_questions.moc"
