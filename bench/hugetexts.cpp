// Huge texts in the panes and the score fields: what each action costs, and what the idle window
// burns, with a pane or a field holding hundreds of thousands of characters. The window is the
// real one, shown (offscreen unless QT_QPA_PLATFORM says otherwise), driven through its controls
// found by name, the events processed after each action so that its layout and paint count.
//
//   bench_hugetexts [--chars=N] [--seconds=S] [--only=panes|fields|access|reference]
//
//   panes    one unbroken line of N characters (default 1,000,000) pasted at the end of each pane,
//            then a key typed there, and the line that the pane's next action appends: a help
//            press into the help pane, an answer's lines into the other two
//   fields   a score field holding 300,000 and N mixed-script characters, focused in the active
//            window: the process's CPU time over S seconds (default 5) of event loop with the
//            cursor blinking, a key typed, and the score entry reading it
//   access   the same fields read through their accessible interfaces with accessibility active:
//            the calls a screen reader makes, each timed, and a walk of the whole window's tree
//   reference  the same paste, keys and idle on a bare QPlainTextEdit (up to 300,000 characters)
//            and QLineEdit of the panes' and the field's size and font, in a window of their own:
//            Qt's own cost, which was the window's before its panes and fields learned to hold
//            huge texts
//
// Characters are counted as the program counts them, in UTF-16 units. Each figure is printed
// beside its target; none is asserted.
#include "arguments.h"
#include "texts.h"
#include "window.h"

#include "ui/application.h"
#include "widgets/boxes.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>

using namespace bench;
using namespace Qt::StringLiterals;

namespace {

constexpr double kActionTargetMs = 500;
constexpr double kIdleTargetPercent = 1;
constexpr double kWalkTargetMs = 1000;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Milliseconds that `action` takes, with the events it causes processed.
double timed(const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    settle();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char *what, double ms, double targetMs)
{
    std::printf("  %-58s %10.1f ms   target < %.0f ms: %s\n", what, ms, targetMs,
                ms < targetMs ? "met" : "NOT met");
}

void typeKey(QWidget *widget, Qt::Key key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// The window active and `widget` focused, as a user leaves it after clicking into it.
void focus(QWidget *widget)
{
    form().activateWindow();
    widget->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 100 && !widget->hasFocus(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    settle();
}

// ---- Panes
void panes(qsizetype chars)
{
    std::printf("\n=== A pane holding one unbroken line of %lld characters\n",
                static_cast<long long>(chars));
    makeWindow();
    reach(csSkills);
    const QString line = unbrokenLine(chars);
    struct PaneCase
    {
        QPlainTextEdit *pane;
        const char *name;
        std::function<void()> append;
        const char *appendName;
    };
    const PaneCase cases[] = {
        {ui().Memo1, "requests pane (Memo1)", [] { ui().skills[1]->click(); },
         "a skills answer: its question line appended"},
        {ui().Memo2, "help pane (Memo2)", [] { ui().Button2->click(); },
         "a help press: 36 lines appended"},
        {ui().Memo3, "conclusions pane (Memo3)", [] { ui().skills[2]->click(); },
         "a skills answer: its conclusion appended"},
    };
    for (const PaneCase &c : cases) {
        std::printf(" %s\n", c.name);
        focus(c.pane);
        c.pane->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(line);
        report("paste", timed([&] { c.pane->paste(); }), kActionTargetMs);
        report("a key typed after it", timed([&] { typeKey(c.pane, Qt::Key_A, u"a"_s); }),
               kActionTargetMs);
        report("a key typed inside it", timed([&] {
                   QTextCursor cursor = c.pane->textCursor();
                   cursor.setPosition(cursor.block().position() + int(chars / 2));
                   c.pane->setTextCursor(cursor);
                   typeKey(c.pane, Qt::Key_B, u"b"_s);
               }),
               kActionTargetMs);
        c.pane->moveCursor(QTextCursor::End);
        report(c.appendName, timed(c.append), kActionTargetMs);
        report("the pane scrolled to its top",
               timed([&] { c.pane->moveCursor(QTextCursor::Start); }), kActionTargetMs);
    }
    report("restart (every pane cleared)", timed([] { ui().Button1->click(); }), kActionTargetMs);
}

// ---- Fields
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The process's CPU time over `seconds` of event loop, in per cent of one core, and the paints
// of `field` meanwhile (printed).
double idlePercent(QWidget *field, double seconds)
{
    PaintCounter counter;
    field->installEventFilter(&counter);
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = processCpuSeconds();
    loop.exec();
    const double cpu = processCpuSeconds() - cpuBefore;
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    field->removeEventFilter(&counter);
    std::printf("  (%d paints of the field in %.1f s of idle)\n", counter.paints, elapsed);
    return 100 * cpu / elapsed;
}

void fields(qsizetype chars, double seconds)
{
    makeWindow();
    reach(csScore);
    yes(0)->click();
    settle();
    for (const qsizetype size : {std::min(qsizetype(300'000), chars), chars}) {
        std::printf("\n=== A score field holding %lld mixed-script characters, focused\n",
                    static_cast<long long>(size));
        const QString text = mixedScripts(size);
        QLineEdit *field = ui().Edit1;
        report("the text pasted into the field", timed([&] {
                   field->selectAll();
                   QApplication::clipboard()->setText(text);
                   focus(field);
                   field->paste();
               }),
               kActionTargetMs);
        focus(field);
        const double percent = idlePercent(field, seconds);
        std::printf("  %-58s %10.2f %%    target < %.0f %%: %s\n",
                    qPrintable(QStringLiteral("idle, CPU of a core over %1 s (focus %2)")
                                   .arg(seconds, 0, 'f', 1)
                                   .arg(field->hasFocus() ? "in" : "NOT in")),
                    percent, kIdleTargetPercent, percent < kIdleTargetPercent ? "met" : "NOT met");
        report("a key typed at its end", timed([&] {
                   field->end(false);
                   typeKey(field, Qt::Key_5, u"5"_s);
               }),
               kActionTargetMs);
        report("a repaint of the field", timed([&] { field->repaint(); }), kActionTargetMs);
        report("\"Ввести конкурсний бал\" pressed (the score entry)",
               timed([] { ui().Button4->click(); }), kActionTargetMs);
        if (field->text().size() != text.size() + 1)
            std::printf("  the field does not hold its whole text\n");
    }
}

// ---- Accessibility
void walk(QAccessibleInterface *iface, int &objects)
{
    ++objects;
    (void)iface->role();
    (void)iface->text(QAccessible::Name);
    (void)iface->text(QAccessible::Description);
    (void)iface->text(QAccessible::Value);
    (void)iface->state();
    (void)iface->rect();
    if (QAccessibleTextInterface *text = iface->textInterface()) {
        const int count = text->characterCount();
        (void)text->cursorPosition();
        int start = 0;
        int end = 0;
        (void)text->attributes(0, &start, &end);
        (void)text->text(0, count);
        if (count > 0) {
            (void)text->characterRect(0);
            (void)text->characterRect(count - 1);
        }
    }
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i))
            walk(child, objects);
}

void access(qsizetype chars)
{
    QAccessible::setActive(true);
    makeWindow();
    reach(csScore);
    yes(0)->click();
    for (const qsizetype size : {std::min(qsizetype(300'000), chars), chars}) {
        std::printf("\n=== Accessible calls on a score field holding %lld mixed-script characters "
                    "(QAccessible active, in process)\n",
                    static_cast<long long>(size));
        ui().Edit1->setText(mixedScripts(size));
        focus(ui().Edit1);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ui().Edit1);
        QAccessibleTextInterface *text = iface->textInterface();
        const int count = text->characterCount();
        report("characterCount, text, attributes", timed([&] {
                   int start = 0;
                   int end = 0;
                   (void)text->text(0, count);
                   (void)text->attributes(count / 2, &start, &end);
               }),
               kWalkTargetMs);
        report("characterRect of the first character (lays the text out)",
               timed([&] { (void)text->characterRect(0); }), kWalkTargetMs);
        report("characterRect of the last character, then",
               timed([&] { (void)text->characterRect(count - 1); }), kWalkTargetMs);
        report("offsetAtPoint at the field's centre", timed([&] {
                   (void)text->offsetAtPoint(ui().Edit1->mapToGlobal(ui().Edit1->rect().center()));
               }),
               kWalkTargetMs);
        int objects = 0;
        const double ms =
            timed([&] { walk(QAccessible::queryAccessibleInterface(&form()), objects); });
        report(qPrintable(QStringLiteral("a walk of the window's %1 objects").arg(objects)), ms,
               kWalkTargetMs);
    }
}

// ---- Qt's own controls
void reference(qsizetype chars, double seconds)
{
    makeWindow();
    QWidget frame;
    frame.setFont(form().font());
    frame.resize(600, 300);
    auto *pane = new QPlainTextEdit(&frame);
    pane->setGeometry(ui().Memo1->geometry().translated(-ui().Memo1->pos() + QPoint(8, 8)));
    pane->setVerticalScrollBarPolicy(ui().Memo1->verticalScrollBarPolicy());
    pane->setHorizontalScrollBarPolicy(ui().Memo1->horizontalScrollBarPolicy());
    auto *field = new QLineEdit(&frame);
    field->setMaxLength(ui().Edit1->maxLength()); // Qt's own limit would cut the text to 32,767
    field->setGeometry(QRect(QPoint(8, 200), ui().Edit1->size()));
    frame.show();
    frame.activateWindow();
    settle();

    // Qt's own wrapping costs the square of the line's length: 300,000 characters take seconds, a
    // million minutes.
    const qsizetype paneChars = std::min(chars, qsizetype(300'000));
    std::printf(
        "\n=== Qt's own: a bare QPlainTextEdit holding one unbroken line of %lld characters\n",
        static_cast<long long>(paneChars));
    pane->setFocus();
    QApplication::clipboard()->setText(unbrokenLine(paneChars));
    report("paste", timed([&] { pane->paste(); }), kActionTargetMs);
    report("a key typed after it", timed([&] { typeKey(pane, Qt::Key_A, u"a"_s); }),
           kActionTargetMs);

    std::printf("\n=== Qt's own: a bare QLineEdit holding %lld mixed-script characters, focused\n",
                static_cast<long long>(chars));
    field->setText(mixedScripts(chars));
    field->setFocus();
    settle();
    const double percent = idlePercent(field, seconds);
    std::printf("  %-58s %10.2f %%    target < %.0f %%: %s\n", "idle, CPU of a core", percent,
                kIdleTargetPercent, percent < kIdleTargetPercent ? "met" : "NOT met");
    report("a key typed at its end", timed([&] {
               field->end(false);
               typeKey(field, Qt::Key_5, u"5"_s);
           }),
           kActionTargetMs);
    report("a repaint of the field", timed([&] { field->repaint(); }), kActionTargetMs);
}

} // namespace

int main(int argc, char *argv[])
{
    useBenchmarkScreen();
    const qsizetype chars = std::max(1000L, std::atol(argument(argc, argv, "--chars", "1000000")));
    const double seconds = std::max(0.5, std::atof(argument(argc, argv, "--seconds", "5")));
    const std::string only = argument(argc, argv, "--only", "");

    QApplication app(argc, argv);
    setUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
    setBoxRecorder([](const ShownBox &) {});

    if (only.empty() || only == "panes")
        panes(chars);
    if (only.empty() || only == "fields")
        fields(chars, seconds);
    if (only.empty() || only == "access")
        access(chars);
    if (only.empty() || only == "reference")
        reference(chars, seconds);
    endWindow();
    return 0;
}
