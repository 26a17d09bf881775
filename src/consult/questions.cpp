/*
 * Works out each step of the consultation: a function takes the state and, where there is one, an
 * answer, and returns the actions for the window instead of touching a control itself. The path
 * runs from openConsultation() or restartConsultation() through the certificates, score, diploma,
 * work and payment answers to recommendSpecialty(). Later steps rely on what earlier ones stored,
 * as the payment warning and the recommendation both need the score and the form of study. No
 * function here checks Step before acting, so the order rests on which controls the returned
 * actions enable.
 */
#include "consult/questions.h"

#include "convert/conversions.h"
#include "help/stephelp.h"

#include <array>
#include <cstdint>

TConsultState ConsultState;

void ResetConsultState(TConsultState &state)
{
    // Assigning a fresh value brings back the initializers of the struct, so a field added there
    // is reset here without further change.
    state = TConsultState{};
}

namespace consult {

namespace {

// The texts are the program's own and are kept exactly as they stand, misspellings, spacing and
// Latin letters among the Cyrillic ones included: do not correct them.

// The requests pane: the questions, each followed by an empty line.
constexpr QStringView kOpeningQuestion[] = {
    u"Чи маєте Ви валідні сертифікати НМТ (ЗНО) з конкурсних предметів?",
    u"Якщо так, введіть конкурсний бал.",
};
constexpr QStringView kDiplomaQuestion = u"Чи маєте Ви диплом коледжу?";
constexpr QStringView kWorkQuestion = u"Чи бажаєте Ви суміщцвати навчання з роботою?";
constexpr QStringView kPaymentQuestion = u"Чи припускаєте Ви можливість оплати навчання?";
constexpr QStringView kSkillsQuestion =
    u"У чому Ви бачите найголовнішу складову навичок, які будуть отримані при навчанн?";

// The score entry's refusals.
constexpr QStringView kBadWholePart = u"Введено некоректне значення цілої частини конкурсного балу";
constexpr QStringView kBadFractionalPart =
    u"Введено некоректне значення дробової частини конкурсного балу";

// The conclusions pane.
constexpr QStringView kNoCertificatesConclusion[] = {
    u"Вступ на ІТ-спеціальності неможливий.",
    u"Рекомендується вступвти на спецальності, що користуються підтримкою.",
    u"Питань більше немає.",
    u"",
};
constexpr QStringView kPartTimeConclusion[] = {
    u"Рекомендується вступ на заочну форму навчання",
    u"Оскільки є бажання суміщення навчання з роботою",
};
constexpr QStringView kFullTimeConclusion[] = {
    u"Рекомендується вступ на денну форму навчання",
    u"Оскільки не передбачається суміщення навчання з роботою",
};

// The two lines that name the recommended specialty, by item of the skills question.
struct SpecialtyLines
{
    QStringView recommendation;
    QStringView reason;
};

constexpr QStringView kReasonAsAdjective = u"як найюільш відповідаюча обраним компетентностям.";
constexpr QStringView kReasonAsNoun = u"як найюільш відповідаючу обраним компетентностям.";

// The row order matters: recommendSpecialty() uses the numeric value of Skill as the index here
// and in both pass-score tables. std::to_array takes its size from the rows, so the build fails
// unless there are exactly kSkillCount of them.
constexpr std::array<SpecialtyLines, kSkillCount> kSpecialties = std::to_array<SpecialtyLines>({
    {u"Рекомендується вступ на спеціальність 121 \"Інженерія программного забезпечення\"",
     kReasonAsAdjective},
    {u"Рекомендується вступ на спеціальність 122 \"Компютерні науки\"", kReasonAsNoun},
    {u"Рекомендується вступ на спеціальність 123 \"Компютерна інженерія\"", kReasonAsNoun},
    {u"Рекомендується вступ на спеціальність 124 \"Системний аналіз\"", kReasonAsNoun},
    {u"Рекомендується вступ на спеціальність 125 \"Кібербезпека та захист інформації\"",
     kReasonAsNoun},
    {u"Рекомендується вступ на спеціальність 126 \"Інформаційні системи і технології\"\"",
     kReasonAsNoun},
});
// Only specialty 126 has no shortened programme; it points to the two nearest that have one.
constexpr Skill kWithoutShortenedTerm = Skill::InformationSystems;

constexpr QStringView kShortenedTerm[] = {
    u"Рекомендується вступ на скорочений термін навчання",
    u"оскільки наявний диплом коледжу і за обраною спеціальністю",
    u"наявною є програма скороченого навчання",
};
constexpr QStringView kFullTerm = u"Рекомендується вступ на повний термін навчання";
constexpr QStringView kNearestShortenedTerms[] = {
    u"Програма скороченого навчання за обраною спеціальністю відсутня",
    u"Можливий вступ на програми скороченого навчання за спеціальностями",
    u"121 \"Інженерія программного забезпечення\" або 122 \"Компютерні науки\"",
    u"як найбільш близькі до обраної спеціальності",
};
constexpr QStringView kPartTimePassScore =
    u"Прохідний бал на заочну форму обраної спеціальності у минулому році склав";
constexpr QStringView kFullTimePassScore =
    u"Прохідний бал на денну форму обраної спеціальності у минулому році склав";
constexpr QStringView kContract[] = {
    u"Вашого конкурсного балу напевно не вистачить для вступу на бюджет.",
    u"Рекомендується вступ на контракт",
};
constexpr QStringView kBudget = u"Рекомендується вступ на бюджет";
constexpr QStringView kNoMoreQuestions = u"Питань більше немає.";

// The budget warning on "Ні" to payment: below the bar of the applicant's form of study no
// budget place was within reach last year.
constexpr QStringView kBudgetWarning =
    u"Вашого конкурсного балу буде недостатньо для вступу за держбюджетом";

int budgetBar(bool partTime)
{
    return partTime ? kPartTimeBudgetBar : kFullTimeBudgetBar;
}

// Taking the array by reference lets the compiler count its entries, so a line can be added to a
// text without touching the callers. An empty entry, such as the last of
// kNoCertificatesConclusion, becomes a blank line.
template <std::size_t N> void addLines(QStringList &lines, const QStringView (&texts)[N])
{
    for (QStringView text : texts)
        lines.append(text.toString());
}

// A question for the requests pane: its lines, then the empty line that separates questions.
template <std::size_t N> WindowAction askQuestion(const QStringView (&lines)[N])
{
    QStringList text;
    addLines(text, lines);
    text.append(QString());
    return append(Control::Memo1, text);
}

// A question held as a single view rather than an array comes here, and gets the same empty line
// after it.
WindowAction askQuestion(QStringView line)
{
    return append(Control::Memo1, {line.toString(), QString()});
}

// A YesNo can hold a value that is neither answer. The steps that ask this keep the earlier stored
// answer in that case, but still move on.
bool isYesOrNo(YesNo answer)
{
    return answer == YesNo::Yes || answer == YesNo::No;
}

} // namespace

WindowActions openConsultation(TConsultState &state)
{
    ResetConsultState(state);
    // The clearing of Memo1 stands ahead of the question in the list; applied the other way round,
    // it would wipe the question out.
    return {
        clear(Control::Memo1),         disable(Control::RadioGroup2), disable(Control::RadioGroup3),
        disable(Control::RadioGroup4), disable(Control::RadioGroup5), disable(Control::GroupBox1),
        disable(Control::Button4),     askQuestion(kOpeningQuestion),
    };
}

WindowActions restartConsultation(TConsultState &state)
{
    ResetConsultState(state);
    WindowActions actions{clear(Control::Memo1), clear(Control::Memo2), clear(Control::Memo3),
                          clearSelection(Control::RadioGroup1)};
    // Each later group loses its old choice as well as being disabled, so that it does not come
    // back with the previous applicant's answer. RadioGroup1 is cleared but not disabled, here or
    // in openConsultation(), as the consultation starts from it.
    for (Control group :
         {Control::RadioGroup2, Control::RadioGroup3, Control::RadioGroup4, Control::RadioGroup5}) {
        actions.append(disable(group));
        actions.append(clearSelection(group));
    }
    actions.append({
        setText(Control::Edit1, kUntypedScoreField.toString()),
        setText(Control::Edit2, kUntypedScoreField.toString()),
        disable(Control::GroupBox1),
        disable(Control::Button4),
        setText(Control::Label3, QString()),
        askQuestion(kOpeningQuestion),
    });
    return actions;
}

WindowActions answerCertificates(TConsultState &state, YesNo answer)
{
    // Step is left alone: entering the score still belongs to the opening question, and only an
    // accepted score moves on to csDiploma.
    if (answer == YesNo::Yes)
        return {enable(Control::GroupBox1), enable(Control::Button4)};
    if (answer != YesNo::No)
        return {};
    state.Step = csNoCertificates;
    QStringList conclusion;
    addLines(conclusion, kNoCertificatesConclusion);
    return {append(Control::Memo3, conclusion)};
}

WindowActions enterScore(TConsultState &state, QStringView wholePart, QStringView fractionalPart,
                         QChar decimalSeparator)
{
    // The whole part is checked first, so when both fields are wrong only its message appears.
    // Each refusal returns a message alone and leaves the state as it was, and both bounds of a
    // range are themselves accepted.
    const auto whole = convert::parseInteger(wholePart);
    if (!whole || *whole < kLowestWholePart || *whole > kHighestWholePart)
        return {message(kBadWholePart.toString())};
    const auto fraction = convert::parseInteger(fractionalPart);
    if (!fraction || *fraction < 0 || *fraction > kHighestFractionalPart)
        return {message(kBadFractionalPart.toString())};

    // The fields as typed, not the parsed numbers: the fractional field gives the digits after the
    // separator, so 150 and 5 make 150.5 and 150 and 005 make 150.005.
    QString typed;
    typed.reserve(wholePart.size() + 1 + fractionalPart.size());
    typed.append(wholePart).append(decimalSeparator).append(fractionalPart);
    // The joined text is converted separately and can be refused even after both fields have
    // passed, so this failure has its own error action.
    const auto score = convert::textToFloat(typed, decimalSeparator);
    if (!score)
        return {error(convert::conversionErrorMessage(typed))};

    // The state is written only after the last check, so a refused entry never leaves a new score
    // with an old step.
    state.Score = *score;
    state.Step = csDiploma;
    return {
        enable(Control::RadioGroup2),
        disable(Control::Button4),
        setText(Control::Label3, convert::floatToText(*score, decimalSeparator)),
        askQuestion(kDiplomaQuestion),
    };
}

WindowActions answerDiploma(TConsultState &state, YesNo answer)
{
    // With neither answer HasDiploma keeps its earlier value, while the step and the next question
    // follow regardless.
    if (isYesOrNo(answer))
        state.HasDiploma = answer == YesNo::Yes;
    state.Step = csWork;
    return {enable(Control::RadioGroup3), askQuestion(kWorkQuestion)};
}

WindowActions answerWork(TConsultState &state, YesNo answer)
{
    WindowActions actions;
    // The conclusion is written only for a real answer, and CombinesWork, which later picks the
    // budget bar and the pass-score table, changes only along with it.
    if (isYesOrNo(answer)) {
        state.CombinesWork = answer == YesNo::Yes;
        QStringList conclusion;
        if (state.CombinesWork)
            addLines(conclusion, kPartTimeConclusion);
        else
            addLines(conclusion, kFullTimeConclusion);
        actions.append(append(Control::Memo3, conclusion));
    }
    state.Step = csPayment;
    actions.append({enable(Control::RadioGroup4), askQuestion(kPaymentQuestion)});
    return actions;
}

WindowActions answerPayment(TConsultState &state, YesNo answer)
{
    WindowActions actions;
    if (isYesOrNo(answer))
        state.WillPay = answer == YesNo::Yes;
    // The answer itself is tested, not the stored WillPay, so a value that is neither answer
    // brings no warning even when WillPay is false. The comparison is strict: a score equal to the
    // bar passes without a warning. The consultation goes on either way.
    if (answer == YesNo::No && state.Score < budgetBar(state.CombinesWork))
        actions.append(message(kBudgetWarning.toString()));
    state.Step = csSkills;
    actions.append({enable(Control::RadioGroup5), askQuestion(kSkillsQuestion)});
    return actions;
}

WindowActions recommendSpecialty(const TConsultState &state, Skill answer)
{
    // The index is checked before any table is read. An item outside the table gets only the line
    // or lines on the length of study and the closing line.
    const int item = int(answer);
    const bool knownItem = item >= 0 && item < int(kSpecialties.size());
    QStringList lines;
    // The choice of lines depends on both the diploma and the item. With a diploma,
    // InformationSystems gets the full-term line here and the four lines on the nearest programmes
    // further down; the other items get the three lines on the shortened term. Without a diploma,
    // each item gets the full-term line.
    if (state.HasDiploma && answer != kWithoutShortenedTerm)
        addLines(lines, kShortenedTerm);
    else
        lines.append(kFullTerm.toString());

    if (knownItem) {
        lines.append(kSpecialties[item].recommendation.toString());
        lines.append(kSpecialties[item].reason.toString());
        if (answer == kWithoutShortenedTerm && state.HasDiploma)
            addLines(lines, kNearestShortenedTerms);

        const bool partTime = state.CombinesWork;
        const int passScore = partTime ? PartTimePassScores[item] : FullTimePassScores[item];
        lines.append((partTime ? kPartTimePassScore : kFullTimePassScore).toString());
        lines.append(QString::number(passScore));
        // A score equal to last year's pass score counts as enough for a budget place. The score
        // keeps its fraction in the comparison: against a pass score of 151, a score of 150.5
        // leads to the contract lines, and 151 to the budget line.
        if (passScore > state.Score)
            addLines(lines, kContract);
        else
            lines.append(kBudget.toString());
    }
    lines.append(kNoMoreQuestions.toString());
    // The state is const here and Step stays at csSkills, so choosing another item adds a further
    // recommendation below the earlier one.
    return {append(Control::Memo3, lines)};
}

WindowActions showStepHelp(const TConsultState &state)
{
    // The help follows Step alone and is appended, so asking twice in one step adds the text
    // twice.
    return {append(Control::Memo2, help::stepHelp(state.Step))};
}

} // namespace consult
