// The consultation's rules, one per question of the window and one for the help button. Each
// takes the state record and the applicant's answer, updates the record and returns, in order,
// what the window must show and enable. The window only reads its controls and plays the result.
//
//   window (ui) --answer--> rule (here) --WindowActions--> window plays them on its controls
#pragma once

#include "consult/consultstate.h"
#include "consult/windowactions.h"

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace consult {

// An answer of a radio group is its selected item counted from 0, or -1 when nothing is
// selected; the enumerations name the items, and any other value is an answer the rule ignores.
enum class YesNo : int { Yes = 0, No = 1 };
enum class Skill : int { Practice, Theory, Hardware, Mathematics, Security, InformationSystems };
// The items of the skills question; a new item goes last in `Skill`.
inline constexpr std::size_t kSkillCount = std::size_t(Skill::InformationSystems) + 1;

// Last year's budget-funded passing scores, by item of the skills question (specialties 121 to
// 126). The help quotes figures of its own, which differ on purpose for three of them.
// std::to_array counts the entries, so a table with one entry too few or too many does not compile.
inline constexpr std::array<std::uint8_t, kSkillCount> FullTimePassScores =
    std::to_array<std::uint8_t>({193, 181, 177, 170, 176, 191});
inline constexpr std::array<std::uint8_t, kSkillCount> PartTimePassScores =
    std::to_array<std::uint8_t>({168, 168, 150, 148, 152, 154});

// The budget warning's bars: below the bar of the applicant's form of study, "Ні" to payment
// warns. They are fixed figures, which equal the lowest passing score of each form; the checks make
// a new passing score that breaks this a decision on the bar, not a silent move of the warning.
inline constexpr int kPartTimeBudgetBar = 148;
inline constexpr int kFullTimeBudgetBar = 170;
static_assert(kPartTimeBudgetBar == std::ranges::min(PartTimePassScores));
static_assert(kFullTimeBudgetBar == std::ranges::min(FullTimePassScores));

// What the score fields accept, and the text they hold until the applicant types. The window's
// layout shows the same: its field labels name the ranges and its fields start with this text.
inline constexpr std::int32_t kLowestWholePart = 100;
inline constexpr std::int32_t kHighestWholePart = 200;
inline constexpr std::int32_t kHighestFractionalPart = 999;
inline constexpr QStringView kUntypedScoreField = u"000";

// The window's opening state at start-up: the requests pane holds only the opening question and
// every question but the first is closed. The help and conclusions panes are left as they are.
WindowActions openConsultation(TConsultState &state);

// "Почати з початку": every pane emptied, every answer and field back to its opening value.
WindowActions restartConsultation(TConsultState &state);

// The certificates question: "Так" opens the score entry, "Ні" ends the consultation.
WindowActions answerCertificates(TConsultState &state, YesNo answer);

// The score entry: checks both fields, then converts them with the locale's decimal separator.
// A rejected field or a failed conversion changes nothing but shows its box.
WindowActions enterScore(TConsultState &state, QStringView wholePart, QStringView fractionalPart,
                         QChar decimalSeparator);

// The diploma, work and payment questions; each opens the question after it.
WindowActions answerDiploma(TConsultState &state, YesNo answer);
WindowActions answerWork(TConsultState &state, YesNo answer);
WindowActions answerPayment(TConsultState &state, YesNo answer);

// The skills question: term, specialty, last year's passing score and budget or contract. Every
// answer appends a further complete recommendation.
WindowActions recommendSpecialty(const TConsultState &state, Skill answer);

// The help button: the help text of the open step, appended below what the help pane holds.
WindowActions showStepHelp(const TConsultState &state);

} // namespace consult
