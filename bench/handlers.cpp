// Handler cost, with Google Benchmark, on the real window: offscreen, shown, and
// with the events processed after each press, so that the layout and the paint the press causes
// are part of its cost. The window is driven as a user drives it: its buttons and radio items
// clicked, its fields given their texts, all found by their object names. Message boxes go
// through the boxes' seam to a recorder.
//
// Each benchmark times one press per iteration (manual time: the set-up that brings the window to
// the handler's typical path is not timed) and reports the median per press as `median_us`.
// Beside each handler that touches a pane, a reference plays the same pane actions (the same
// lines, from the same rule) on bare QPlainTextEdits of the panes' size and font, in the best way
// Qt allows: one call per pane action, either appendPlainText() or a cursor's insertText(); the
// faster of the two is the reference. A second reference plays the rule's other actions (controls
// enabled or disabled, selections cleared, texts set, boxes recorded) itself, with plain calls on
// the window's controls found by name: what Qt spends repainting what changes. After the
// benchmarks a summary prints each handler beside both, with the targets. The making of the window
// (its opening state included) is timed too, with no reference: the start-up benchmark holds the
// whole program against a plain-Qt baseline.
//
//   bench_handlers [--calls=N] [Google Benchmark flags]    N presses per benchmark (default 300)
#include "window.h"

#include "consult/questions.h"
#include "help/stephelp.h"
#include "ui/application.h"
#include "widgets/boxes.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bench;
using namespace consult;

using Clock = std::chrono::steady_clock;

constexpr int kSkillItems = int(expected::skillItems.size());

int recordedBoxes = 0;

std::array<QPlainTextEdit *, 3> windowPanes()
{
    return {ui().Memo1, ui().Memo2, ui().Memo3};
}

// ---- The bare panes of the reference: plain QPlainTextEdits of the window's panes' size, place,
// font and scroll bar policies, in a window of their own of the size of the panes' frame.
struct BarePanes
{
    QWidget frame;
    std::array<QPlainTextEdit *, 3> panes{};

    BarePanes()
    {
        frame.setFont(form().font());
        const std::array<QPlainTextEdit *, 3> ours = windowPanes();
        frame.resize(ours[0]->parentWidget()->size());
        for (std::size_t i = 0; i < panes.size(); ++i) {
            panes[i] = new QPlainTextEdit(&frame);
            panes[i]->setGeometry(ours[i]->geometry());
            panes[i]->setVerticalScrollBarPolicy(ours[i]->verticalScrollBarPolicy());
            panes[i]->setHorizontalScrollBarPolicy(ours[i]->horizontalScrollBarPolicy());
        }
        frame.show();
    }

    QPlainTextEdit *pane(Control control) const
    {
        return panes[std::size_t(int(control) - int(Control::Memo1))];
    }

    // Gives each bare pane the text of the window's pane, scrolled to its end like the window's.
    void mirror()
    {
        const std::array<QPlainTextEdit *, 3> ours = windowPanes();
        for (std::size_t i = 0; i < panes.size(); ++i) {
            panes[i]->setPlainText(ours[i]->toPlainText());
            panes[i]->verticalScrollBar()->setValue(panes[i]->verticalScrollBar()->maximum());
        }
        settle();
    }
};

BarePanes *bare = nullptr;

enum class Way { AppendPlainText, InsertText };

void playPaneActions(const WindowActions &actions, Way way)
{
    for (const WindowAction &action : actions) {
        QPlainTextEdit *pane = bare->pane(*action.control);
        if (action.kind == WindowAction::Kind::Clear) {
            pane->clear();
        } else if (action.kind == WindowAction::Kind::Append) {
            if (way == Way::AppendPlainText) {
                pane->appendPlainText(action.lines.join(u'\n'));
            } else {
                QTextCursor cursor(pane->document());
                cursor.movePosition(QTextCursor::End);
                cursor.insertText(u'\n' + action.lines.join(u'\n'));
                pane->setTextCursor(cursor);
                pane->ensureCursorVisible();
            }
        }
    }
}

// ---- The other actions, played on the window's own controls: each control a rule names, found
// by the object name the rules know it by, before the timed part; the boxes belong to none.
using PlacedActions = std::vector<std::pair<QWidget *, WindowAction>>;

PlacedActions placed(const WindowActions &actions)
{
    PlacedActions result;
    for (const WindowAction &action : actions)
        result.emplace_back(action.control ? support::findControl<QWidget>(
                                                 form(), QString(controlName(*action.control)))
                                           : nullptr,
                            action);
    return result;
}

void playOnControls(const PlacedActions &actions)
{
    using Kind = WindowAction::Kind;
    for (const auto &[widget, action] : actions) {
        switch (action.kind) {
        case Kind::Enable:
        case Kind::Disable:
            setControlUsable(widget, action.kind == Kind::Enable);
            break;
        case Kind::ClearSelection:
            static_cast<RadioGroup *>(widget)->clearSelection();
            break;
        case Kind::SetText:
            setControlText(widget, action.text);
            break;
        case Kind::Message:
            showMessageBox(&form(), action.text);
            break;
        case Kind::Error:
            showErrorBox(&form(), action.text);
            break;
        case Kind::Append:
        case Kind::Clear:
            break; // played on the bare panes
        }
    }
}

bool isPaneAction(const WindowAction &action)
{
    return action.kind == WindowAction::Kind::Append || action.kind == WindowAction::Kind::Clear;
}

WindowActions filtered(const WindowActions &actions, bool paneActions)
{
    WindowActions kept;
    for (const WindowAction &action : actions)
        if (isPaneAction(action) == paneActions)
            kept.append(action);
    return kept;
}

qsizetype appendedLines(const WindowActions &actions)
{
    qsizetype lines = 0;
    for (const WindowAction &action : actions)
        if (action.kind == WindowAction::Kind::Append)
            lines += action.lines.size();
    return lines;
}

// ---- One handler's benchmark: how to prepare press number i, the press, and what it asks of the
// window (the rule's actions, computed on a copy of the state so that nothing changes).
struct Case
{
    std::string name;                 // the handler
    std::string path;                 // its typical path, as the summary shows it
    std::function<void(int)> prepare; // before press number i, untimed
    // The button or radio item that press number i clicks; empty for the window made.
    std::function<QAbstractButton *(int)> clicked;
    std::function<WindowActions(int)> actions; // empty where there is no reference
    std::optional<double> targetUs;
};

// Press number i of a case, timed: a click on its control, or the window made.
void press(const Case &c, int i)
{
    if (c.clicked)
        c.clicked(i)->click();
    else
        makeWindow();
}

template <typename Rule> std::function<WindowActions(int)> onCopy(Rule rule)
{
    return [rule](int) {
        TConsultState state = ConsultState;
        return rule(state);
    };
}

std::function<QAbstractButton *(int)> button(QPushButton *const support::WindowControls::*button)
{
    return [button](int) { return ui().*button; };
}

std::function<QAbstractButton *(int)> item(QRadioButton *(*item)(int), int question)
{
    return [item, question](int) { return item(question); };
}

std::vector<Case> cases()
{
    using C = support::WindowControls;
    return {
        {"window made",
         "TForm1 made and shown: opening state, first paint",
         [](int) { endWindow(); },
         {},
         {},
         std::nullopt},
        {"Button1Click", "restart after a whole consultation, 3 panes full",
         [](int) {
             reach(csSkills);
             ui().Button2->click();
             ui().skills[0]->click();
         },
         button(&C::Button1), onCopy(restartConsultation), 500},
        {"RadioGroup1Click", "\"Так\": the score entry opens", [](int) { reach(csScore); },
         item(yes, 0), onCopy([](TConsultState &s) { return answerCertificates(s, YesNo::Yes); }),
         500},
        {"Button4Click", "150 and 500 accepted: diploma question",
         [](int) {
             reach(csScore);
             yes(0)->click();
             ui().Edit1->setText(QStringLiteral("150"));
             ui().Edit2->setText(QStringLiteral("500"));
         },
         button(&C::Button4), onCopy([](TConsultState &s) {
             return enterScore(s, ui().Edit1->text(), ui().Edit2->text(),
                               form().decimalSeparator());
         }),
         500},
        {"Button2Click", "help press on the skills step, 36 lines",
         [](int i) {
             if (i % 10 == 0) // up to ten presses in the pane, which the restart empties
                 reach(csSkills);
         },
         button(&C::Button2), onCopy(showStepHelp), 2500},
        {"RadioGroup2Click", "diploma \"Ні\": work question", [](int) { reach(csDiploma); },
         item(no, 1), onCopy([](TConsultState &s) { return answerDiploma(s, YesNo::No); }), 500},
        {"RadioGroup3Click", "work \"Ні\": full-time conclusion, payment question",
         [](int) { reach(csWork); }, item(no, 2),
         onCopy([](TConsultState &s) { return answerWork(s, YesNo::No); }), 500},
        {"RadioGroup4Click", "payment \"Так\": skills question", [](int) { reach(csPayment); },
         item(yes, 3), onCopy([](TConsultState &s) { return answerPayment(s, YesNo::Yes); }), 500},
        {"RadioGroup4Click/box", "payment \"Ні\" under the bar: box recorded, skills question",
         [](int) { reach(csPayment); }, item(no, 3),
         onCopy([](TConsultState &s) { return answerPayment(s, YesNo::No); }), 500},
        {"RadioGroup5Click", "a skills answer, items in turn: a recommendation",
         [](int i) {
             if (i % kSkillItems == 0) // the restart clears the selection: every click is a new one
                 reach(csSkills);
         },
         [](int i) { return ui().skills[std::size_t(i % kSkillItems)]; },
         [](int i) { return recommendSpecialty(ConsultState, Skill(i % kSkillItems)); }, 500},
        {"Button3Click",
         "\"Вихід\": the window closes",
         [](int) {
             if (!form().isVisible())
                 form().show();
         },
         button(&C::Button3),
         {},
         500},
    };
}

// ---- Per-press timing and the figures the summary needs.
std::map<std::string, double> medians; // benchmark name -> median per press, in microseconds
std::map<std::string, qsizetype> linesOf;
std::map<std::string, int> boxesOf;

int callsPerBenchmark = 300;

void runCalls(benchmark::State &state, const std::string &name,
              const std::function<void(int)> &prepare, const std::function<void(int)> &timed)
{
    std::vector<double> samples;
    int i = 0;
    for (auto _ : state) {
        prepare(i);
        settle();
        const auto start = Clock::now();
        timed(i++);
        settle();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        samples.push_back(elapsed.count() * 1e6);
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0 : samples[samples.size() / 2];
    state.counters["median_us"] = median;
    medians[name] = median;
}

benchmark::internal::Benchmark *
registerCalls(const std::string &name, std::function<void(benchmark::State &)> body, int calls)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::move(body))
        ->UseManualTime()
        ->Iterations(std::max(calls, 1))
        ->Unit(benchmark::kMicrosecond);
}

const char *wayName(Way way)
{
    return way == Way::AppendPlainText ? "appendPlainText" : "insertText";
}

void registerHandlers()
{
    for (const Case &c : cases()) {
        registerCalls(
            "handler/" + c.name,
            [c](benchmark::State &state) {
                const int boxes = recordedBoxes;
                runCalls(state, c.name, c.prepare, [&c](int i) { press(c, i); });
                boxesOf[c.name] = recordedBoxes - boxes;
            },
            callsPerBenchmark);
        if (!c.actions)
            continue;
        // The same pane actions on the bare panes, each way.
        for (const Way way : {Way::AppendPlainText, Way::InsertText}) {
            const std::string name = c.name + "/" + wayName(way);
            registerCalls(
                "bare lines/" + name,
                [c, way, name](benchmark::State &state) {
                    WindowActions actions;
                    runCalls(
                        state, name,
                        [&](int i) {
                            c.prepare(i);
                            actions = filtered(c.actions(i), true);
                            linesOf[c.name] = appendedLines(actions);
                            bare->mirror();
                        },
                        [&](int) { playPaneActions(actions, way); });
                },
                callsPerBenchmark);
        }
        // The rest of what the press asks (the radio item it selects checked, controls enabled,
        // selections cleared, texts set, boxes), played with plain calls on the window's own
        // controls: what Qt spends repainting the controls that change.
        registerCalls(
            "controls only/" + c.name,
            [c](benchmark::State &state) {
                QRadioButton *answered = nullptr;
                PlacedActions actions;
                runCalls(
                    state, c.name + "/controls",
                    [&](int i) {
                        c.prepare(i);
                        answered = qobject_cast<QRadioButton *>(c.clicked(i));
                        actions = placed(filtered(c.actions(i), false));
                    },
                    [&](int) {
                        if (answered)
                            answered->setChecked(true);
                        playOnControls(actions);
                    });
            },
            callsPerBenchmark);
    }

    // The help's 36 lines as 36 separate appends to a bare pane: the way not to do it.
    registerCalls(
        "bare lines/Button2Click/36 separate appendPlainText",
        [](benchmark::State &state) {
            const QStringList lines = help::stepHelp(csSkills);
            runCalls(
                state, "separate",
                [](int i) {
                    if (i % 10 == 0)
                        bare->panes[1]->clear();
                },
                [&](int) {
                    for (const QString &line : lines)
                        bare->panes[1]->appendPlainText(line);
                });
        },
        callsPerBenchmark / 3);
}

// The paint events that one help press causes in the help pane: paint is part of the figures.
int paintsPerHelpPress()
{
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    reach(csSkills);
    ui().Memo2->viewport()->installEventFilter(&counter);
    ui().Button2->click();
    settle();
    ui().Memo2->viewport()->removeEventFilter(&counter);
    return counter.paints;
}

std::string figure(std::optional<double> value, const char *format = "%.0f")
{
    if (!value)
        return "—";
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

void printSummary()
{
    std::printf("\nHandler cost per press in µs: median of %d presses on the window's controls, "
                "offscreen, window shown, events processed after each press.\n"
                "  bare lines: the same lines on bare panes of the same size and font, the "
                "faster of appendPlainText and insertText (the reference of the 1.2× target)\n"
                "  controls:   the rule's other actions (enable, disable, selections, texts, "
                "boxes) played with plain calls on the window's controls: Qt repainting what "
                "changes\n"
                "  b+c:        bare lines + controls, what Qt itself spends on the press\n"
                "  window made: the window made and shown, its opening state and first paint "
                "included; no reference and no target\n",
                callsPerBenchmark);
    std::printf("%-21s %-58s %5s %8s %8s %6s %8s %8s %6s  %s\n", "handler", "typical path", "lines",
                "ours", "bare", "ratio", "controls", "b+c", "ratio",
                "targets: ≤ 0.5 ms (help ≤ 2.5 ms), ≤ 1.2× bare");
    for (const Case &c : cases()) {
        const double ours = medians[c.name];
        std::optional<double> lines, controls, ratio, total, totalRatio;
        if (c.actions) {
            if (linesOf[c.name] > 0)
                lines =
                    std::min(medians[c.name + "/appendPlainText"], medians[c.name + "/insertText"]);
            controls = medians[c.name + "/controls"];
            total = lines.value_or(0) + *controls;
            totalRatio = ours / *total;
        }
        if (lines)
            ratio = ours / *lines;
        std::string verdict = !c.targetUs           ? "— (no target)"
                              : ours <= *c.targetUs ? "met"
                                                    : "NOT met";
        if (c.targetUs)
            verdict += ratio ? (*ratio <= 1.2 ? ", met" : ", NOT met") : ", — (no lines)";
        if (boxesOf[c.name] > 0)
            verdict += " [" + std::to_string(boxesOf[c.name]) + " boxes recorded]";
        // The typical path is padded by hand: printf pads bytes, not characters.
        std::string path = c.path;
        const qsizetype width = QString::fromStdString(path).size();
        path.append(std::size_t(std::max<qsizetype>(0, 58 - width)), ' ');
        std::printf("%-21s %s %5lld %8.0f %8s %6s %8s %8s %6s  %s\n", c.name.c_str(), path.c_str(),
                    static_cast<long long>(linesOf[c.name]), ours, figure(lines).c_str(),
                    figure(ratio, "%.2f").c_str(), figure(controls).c_str(), figure(total).c_str(),
                    figure(totalRatio, "%.2f").c_str(), verdict.c_str());
    }
    std::printf("bare pane, the help's 36 lines as 36 separate appendPlainText calls: %.0f µs "
                "(%.0f µs per call)\n",
                medians["separate"], medians["separate"] / 36);
}

} // namespace

int main(int argc, char *argv[])
{
    useBenchmarkScreen();
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--calls=", 8) == 0)
            callsPerBenchmark = std::max(1, std::atoi(argv[i] + 8));
        else
            args.push_back(argv[i]);
    }
    int benchArgc = int(args.size());
    QApplication app(benchArgc, args.data());
    setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    setBoxRecorder([](const ShownBox &) { ++recordedBoxes; });

    makeWindow();
    BarePanes panes;
    bare = &panes;
    settle();

    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 2;
    std::printf("paint events in the help pane per help press: %d\n", paintsPerHelpPress());
    // One untimed press of each first, so that the first benchmark finds the caches as warm as
    // the others do.
    for (const Case &c : cases()) {
        c.prepare(0);
        settle();
        press(c, 0);
        settle();
    }
    reach(csScore);
    registerHandlers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    bare = nullptr;
    endWindow();
    return 0;
}
