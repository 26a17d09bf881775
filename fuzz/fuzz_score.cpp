// The score entry as a whole: two field texts, a separator and any earlier state in, the window
// actions and the new state out. Every outcome is one of the four the entry knows, each checked
// against an independent reading of the fields: the integer-part refusal, the fractional-part
// refusal, the conversion error (each leaving the state exactly as it was), or an accepted score
// in 100 to 200.999 whose label reads back as the score to 15 significant digits.
#include "fuzzing.h"

#include "consult/questions.h"
#include "expected.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace consult;

bool onlyMessage(const WindowActions &actions, WindowAction::Kind kind, const QString &text)
{
    return actions.size() == 1 && actions[0].kind == kind && actions[0].text == text;
}

} // namespace

// Input: one byte choosing the separator, two of a separator of the fuzzer's own choice, one of
// the earlier state, then the two field texts, split at the first U+0000.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t stateByte = fuzzing::kSeparatorBytes;
    if (size <= stateByte)
        return 0;
    const QChar separator = fuzzing::separatorFrom(data);
    TConsultState before;
    before.Step = static_cast<TConsultStep>(data[stateByte] % 6);
    before.Score = (data[stateByte] & 0x08) ? 150.5 : 0.0;
    before.HasDiploma = data[stateByte] & 0x10;
    before.CombinesWork = data[stateByte] & 0x20;
    before.WillPay = data[stateByte] & 0x40;

    const QString fields = fuzzing::textFrom(data + stateByte + 1, size - stateByte - 1);
    const qsizetype split = fields.indexOf(QChar(u'\0'));
    const QString whole = split < 0 ? fields : fields.left(split);
    const QString fraction = split < 0 ? QString() : fields.mid(split + 1);
    const std::string input = fuzzing::describe(whole) + " and " + fuzzing::describe(fraction) +
                              " with separator " + fuzzing::describe(QStringView(&separator, 1));

    TConsultState state = before;
    const WindowActions actions = enterScore(state, whole, fraction, separator);

    const auto wholeValue = fuzzing::referenceInteger(whole);
    const auto fractionValue = fuzzing::referenceInteger(fraction);
    const bool wholeInRange = wholeValue && *wholeValue >= expected::lowestWholePart &&
                              *wholeValue <= expected::highestWholePart;
    const bool fractionInRange =
        fractionValue && *fractionValue >= 0 && *fractionValue <= expected::highestFractionalPart;
    const QString built = whole + separator + fraction;
    const auto expectedScore = fuzzing::referenceFloat(built, separator);

    if (!wholeInRange) {
        if (!onlyMessage(actions, WindowAction::Kind::Message, expected::badWholePart))
            fuzzing::fail("an integer part out of range is not refused with its message", input);
    } else if (!fractionInRange) {
        if (!onlyMessage(actions, WindowAction::Kind::Message, expected::badFractionalPart))
            fuzzing::fail("a fractional part out of range is not refused with its message", input);
    } else if (!expectedScore) {
        if (!onlyMessage(actions, WindowAction::Kind::Error, expected::conversionError(built)))
            fuzzing::fail("a text the conversion refuses does not end in its error", input);
    } else {
        if (actions.size() != 4 || actions[2].kind != WindowAction::Kind::SetText ||
            actions[2].control != Control::Label3 ||
            actions[3] != append(Control::Memo1, {expected::diplomaQuestion, QString()}))
            fuzzing::fail("an accepted score does not show itself and ask the diploma question",
                          input);
        if (std::memcmp(&state.Score, &*expectedScore, sizeof(double)) != 0)
            fuzzing::fail("the score is " + fuzzing::exact(state.Score) + ", from_chars reads " +
                              fuzzing::exact(*expectedScore),
                          input);
        if (!(state.Score >= expected::lowestWholePart && state.Score <= expected::highestScore))
            fuzzing::fail("an accepted score outside 100 to 200.999", input);
        if (state.Step != csDiploma)
            fuzzing::fail("an accepted score does not open the diploma step", input);
        TConsultState rest = state;
        rest.Step = before.Step;
        rest.Score = before.Score;
        if (rest != before)
            fuzzing::fail("an accepted score changes an answer", input);

        const QString label = actions[2].text;
        const auto shown = fuzzing::readPrinted(label, separator);
        if (label.contains(u'E') || !shown || *shown != rounding::roundedTo15Digits(state.Score))
            fuzzing::fail("the label " + fuzzing::describe(label) +
                              " does not show the score to 15 digits",
                          input);
        for (const QChar c : whole) {
            if (c != u' ' && c != u'+' && (c < u'0' || c > u'9'))
                fuzzing::fail("an integer part with a character outside ' +0-9' was accepted",
                              input);
        }
        for (const QChar c : fraction) {
            if (c < u'0' || c > u'9')
                fuzzing::fail("a fractional part with a character outside 0-9 was accepted", input);
        }
        return 0;
    }
    if (state != before)
        fuzzing::fail("a refused entry changed the state", input);
    return 0;
}
