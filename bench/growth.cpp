// Growth: one series of presses appended again and again to one pane, with the cost of press
// number 1, 100, 1,000, 10,000 and 100,000 and the resident memory after each. Nothing is ever
// removed from a pane but by a restart, so a long consultation only grows.
//
//   bench_growth --series=help|answers --pane=window|bare [--presses=N]
//
//   help     help presses on the skills step: clicks on Button2, 36 lines each, into the help pane
//   answers  skills answers, clicks on the six items in turn: a recommendation each
//   window   the real window, its controls found by name (offscreen, shown, events processed
//            after each press)
//   bare     the same lines into a bare QPlainTextEdit of the pane's size and font, one
//            appendPlainText() per press: the pane widget's own cost and memory
//
// The cost of press n is the median of presses n-20 to n (press 1 alone). The memory is the
// process's resident set after press n, and its growth since before press 1 is divided by the
// lines then held, beside the bytes of their text (UTF-16, as QString holds it).
#include "arguments.h"
#include "window.h"

#include "consult/questions.h"
#include "help/stephelp.h"
#include "ui/application.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

using namespace bench;

namespace {

double residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

} // namespace

int main(int argc, char *argv[])
{
    useBenchmarkScreen();
    const std::string series = argument(argc, argv, "--series", "help");
    const std::string paneKind = argument(argc, argv, "--pane", "window");
    const long presses = std::max(1L, std::atol(argument(argc, argv, "--presses", "100000")));
    if ((series != "help" && series != "answers") || (paneKind != "window" && paneKind != "bare")) {
        std::fprintf(stderr, "usage: %s --series=help|answers --pane=window|bare [--presses=N]\n",
                     argv[0]);
        return 2;
    }
    const bool help = series == "help";
    const bool bare = paneKind == "bare";

    QApplication app(argc, argv);
    setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    // Both kinds make the window, so that both processes hold the same before the first press and
    // the bare pane gets the window's font and the size and scroll bar policies of its pane.
    makeWindow();
    QPlainTextEdit *windowPane = help ? ui().Memo2 : ui().Memo3;
    QWidget bareWindow;
    bareWindow.setFont(form().font());
    auto *barePane = new QPlainTextEdit(&bareWindow);
    const int margin = windowPane->x(); // as far from the edges as the window's pane
    barePane->setGeometry(QRect(QPoint(margin, margin), windowPane->size()));
    barePane->setVerticalScrollBarPolicy(windowPane->verticalScrollBarPolicy());
    barePane->setHorizontalScrollBarPolicy(windowPane->horizontalScrollBarPolicy());
    bareWindow.resize(windowPane->size() + 2 * QSize(margin, margin));
    bareWindow.show();
    reach(csSkills);
    QPlainTextEdit *pane = bare ? barePane : windowPane;
    pane->clear(); // the panes take typing: emptied as a user can, so it holds the series alone
    settle();

    const QStringList helpLines = help::stepHelp(csSkills);
    const std::vector<long> milestones = {1, 100, 1'000, 10'000, 100'000};
    std::vector<double> recent;                 // the last 21 presses' costs, in microseconds
    std::vector<std::pair<long, double>> costs; // at each milestone
    qsizetype textChars = 0;
    const double residentBefore = residentBytes();

    std::printf("%s into the %s (%s), %ld presses\n",
                help ? "help presses (36 lines each)" : "skills answers (a recommendation each)",
                bare ? "bare pane" : "window's pane",
                bare ? "appendPlainText" : "a click on its control", presses);
    std::printf("%8s %11s %11s %11s %11s %13s %13s\n", "press", "cost µs", "RSS MB", "lines held",
                "text MB", "RSS B/line", "text B/line");
    for (long press = 1; press <= presses; ++press) {
        const int item = int((press - 1) % long(expected::skillItems.size()));
        QStringList lines;
        if (help) {
            lines = helpLines;
        } else if (bare) {
            lines = consult::recommendSpecialty(ConsultState, consult::Skill(item)).front().lines;
        }
        const auto start = std::chrono::steady_clock::now();
        if (bare)
            barePane->appendPlainText(lines.join(u'\n'));
        else if (help)
            ui().Button2->click();
        else
            ui().skills[std::size_t(item)]->click(); // the items in turn: each a new selection
        settle();
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        recent.push_back(elapsed.count());
        if (recent.size() > 21)
            recent.erase(recent.begin());

        if (std::find(milestones.begin(), milestones.end(), press) != milestones.end() ||
            press == presses) {
            std::vector<double> sorted = recent;
            std::sort(sorted.begin(), sorted.end());
            const double cost = sorted[sorted.size() / 2];
            costs.emplace_back(press, cost);
            textChars = pane->document()->characterCount();
            const qsizetype linesHeld = pane->document()->blockCount();
            const double resident = residentBytes();
            std::printf("%8ld %11.0f %11.1f %11lld %11.1f %13.0f %13.0f\n", press, cost,
                        resident / 1e6, static_cast<long long>(linesHeld),
                        double(textChars) * 2 / 1e6,
                        (resident - residentBefore) / double(linesHeld),
                        double(textChars) * 2 / double(linesHeld));
            std::fflush(stdout);
        }
    }
    const auto costAt = [&](long press) {
        for (const auto &[at, cost] : costs)
            if (at == press)
                return cost;
        return 0.0;
    };
    if (costAt(100) > 0 && costAt(10'000) > 0)
        std::printf("press 10000 / press 100: %.2f (target ≤ 1.5)\n", costAt(10'000) / costAt(100));
    if (costAt(100) > 0 && costAt(100'000) > 0)
        std::printf("press 100000 / press 100: %.2f\n", costAt(100'000) / costAt(100));
    endWindow();
    return 0;
}
