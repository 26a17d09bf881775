// What the score entry costs on huge field texts: for each case and size, the median time of one
// press of the entry, first of the rule alone (both fields checked, the score text built and
// converted), then of the real window (offscreen): the texts put into the two fields as a paste
// puts them, and the press of "Ввести конкурсний бал" with its box recorded. Prints figures
// only; it asserts nothing about time.
//
//   hugeinput                 1,000,000 and 10,000,000 characters per field text
//   hugeinput --kilobytes N   texts of N thousand characters (ctest runs it with a small N)
#include "consult/questions.h"
#include "ui/form1.h"
#include "ui/look.h"
#include "widgets/boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

struct Case
{
    const char *name;
    const char *outcome;
    std::function<void(qsizetype, QString &, QString &)> make;
};

const Case kCases[] = {
    {"integer part of digits", "integer-part refusal",
     [](qsizetype n, QString &w, QString &f) {
         w = QString(n, u'1');
         f = QStringLiteral("000");
     }},
    {"integer part of spaces then a letter", "integer-part refusal",
     [](qsizetype n, QString &w, QString &f) {
         w = QString(n - 1, u' ') + u'я';
         f = QStringLiteral("000");
     }},
    {"integer part of Cyrillic", "integer-part refusal",
     [](qsizetype n, QString &w, QString &f) {
         w = QString(n, u'ж');
         f = QStringLiteral("000");
     }},
    {"fractional part of zeros then 1000", "fractional-part refusal",
     [](qsizetype n, QString &w, QString &f) {
         w = QStringLiteral("150");
         f = QString(n - 4, u'0') + QStringLiteral("1000");
     }},
    {"fractional part with a plus and zeros", "conversion error",
     [](qsizetype n, QString &w, QString &f) {
         w = QStringLiteral("150");
         f = u'+' + QString(n - 1, u'0');
     }},
    {"spaces before 150, fraction 5", "accepted",
     [](qsizetype n, QString &w, QString &f) {
         w = QString(n - 3, u' ') + QStringLiteral("150");
         f = QStringLiteral("5");
     }},
    {"fraction of zeros then 5", "accepted",
     [](qsizetype n, QString &w, QString &f) {
         w = QStringLiteral("150");
         f = QString(n - 1, u'0') + u'5';
     }},
};

double medianSeconds(const Case &c, qsizetype size)
{
    QString whole;
    QString fraction;
    c.make(size, whole, fraction);
    std::vector<double> times;
    const auto start = std::chrono::steady_clock::now();
    // At least five calls and at least a quarter of a second, at most 200 calls.
    while (times.size() < 200 && (times.size() < 5 || std::chrono::steady_clock::now() - start <
                                                          std::chrono::milliseconds(250))) {
        TConsultState state;
        const auto before = std::chrono::steady_clock::now();
        const consult::WindowActions actions = consult::enterScore(state, whole, fraction, u',');
        const auto after = std::chrono::steady_clock::now();
        if (actions.isEmpty())
            std::abort();
        times.push_back(std::chrono::duration<double>(after - before).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

struct WindowTimes
{
    double fill = 0;  // both fields given their texts
    double press = 0; // the score button pressed
};

WindowTimes windowMedians(TForm1 &form, const Case &c, qsizetype size)
{
    QString whole;
    QString fraction;
    c.make(size, whole, fraction);
    auto *restart = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    auto *yes = form.findChild<QRadioButton *>(QStringLiteral("RadioGroup1Yes"));
    auto *wholePart = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *fractionalPart = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    auto *enterScore = form.findChild<QPushButton *>(QStringLiteral("Button4"));
    std::vector<double> fills;
    std::vector<double> presses;
    const auto start = std::chrono::steady_clock::now();
    while (presses.size() < 100 && (presses.size() < 5 || std::chrono::steady_clock::now() - start <
                                                              std::chrono::milliseconds(500))) {
        restart->click(); // restart, then "Так": the score entry is open
        yes->click();
        const auto before = std::chrono::steady_clock::now();
        wholePart->setText(whole);
        fractionalPart->setText(fraction);
        const auto filled = std::chrono::steady_clock::now();
        enterScore->click();
        const auto pressed = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        fills.push_back(std::chrono::duration<double>(filled - before).count());
        presses.push_back(std::chrono::duration<double>(pressed - filled).count());
    }
    const auto median = [](std::vector<double> &times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    return {median(fills), median(presses)};
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<qsizetype> sizes{1'000'000, 10'000'000};
    if (argc == 3 && std::strcmp(argv[1], "--kilobytes") == 0)
        sizes = {static_cast<qsizetype>(std::atol(argv[2])) * 1000};
    else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--kilobytes N]\n", argv[0]);
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyLayoutLook();

    std::printf("The rule alone\n");
    std::printf("%-40s %-24s %12s %14s %10s\n", "score entry case", "outcome", "characters",
                "median/press", "per char");
    for (const qsizetype size : sizes) {
        for (const Case &c : kCases) {
            const double seconds = medianSeconds(c, size);
            std::printf("%-40s %-24s %12lld %11.1f us %7.2f ns\n", c.name, c.outcome,
                        static_cast<long long>(size), seconds * 1e6, seconds * 1e9 / double(size));
        }
    }

    std::printf("\nThe real window (offscreen)\n");
    setBoxRecorder([](const ShownBox &) {});
    TForm1 form;
    form.show();
    std::printf("%-40s %-24s %12s %14s %14s\n", "score entry case", "outcome", "characters",
                "fill fields", "median/press");
    for (const qsizetype size : sizes) {
        for (const Case &c : kCases) {
            const WindowTimes times = windowMedians(form, c, size);
            std::printf("%-40s %-24s %12lld %11.1f us %11.1f us\n", c.name, c.outcome,
                        static_cast<long long>(size), times.fill * 1e6, times.press * 1e6);
        }
    }
    setBoxRecorder({});
    return 0;
}
