// The consultation's rules without a window: the score entry, the certificates, diploma, work and
// payment questions with their conclusions and the budget warning, and the specialty
// recommendation.
#include "consult/questions.h"
#include "expected.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace consult;
using Kind = WindowAction::Kind;

namespace {

// The lines a list of actions appends to `pane`, in order.
QStringList appended(const WindowActions &actions, Control pane)
{
    // Lines from several matching actions are joined into one list; other kinds of action and
    // other panes are skipped. If nothing matches, the list is empty, so a comparison with
    // expected lines fails rather than being passed over.
    QStringList lines;
    for (const WindowAction &action : actions)
        if (action.kind == Kind::Append && action.control == pane)
            lines += action.lines;
    return lines;
}

// The state has all the questions answered, ready for a recommendation. WillPay is not a parameter
// and keeps its default value. answerOpensTheNextQuestion also starts from this state but then
// replaces Step with the step of the question under test.
TConsultState stateWith(double score, bool hasDiploma, bool combinesWork)
{
    TConsultState state;
    state.Step = csSkills;
    state.Score = score;
    state.HasDiploma = hasDiploma;
    state.CombinesWork = combinesWork;
    return state;
}

// A question for the requests pane: its line, then the empty line that separates questions.
WindowAction asked(const QString &question)
{
    return append(Control::Memo1, {question, QString()});
}

// The passing-score lines of a recommendation and its funding: the form's line, the figure, then
// budget or contract.
QStringList funding(const QString &passScoreLine, int passScore, bool budget)
{
    // The budget text is one line and is wrapped in a list here, while the contract text already
    // is a list. Both branches must have the same type for the conditional and the joining to
    // work.
    return QStringList{passScoreLine, QString::number(passScore)} +
           (budget ? QStringList{expected::budget} : expected::contract);
}

// Names the point at which a score entry stops. Each value has its own branch in the switch of
// scoreEntry, so a new one needs a branch there too.
enum class Entry { Accepted, BadWhole, BadFraction, ConversionError };
// The order matters: answerOpensTheNextQuestion uses the value as an index into its rules table,
// so Work must stay second and match the second rule.
enum class Question { Diploma, Work, Payment };

} // namespace

// Both enumerations are column types of the test data, which Qt Test stores and fetches by
// meta-type. The macro specialises a template of Qt's and therefore stands at global scope, after
// the unnamed namespace is closed.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Question)

class TestQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, then the slot
    // without the suffix runs once for each row. Renaming one of a pair without the other breaks
    // the link.
    void scoreEntry_data();
    void scoreEntry();
    void noCertificatesEndsConsultation();
    void answerOpensTheNextQuestion_data();
    void answerOpensTheNextQuestion();
    void answersFollowTheLatestChoice();
    void recommendation_data();
    void recommendation();
};

// The order of the columns is the order in which the accept and reject helpers stream their
// values. A column added or moved here has to be added or moved in both helpers.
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
    const QString lowest = QString::number(expected::lowestWholePart);
    const QString highest = QString::number(expected::highestWholePart);
    const QString highestFraction = QString::number(expected::highestFractionalPart);
    auto accept = [](const char *name, const QString &whole, const QString &fraction,
                     QChar separator, double score, const QString &shown) {
        QTest::newRow(name) << whole << fraction << separator << Entry::Accepted << score << shown;
    };
    // The score of 0.0 only fills the column, because scoreEntry compares the score for accepted
    // entries alone. The text is given just for conversion errors; the range errors have fixed
    // messages and leave it empty.
    auto reject = [](const char *name, const QString &whole, const QString &fraction,
                     QChar separator, Entry outcome, const QString &text = {}) {
        QTest::newRow(name) << whole << fraction << separator << outcome << 0.0 << text;
    };

    // A fraction of zeros leaves no trace in the label: the expected text is the whole part alone,
    // without a separator.
    accept("lowest", lowest, u"000"_s, comma, expected::lowestWholePart, lowest);
    accept("highest", highest, highestFraction, comma, expected::highestScore,
           highest + comma + highestFraction);
    // The two fields are joined as decimal text, so 185 and 250 make 185.25 and the label drops
    // the last zero.
    accept("typical", u"185"_s, u"250"_s, comma, 185.25, u"185,25"_s);
    accept("one fraction digit", u"150"_s, u"5"_s, comma, 150.5, u"150,5"_s);
    // The fraction is read as the digits after the separator, not as a count of thousandths: 5
    // gives 150.5 in the row above, while 005 gives 150.005 here.
    accept("fraction as typed", u"150"_s, u"005"_s, comma, 150.005, u"150,005"_s);
    accept("inner zero", u"100"_s, u"05"_s, comma, 100.05, u"100,05"_s);
    // A leading space, a plus sign and extra zeros are allowed in the whole part. A space after
    // the digits is not, as a rejected row below shows.
    accept("leading zeros and plus", u" +0150"_s, u"5"_s, comma, 150.5, u"150,5"_s);
    // This row is decided by the label. QCOMPARE treats doubles as equal within about one part in
    // 10 to the 12th, and this score differs from 150 by much less than that.
    accept("tiny fraction shows rounded", u"150"_s, u"0000000000001"_s, comma, 150.0000000000001,
           u"150"_s);
    accept("megabyte of spaces", megaSpaces + u"150"_s, u"5"_s, comma, 150.5, u"150,5"_s);
    accept("full stop locale", u"185"_s, u"250"_s, point, 185.25, u"185.25"_s);
    accept("full stop locale highest", highest, highestFraction, point, expected::highestScore,
           highest + point + highestFraction);

    // The fraction is valid in this row and the next, so the whole part alone can cause the
    // message. One below the lowest value and one above the highest mark the two ends of the
    // range.
    reject("whole too low", QString::number(expected::lowestWholePart - 1), u"000"_s, comma,
           Entry::BadWhole);
    reject("whole too high", QString::number(expected::highestWholePart + 1), u"000"_s, comma,
           Entry::BadWhole);
    // Both fields are wrong, yet only the message for the whole part is expected: it is checked
    // first and ends the entry.
    reject("whole empty, fraction bad too", QString(), u"abc"_s, comma, Entry::BadWhole);
    reject("whole with letter", u"15a"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole with trailing space", u"150 "_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole with tab", u"\t150"_s, u"000"_s, comma, Entry::BadWhole);
    reject("whole in Cyrillic", u"сто"_s, u"000"_s, comma, Entry::BadWhole);
    // A number far too large for any integer type must end in the ordinary range message, not wrap
    // round into the range or reach the conversion.
    reject("whole a megabyte of digits", QString(1'000'000, u'9'), u"000"_s, comma,
           Entry::BadWhole);
    reject("fraction negative", u"150"_s, u"-1"_s, comma, Entry::BadFraction);
    // The limit applies to the number the digits make, not to how many there are: the thirteen
    // digits of the tiny fraction above make 1 and are accepted.
    reject("fraction too long", u"150"_s, QString::number(expected::highestFractionalPart + 1),
           comma, Entry::BadFraction);
    reject("fraction empty", u"150"_s, QString(), comma, Entry::BadFraction);
    reject("fraction a megabyte", u"150"_s, QString(1'000'000, u'x'), comma, Entry::BadFraction);
    // What passes both range checks but not the conversion fails on the text as built.
    reject("hexadecimal whole", u"$64"_s, u"000"_s, comma, Entry::ConversionError, u"$64,000"_s);
    // Hexadecimal 64 is 100, a whole part that the "inner zero" row accepts, so the range check
    // passes. The joined text 0x64,000 is not a decimal number, and the error quotes it as built.
    reject("0x whole", u"0x64"_s, u"000"_s, comma, Entry::ConversionError, u"0x64,000"_s);
    // Taken alone, +5 is 5 and within range. After the separator the sign stands in the middle of
    // the number, and 150,+5 cannot be converted.
    reject("signed fraction", u"150"_s, u"+5"_s, comma, Entry::ConversionError, u"150,+5"_s);
    reject("spaced fraction", u"150"_s, u" 5"_s, comma, Entry::ConversionError, u"150, 5"_s);
    reject("hexadecimal fraction", u"150"_s, u"$10"_s, point, Entry::ConversionError, u"150.$10"_s);
    // Minus zero is zero and passes the range check, unlike -1 above, which is stopped there. It
    // fails later, when the sign ends up behind the separator.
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
    // The copy is taken after Score is set to 42, so the comparison at the end covers that value
    // and the step along with it.
    const TConsultState before = state;
    const WindowActions actions = enterScore(state, whole, fraction, separator);

    // An accepted entry returns from inside the switch because its state has changed. The three
    // rejections break out of it and share the final check that the state is as it was.
    switch (outcome) {
    case Entry::Accepted:
        QCOMPARE(state.Score, score);
        QCOMPARE(state.Step, csDiploma);
        // The accepted score opens the diploma question and closes the score button.
        QCOMPARE(actions, (WindowActions{
                              enable(Control::RadioGroup2),
                              disable(Control::Button4),
                              setText(Control::Label3, shown),
                              asked(expected::diplomaQuestion),
                          }));
        return;
    case Entry::BadWhole:
        QCOMPARE(actions, WindowActions{message(expected::badWholePart)});
        break;
    case Entry::BadFraction:
        QCOMPARE(actions, WindowActions{message(expected::badFractionalPart)});
        break;
    // A failed conversion is expected as an error action, whereas the two range checks give
    // message actions.
    case Entry::ConversionError:
        QCOMPARE(actions, WindowActions{error(expected::conversionError(shown))});
        break;
    }
    QCOMPARE(state, before);
}

// Both answers are played on the same state, so the second half also shows that "Ні" after "Так"
// replaces the step csScore with csNoCertificates.
void TestQuestions::noCertificatesEndsConsultation()
{
    TConsultState state;
    QCOMPARE(answerCertificates(state, YesNo::Yes),
             (WindowActions{enable(Control::GroupBox1), enable(Control::Button4)}));
    QCOMPARE(state.Step, csScore);

    const WindowActions no = answerCertificates(state, YesNo::No);
    QCOMPARE(state.Step, csNoCertificates);
    QCOMPARE(no, WindowActions{append(Control::Memo3, expected::noCertificates)});
}

void TestQuestions::answerOpensTheNextQuestion_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<int>("answer"); // the item: 0 yes, 1 no, -1 nothing selected
    QTest::addColumn<double>("score");
    QTest::addColumn<bool>("combinesWork");
    QTest::addColumn<bool>("warns"); // the budget warning

    // The score has no part in the diploma and work rows, none of which expects a warning; it only
    // has to be some ordinary value.
    const double typical = 185.25;
    for (const auto &[question, name] :
         {std::pair{Question::Diploma, "diploma"}, {Question::Work, "work"}}) {
        QTest::addRow("%s: yes", name) << question << 0 << typical << false << false;
        QTest::addRow("%s: no", name) << question << 1 << typical << false << false;
        QTest::addRow("%s: nothing selected", name) << question << -1 << typical << false << false;
    }

    // The fourth column picks the bar: true, for combining work, means the part-time one. The
    // warning is for scores strictly below the bar, so a score equal to it gives none.
    const Question payment = Question::Payment;
    const double partTimeBar = expected::partTimeBudgetBar;
    const double fullTimeBar = expected::fullTimeBudgetBar;
    QTest::newRow("payment: part-time just below")
        << payment << 1 << partTimeBar - 0.001 << true << true;
    QTest::newRow("payment: part-time at the bar") << payment << 1 << partTimeBar << true << false;
    QTest::newRow("payment: full-time below") << payment << 1 << fullTimeBar - 0.5 << false << true;
    QTest::newRow("payment: full-time at the bar") << payment << 1 << fullTimeBar << false << false;
    // The same score would bring the warning to a full-time applicant. The row fails if the rule
    // ignores the form of study.
    QTest::newRow("payment: part-time score below the full-time bar")
        << payment << 1 << fullTimeBar - 10 << true << false;
    // Even the lowest score allowed brings no warning when the applicant will pay. The next row
    // expects the same when nothing is selected, so a missing answer must not count as "Ні".
    QTest::newRow("payment: will pay, no warning")
        << payment << 0 << double(expected::lowestWholePart) << false << false;
    QTest::newRow("payment: nothing selected, no warning")
        << payment << -1 << double(expected::lowestWholePart) << false << false;
}

// Each question records its answer, opens the question after it and asks it; the work question
// adds its conclusion and the payment question's "Ні" below the bar of the applicant's form of
// study shows the budget warning first.
void TestQuestions::answerOpensTheNextQuestion()
{
    QFETCH(Question, question);
    QFETCH(int, answer);
    QFETCH(double, score);
    QFETCH(bool, combinesWork);
    QFETCH(bool, warns);

    // By question: its step, the answer it records, its rule, and the question it opens.
    struct Rule
    {
        TConsultStep step;
        // A pointer to member lets one test body set and check whichever flag the question
        // records.
        bool TConsultState::*answer;
        WindowActions (*play)(TConsultState &, YesNo);
        TConsultStep next;
        Control nextGroup;
        const QString &nextQuestion;
    };
    // The entries stand in the order of the Question enumerators, since the row's question is the
    // index.
    const Rule rules[] = {
        {csDiploma, &TConsultState::HasDiploma, answerDiploma, csWork, Control::RadioGroup3,
         expected::workQuestion},
        {csWork, &TConsultState::CombinesWork, answerWork, csPayment, Control::RadioGroup4,
         expected::paymentQuestion},
        {csPayment, &TConsultState::WillPay, answerPayment, csSkills, Control::RadioGroup5,
         expected::skillsQuestion},
    };
    const Rule &rule = rules[int(question)];

    TConsultState state = stateWith(score, false, combinesWork);
    state.Step = rule.step;
    // The answer starts as the opposite of "Так", so that it shows; nothing selected leaves it.
    state.*rule.answer = answer != 0;
    // The expected state is a copy with only the step and, for a real answer, one flag changed. A
    // rule that touches any other compared field fails the last check. With -1 the flag stays
    // true, but the step still moves on.
    TConsultState after = state;
    after.Step = rule.next;
    if (answer == 0 || answer == 1)
        after.*rule.answer = answer == 0;

    // The list is built in the order the actions must come: conclusion, warning, then opening the
    // next group and asking its question. The warning does not stop the consultation, so the last
    // two are expected in every row.
    WindowActions expectedActions;
    if (question == Question::Work && (answer == 0 || answer == 1))
        expectedActions.append(
            append(Control::Memo3, answer == 0 ? expected::partTime : expected::fullTime));
    if (warns)
        expectedActions.append(message(expected::budgetWarning));
    expectedActions += {enable(rule.nextGroup), asked(rule.nextQuestion)};

    // The call changes the state, so it has to come before the state is compared. The cast passes
    // -1 through as a value that is neither Yes nor No.
    QCOMPARE(rule.play(state, YesNo(answer)), expectedActions);
    QCOMPARE(state, after);
}

void TestQuestions::answersFollowTheLatestChoice()
{
    TConsultState state;
    // The score becomes 185.25 and stays so for the whole test. Both recommendations below expect
    // a budget place with it, first with WillPay true and then with it false, so the funding line
    // follows the score and not that answer.
    enterScore(state, u"185", u"250", u',');
    answerDiploma(state, YesNo::Yes);
    answerWork(state, YesNo::Yes);
    answerPayment(state, YesNo::Yes);
    QVERIFY(state.HasDiploma && state.CombinesWork && state.WillPay);

    // Taking an answer back clears it, and each question sets the step after it again.
    answerDiploma(state, YesNo::No);
    QVERIFY(!state.HasDiploma);
    // The step was csSkills after the payment answer and now goes back to csWork. The
    // recommendation that follows is still expected in full, although the step is not csSkills.
    QCOMPARE(state.Step, csWork);
    // "Так" then "Ні" to the diploma: the full term, not the shortened one.
    QCOMPARE(appended(recommendSpecialty(state, Skill::Theory), Control::Memo3),
             QStringList{expected::fullTerm} + expected::recommendations[1].specialty +
                 funding(expected::partTimePassScore, expected::partTimePassScores[1], true) +
                 QStringList{expected::noMoreQuestions});
    answerWork(state, YesNo::No);
    QVERIFY(!state.CombinesWork);
    QCOMPARE(state.Step, csPayment);
    answerPayment(state, YesNo::No);
    QVERIFY(!state.WillPay);
    QCOMPARE(state.Step, csSkills);
    answerDiploma(state, YesNo::Yes);
    QVERIFY(state.HasDiploma);
    QCOMPARE(state.Step, csWork);

    // "Так" then "Ні" to work: the full-time passing score.
    answerWork(state, YesNo::Yes);
    // The diploma is "Так" again by now, so the recommendation below must combine the shortened
    // term with the full-time figure, each taken from the latest answer.
    answerWork(state, YesNo::No);
    QCOMPARE(appended(recommendSpecialty(state, Skill::Theory), Control::Memo3),
             expected::shortenedTerm + expected::recommendations[1].specialty +
                 funding(expected::fullTimePassScore, expected::fullTimePassScores[1], true) +
                 QStringList{expected::noMoreQuestions});
}

void TestQuestions::recommendation_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("hasDiploma");
    QTest::addColumn<bool>("combinesWork");
    QTest::addColumn<double>("score");
    QTest::addColumn<QStringList>("conclusions"); // before the closing line

    const QStringList fullTerm{expected::fullTerm};
    const QString &fullTime = expected::fullTimePassScore;
    const QString &partTime = expected::partTimePassScore;

    // Every item, for a school leaver and for a college diploma holder, full time and part time.
    // The highest score reaches every passing score.
    const double highest = expected::highestScore;
    for (int item = 0; item < int(expected::recommendations.size()); ++item) {
        const expected::Recommendation &named = expected::recommendations[item];
        const int full = expected::fullTimePassScores[item];
        const int part = expected::partTimePassScores[item];
        // Names the row and streams its first column. Returning the reference lets the caller
        // stream the other four. The number in the name is 121 plus the index, so item 3 is shown
        // as 124.
        const auto row = [&](const char *who, const char *form) -> QTestData & {
            return QTest::addRow("%d %s %s", 121 + item, who, form) << item;
        };
        row("school", "full-time") << false << false << highest
                                   << fullTerm + named.specialty + funding(fullTime, full, true);
        row("school", "part-time") << false << true << highest
                                   << fullTerm + named.specialty + funding(partTime, part, true);
        // A diploma replaces the general term line with the item's own and adds the item's note
        // between the specialty and the funding.
        row("diploma", "full-time") << true << false << highest
                                    << named.diplomaTerm + named.specialty + named.diplomaNote +
                                           funding(fullTime, full, true);
        row("diploma", "part-time") << true << true << highest
                                    << named.diplomaTerm + named.specialty + named.diplomaNote +
                                           funding(partTime, part, true);
    }

    // Budget from the passing score up, contract below it.
    const QStringList &specialty121 = expected::recommendations[0].specialty;
    const QStringList &specialty124 = expected::recommendations[3].specialty;
    const QStringList &specialty126 = expected::recommendations[5].specialty;
    const int full121 = expected::fullTimePassScores[0];
    const int part124 = expected::partTimePassScores[3];
    const int part126 = expected::partTimePassScores[5];
    // The cast is needed because a streamed value must have exactly the type of its column, and
    // the passing score is an int. In the next row, subtracting 0.001 already makes it a double.
    QTest::newRow("121 full-time at the passing score")
        << 0 << false << false << double(full121)
        << fullTerm + specialty121 + funding(fullTime, full121, true);
    QTest::newRow("121 full-time a thousandth below")
        << 0 << false << false << full121 - 0.001
        << fullTerm + specialty121 + funding(fullTime, full121, false);
    QTest::newRow("124 part-time at the passing score")
        << 3 << false << true << double(part124)
        << fullTerm + specialty124 + funding(partTime, part124, true);
    QTest::newRow("124 part-time a thousandth below")
        << 3 << false << true << part124 - 0.001
        << fullTerm + specialty124 + funding(partTime, part124, false);
    QTest::newRow("126 part-time above")
        << 5 << false << true << part126 + 0.001
        << fullTerm + specialty126 + funding(partTime, part126, true);

    // An answer outside the items still gets the term line and the closing line, nothing else.
    QTest::newRow("below the items, diploma")
        << -1 << true << false << 150.0 << expected::shortenedTerm;
    // The size of the list is the first index past its end. The score does not matter here, since
    // no passing score is looked up for such an item.
    QTest::newRow("past the items, school")
        << int(expected::skillItems.size()) << false << false << 150.0 << fullTerm;
}

void TestQuestions::recommendation()
{
    QFETCH(int, item);
    QFETCH(bool, hasDiploma);
    QFETCH(bool, combinesWork);
    QFETCH(double, score);
    QFETCH(QStringList, conclusions);

    // The cast lets -1 and the index past the end reach the rule as Skill values without a named
    // item.
    const WindowActions actions =
        recommendSpecialty(stateWith(score, hasDiploma, combinesWork), Skill(item));
    // Comparing the whole list requires exactly one action: all the lines, the closing one
    // included, come in a single append to Memo3.
    QCOMPARE(actions, (WindowActions{append(
                          Control::Memo3, conclusions + QStringList{expected::noMoreQuestions})}));
}

// This main creates a QCoreApplication only, so the test needs no display, and the rules it calls
// must not create widgets. The moc file comes last because it needs the full definition of the
// class above.
QTEST_GUILESS_MAIN(TestQuestions)
#include "tst_questions.moc"
