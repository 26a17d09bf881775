// Huge input: what the score entry costs on huge field texts. For each case and size, the median
// time of one press of the entry, first of the rule alone (both fields checked, the score text
// built and converted), then of the real window (offscreen): the texts put into the two fields as a
// paste puts them, and the press of "Ввести конкурсний бал" with its box recorded, the controls
// found by their object names. Prints figures only; it asserts nothing about time, but it fails
// when a case does not reach its outcome (the rule's answer, with the texts of expected.h, and the
// window's boxes), since its figures would then measure something else.
//
//   bench_hugeinput             1,000,000 and 10,000,000 characters per field text
//   bench_hugeinput --chars=N   texts of N characters (the smoke run's are small)
#include "arguments.h"
#include "window.h"

#include "consult/questions.h"
#include "expected.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "widgets/boxes.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using namespace consult;

enum class Outcome { WholePartRefused, FractionalPartRefused, ConversionError, Accepted };

const char *outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::WholePartRefused:
        return "integer-part refusal";
    case Outcome::FractionalPartRefused:
        return "fractional-part refusal";
    case Outcome::ConversionError:
        return "conversion error";
    case Outcome::Accepted:
        break;
    }
    return "accepted";
}

// One case: the huge field is `head`, then `fill` repeated up to the size, then `tail`; the other
// field holds `other`.
enum class HugeField { Whole, Fractional };

struct Case
{
    const char *name;
    Outcome outcome;
    HugeField huge;
    const char16_t *head;
    char16_t fill;
    const char16_t *tail;
    const char16_t *other;
};

const Case kCases[] = {
    // Read as 0, so the parse goes to the end before the range check refuses it: the hardest to
    // refuse.
    {"integer part of zeros", Outcome::WholePartRefused, HugeField::Whole, u"", u'0', u"", u"000"},
    {"integer part of digits", Outcome::WholePartRefused, HugeField::Whole, u"", u'1', u"", u"000"},
    {"integer part of spaces then a letter", Outcome::WholePartRefused, HugeField::Whole, u"", u' ',
     u"я", u"000"},
    {"integer part of Cyrillic", Outcome::WholePartRefused, HugeField::Whole, u"", u'ж', u"",
     u"000"},
    {"fractional part of zeros then 1000", Outcome::FractionalPartRefused, HugeField::Fractional,
     u"", u'0', u"1000", u"150"},
    {"fractional part with a plus and zeros", Outcome::ConversionError, HugeField::Fractional, u"+",
     u'0', u"", u"150"},
    {"spaces before 150, fraction 5", Outcome::Accepted, HugeField::Whole, u"", u' ', u"150", u"5"},
    {"fraction of zeros then 5", Outcome::Accepted, HugeField::Fractional, u"", u'0', u"5", u"150"},
};

struct Fields
{
    QString whole;
    QString fraction;
};

Fields fieldsOf(const Case &c, qsizetype size)
{
    const QString head = QStringView(c.head).toString();
    const QString tail = QStringView(c.tail).toString();
    const QString huge = head + QString(size - head.size() - tail.size(), c.fill) + tail;
    const QString other = QStringView(c.other).toString();
    return c.huge == HugeField::Whole ? Fields{huge, other} : Fields{other, huge};
}

// Whether the rule's answer is the case's outcome, with the texts the program must show.
bool reaches(const WindowActions &actions, Outcome outcome, const Fields &fields)
{
    switch (outcome) {
    case Outcome::WholePartRefused:
        return actions == WindowActions{message(expected::badWholePart)};
    case Outcome::FractionalPartRefused:
        return actions == WindowActions{message(expected::badFractionalPart)};
    case Outcome::ConversionError:
        return actions == WindowActions{error(
                              expected::conversionError(fields.whole + u',' + fields.fraction))};
    case Outcome::Accepted:
        break;
    }
    return !actions.isEmpty() &&
           actions.back() == append(Control::Memo1, {expected::diplomaQuestion, QString()});
}

using Clock = std::chrono::steady_clock;

// Whether to time once more: at least five times and for at least `least`, at most `most` times.
bool timeAgain(std::size_t times, std::size_t most, Clock::time_point start, Clock::duration least)
{
    return times < most && (times < 5 || Clock::now() - start < least);
}

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
    return times[times.size() / 2];
}

[[noreturn]] void missed(const Case &c, const char *who)
{
    std::fprintf(stderr, "%s: %s does not give the %s\n", c.name, who, outcomeName(c.outcome));
    std::exit(1);
}

double medianSeconds(const Case &c, qsizetype size)
{
    const Fields fields = fieldsOf(c, size);
    std::vector<double> times;
    const auto start = Clock::now();
    while (timeAgain(times.size(), 200, start, std::chrono::milliseconds(250))) {
        TConsultState state;
        const auto before = Clock::now();
        const WindowActions actions = enterScore(state, fields.whole, fields.fraction, u',');
        const auto after = Clock::now();
        if (times.empty() && !reaches(actions, c.outcome, fields))
            missed(c, "the rule");
        times.push_back(std::chrono::duration<double>(after - before).count());
    }
    return median(std::move(times));
}

struct WindowTimes
{
    double fill = 0;  // both fields given their texts
    double press = 0; // the score button pressed
};

int shownBoxes = 0;

WindowTimes windowMedians(const support::WindowControls &ui, const Case &c, qsizetype size)
{
    const Fields fields = fieldsOf(c, size);
    const int boxesBefore = shownBoxes;
    std::vector<double> fills;
    std::vector<double> presses;
    const auto start = Clock::now();
    while (timeAgain(presses.size(), 100, start, std::chrono::milliseconds(500))) {
        ui.Button1->click(); // restart, then "Так": the score entry is open
        ui.yesNo[0][0]->click();
        const auto before = Clock::now();
        ui.Edit1->setText(fields.whole);
        ui.Edit2->setText(fields.fraction);
        const auto filled = Clock::now();
        ui.Button4->click();
        const auto pressed = Clock::now();
        QCoreApplication::processEvents();
        fills.push_back(std::chrono::duration<double>(filled - before).count());
        presses.push_back(std::chrono::duration<double>(pressed - filled).count());
    }
    // A refusal or an error shows one box a press; an accepted score none.
    const int boxesPerPress = c.outcome == Outcome::Accepted ? 0 : 1;
    if (shownBoxes - boxesBefore != boxesPerPress * int(presses.size()))
        missed(c, "the window");
    return {median(fills), median(presses)};
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<qsizetype> sizes{1'000'000, 10'000'000};
    if (const char *chars = bench::argument(argc, argv, "--chars", nullptr))
        sizes = {std::max<qsizetype>(16, std::atol(chars))};

    bench::useBenchmarkScreen();
    QApplication app(argc, argv);
    setUpApplication();

    std::printf("The rule alone\n");
    std::printf("%-40s %-24s %12s %14s %10s\n", "score entry case", "outcome", "characters",
                "median/press", "per char");
    for (const qsizetype size : sizes) {
        for (const Case &c : kCases) {
            const double seconds = medianSeconds(c, size);
            std::printf("%-40s %-24s %12lld %11.1f us %7.2f ns\n", c.name, outcomeName(c.outcome),
                        static_cast<long long>(size), seconds * 1e6, seconds * 1e9 / double(size));
        }
    }

    std::printf("\nThe real window (offscreen)\n");
    setBoxRecorder([](const ShownBox &) { ++shownBoxes; });
    TForm1 form;
    form.show();
    const support::WindowControls ui(form);
    std::printf("%-40s %-24s %12s %14s %14s\n", "score entry case", "outcome", "characters",
                "fill fields", "median/press");
    for (const qsizetype size : sizes) {
        for (const Case &c : kCases) {
            const WindowTimes times = windowMedians(ui, c, size);
            std::printf("%-40s %-24s %12lld %11.1f us %11.1f us\n", c.name, outcomeName(c.outcome),
                        static_cast<long long>(size), times.fill * 1e6, times.press * 1e6);
        }
    }
    setBoxRecorder({});
    return 0;
}
