// A screen reader's walk of the window over the real accessibility bus, with huge texts in it:
// the real program (the build's own) with accessibility on, on a private X display with a window
// manager and a private session bus with the accessibility bus, and the AT-SPI client of the
// tests (tests/support/atspisession.h) that asks every object of the window for its name, role,
// states, extents and text, as a reader reviewing the window does, and times each walk. The window
// is driven as a user drives it, with xdotool: the certificates answered "Так", one unbroken line
// of N characters pasted at the end of the requests pane, then 300,000 and N mixed-script
// characters pasted over the score field's text, the focus left on the field. Each paste goes
// through the clipboard (xclip) and Ctrl+V.
//
//   bench_atspiwalk [--chars=N] [--walks=K]
//
// Each state is walked K times cold (libatspi's cache of the application cleared first, so that
// every answer comes over the bus) and K times warm (what libatspi keeps, as a screen reader has
// it). Characters are UTF-16 units, as the program counts them. The figures are printed beside the
// target; none is asserted. Where a tool is missing it says so, measures nothing and exits with 77.
#include "arguments.h"
#include "atspisession.h"
#include "desktoptools.h"
#include "expected.h"
#include "texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace bench;
using namespace Qt::StringLiterals;
using support::AtspiSession;
using support::Tree;

namespace {

constexpr double kWalkTargetMs = 1000;
constexpr int kStartTimeoutMs = 60'000;
// Long enough for a walk that takes minutes: the figure is the point, not the timeout.
constexpr int kRequestTimeoutMs = 300'000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Walks the window `walks` times cold and as many warm and prints the figures; the last walk.
std::optional<Tree> measure(AtspiSession &session, const char *state, int walks)
{
    std::printf("\n=== %s\n", state);
    std::optional<Tree> last;
    for (const bool cold : {true, false}) {
        std::vector<double> ms;
        QStringList errors;
        for (int i = 0; i < walks; ++i) {
            last = session.walk(cold, false);
            if (!last) {
                std::printf("  the walk found no window\n");
                return std::nullopt;
            }
            ms.push_back(last->ms);
            errors += last->errors;
        }
        QStringList each;
        for (const double m : ms)
            each.append(QString::number(m, 'f', 0));
        const double worst = *std::max_element(ms.begin(), ms.end());
        std::printf("  %-4s walk of %lld objects, %lld code points of text: median %.1f ms, "
                    "slowest %.1f ms (%s)   target < %.0f ms: %s\n",
                    cold ? "cold" : "warm", static_cast<long long>(last->objects.size()),
                    static_cast<long long>(last->totalChars()), median(ms), worst,
                    qPrintable(each.join(u' ')), kWalkTargetMs,
                    worst < kWalkTargetMs && errors.isEmpty() ? "met" : "NOT met");
        std::printf("       slowest object of the last walk: %s, %.1f ms\n",
                    qPrintable(last->slowest), last->slowestMs);
        if (!errors.isEmpty())
            std::printf("       %lld calls failed, the first: %s\n",
                        static_cast<long long>(errors.size()), qPrintable(errors.front()));
    }
    return last;
}

// Pastes `text` into `object` by Ctrl+V, after `keys`, and waits until the walker finds `chars`
// characters in it; prints the milliseconds from the key to then, as the walker sees it, and
// those of a walk straight after, while the program may still be painting what it pasted. Then
// waits for the program to be done before the walks that are measured.
bool paste(AtspiSession &session, const Tree &walk, int object, const QString &text,
           const QString &keys, qint64 chars, const char *what)
{
    session.setClipboard(text);
    session.click(walk, object);
    session.xdotool({u"key"_s, keys});
    QElapsedTimer timer;
    timer.start();
    session.xdotool({u"key"_s, u"ctrl+v"_s});
    while (session.chars(object) != chars) {
        if (timer.elapsed() > kRequestTimeoutMs) {
            std::printf("\n%s: never held the pasted text\n", what);
            return false;
        }
        QTest::qWait(50);
    }
    const double pasted = double(timer.nsecsElapsed()) / 1e6;
    const auto straightAfter = session.walk(true, false);
    std::printf("\n(%s: %.0f ms from Ctrl+V until the walker counts its characters; a walk "
                "straight after, %.0f ms, its slowest object %s, %.0f ms)\n",
                what, pasted, straightAfter ? straightAfter->ms : -1.0,
                straightAfter ? qPrintable(straightAfter->slowest) : "none",
                straightAfter ? straightAfter->slowestMs : -1.0);
    QTest::qWait(chars >= 100'000 ? 1000 : 100);
    return true;
}

int run(AtspiSession &session, const QString &program, qsizetype chars, int walks)
{
    if (const auto failed = session.start(program)) {
        std::printf("the session did not start: %s\n", qPrintable(*failed));
        return 1;
    }
    auto tree = measure(session, "The window at its start", walks);
    if (!tree)
        return 1;

    // The certificates answered "Так": the score entry opens.
    const int certificates = tree->find(u"panel"_s, expected::questionCaptions[0]);
    session.click(*tree, tree->findChild(certificates, u"radio button"_s, expected::yes));
    int pane = -1;
    int field = -1;
    for (const QDeadlineTimer opened(kStartTimeoutMs); !opened.hasExpired(); QTest::qWait(100)) {
        tree = session.walk(true, false);
        pane = tree ? tree->find(u"text"_s, expected::requestsLabel) : -1;
        field = tree ? tree->find(u"text"_s, expected::wholePartLabel) : -1;
        if (pane >= 0 && field >= 0 && tree->objects[field].states.contains(u"showing"_s))
            break;
    }
    if (pane < 0 || field < 0 || !tree->objects[field].states.contains(u"showing"_s)) {
        std::printf("the score field did not open\n");
        return 1;
    }

    const qint64 paneChars = tree->objects[pane].chars + chars;
    const QString paneCase =
        u"the requests pane, %1 characters pasted in one line at its end"_s.arg(chars);
    if (!paste(session, *tree, pane, unbrokenLine(chars), u"ctrl+End"_s, paneChars,
               qPrintable(paneCase)))
        return 1;
    measure(session, "The requests pane holding the line, its focus", walks);

    std::vector<qsizetype> sizes = {std::min(qsizetype(300'000), chars), chars};
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    for (const qsizetype size : sizes) {
        const QString text = mixedScripts(size);
        const QString fieldCase =
            u"the score field, %1 mixed-script characters pasted over its text"_s.arg(size);
        if (!paste(session, *tree, field, text, u"ctrl+a"_s, text.size(), qPrintable(fieldCase)))
            return 1;
        const QString state = u"The pane as above, and the score field holding %1 characters, "
                              u"its focus"_s.arg(text.size());
        measure(session, qPrintable(state), walks);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const qsizetype chars = std::max(1000L, std::atol(argument(argc, argv, "--chars", "1000000")));
    const int walks = std::max(1, std::atoi(argument(argc, argv, "--walks", "5")));
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as it comes, also into a file

    if (!support::toolsFound("the AT-SPI walk", {u"xclip"_s}, true))
        return support::kSkipped;
    std::printf("AT-SPI walk over the bus: %lld characters, %d walks of each kind\n",
                static_cast<long long>(chars), walks);
    AtspiSession session(u"bench_atspiwalk"_s, AtspiSession::Events::Ignored, kRequestTimeoutMs);
    const int status = run(session, QStringLiteral(ABITURIENT_PROGRAM), chars, walks);
    if (status != 0)
        std::printf("the session's folder, with each process's output, is kept: %s\n",
                    qPrintable(session.keep()));
    return status;
}
