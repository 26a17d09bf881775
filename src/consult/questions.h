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

#include <array>
#include <cstdint>

namespace consult {

// An answer of a radio group is its selected item counted from 0, or -1 when nothing is
// selected; the enumerations name the items, and any other value is an answer the rule ignores.
enum class YesNo : int { Yes = 0, No = 1 };
enum class Skill : int { Practice, Theory, Hardware, Mathematics, Security, InformationSystems };

// Last year's budget-funded passing scores, by item of the skills question (specialties 121 to
// 126). The help quotes figures of its own, which differ on purpose for three of them.
extern const std::array<std::uint8_t, 6> FullTimePassScores;
extern const std::array<std::uint8_t, 6> PartTimePassScores;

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
