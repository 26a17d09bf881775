// The window on a real X server with a window manager (openbox unless ctest says another, or none):
// sized for the frame the window manager draws, it shows its whole layout where the free area holds
// it, fills the free area and scrolls only in the direction that needs it where not, at any scale;
// a focused control shows from its start, an answer reached upward with its question. ctest runs
// it once per desktop of its list, on an X server made for it. What the window must be is worked
// out in device pixels from the frame and the free area the X server holds, whose sizes depend on
// the window manager, its theme and the font of its title bar; at a fractional scale Qt's logical
// figures for them are each rounded on their own, and would let a frame cross the edge unseen.
#include "ui/application.h"
#include "windowtest.h"

#include <QGroupBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The desktop the entry made (tests/support/onxserver.sh says it): its screen in device pixels, its
// scale and a name that tells it, with its panel and window manager; nothing when the test runs
// elsewhere, on a desktop of the user's.
struct Desktop
{
    QString name;
    QSize screen;
    double scale;
};

std::optional<Desktop> entryDesktop()
{
    const QStringList screen = qEnvironmentVariable("ONXSERVER_SCREEN").split(u'x');
    if (screen.size() != 2)
        return std::nullopt;
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s);
    const QString panel = qEnvironmentVariable("ONXSERVER_PANEL", u"0"_s);
    QString name = screen.join(u'x') + u'@' + scale;
    if (panel != u"0"_s)
        name += u"+panel"_s + panel;
    name += u' ' + qEnvironmentVariable("ONXSERVER_WM");
    return Desktop{name, {screen[0].toInt(), screen[1].toInt()}, scale.toDouble()};
}

// The window as the X server holds it, in device pixels: its client area, the frame around it (the
// outermost window that holds it, borders included; the window itself where nothing frames it), and
// the screen's free area (the window manager's work area, or the whole screen where none is named).
struct OnScreen
{
    QRect client;
    QRect frame;
    QRect available;
    qreal scale;
    QMargins margins() const
    {
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
};

template <typename T> struct Freed
{
    void operator()(T *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, Freed<T>>;

std::optional<OnScreen> onScreen(const QWidget &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.windowHandle())
        return std::nullopt;
    xcb_connection_t *x = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const auto outer = [x](xcb_window_t w) -> std::optional<QRect> {
        const Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr));
        if (!g)
            return std::nullopt;
        return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    };
    xcb_window_t top = id;
    xcb_window_t root = 0;
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x, xcb_query_tree(x, top), nullptr));
        if (!tree)
            return std::nullopt;
        root = tree->root;
        if (tree->parent == root)
            break;
        top = tree->parent;
    }
    const Reply<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, root, 0, 0), nullptr));
    const Reply<xcb_get_geometry_reply_t> own(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr));
    const std::optional<QRect> frame = outer(top);
    std::optional<QRect> available = outer(root);
    if (!corner || !own || !frame || !available)
        return std::nullopt;
    const Reply<xcb_intern_atom_reply_t> workArea(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, true, 13, "_NET_WORKAREA"), nullptr));
    if (workArea && workArea->atom) {
        const Reply<xcb_get_property_reply_t> area(xcb_get_property_reply(
            x, xcb_get_property(x, false, root, workArea->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
        if (area && area->format == 32 && xcb_get_property_value_length(area.get()) == 16) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(area.get()));
            available = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        }
    }
    return OnScreen{QRect(corner->dst_x, corner->dst_y, own->width, own->height), *frame,
                    *available, window.devicePixelRatio()};
}

// Whether the free area, less the frame, holds `logical` with a logical pixel to spare: Qt places
// a window at whole logical pixels, and at a fractional scale not every device pixel is one's
// corner.
bool holds(const OnScreen &at, QSize logical)
{
    const QSize room = at.available.size().shrunkBy(at.margins());
    const int spare = int(std::ceil(at.scale));
    return room.width() >= qRound(logical.width() * at.scale) + spare &&
           room.height() >= qRound(logical.height() * at.scale) + spare;
}

QString describe(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUpApplication(); }
    void init();
    void cleanup() { m_open.reset(); }

    void windowFitsTheFreeArea_data();
    void windowFitsTheFreeArea();
    void focusedControlShowsFromItsStart_data() { windowFitsTheFreeArea_data(); }
    void focusedControlShowsFromItsStart();
    void layoutShowsWholeWhereTheFreeAreaHoldsIt();
    void answerReachedUpwardShowsItsQuestion_data() { windowFitsTheFreeArea_data(); }
    void answerReachedUpwardShowsItsQuestion();
    void fitsAgainWhenTheFreeAreaChanges();
    void fitsAgainUnderAnotherWindowManager();

private:
    // Waits until the window is placed for the frame the window manager draws, inside the free
    // area.
    void waitUntilPlaced(OpenWindow &open);
    void verifyFit(TForm1 &window);
    QRect visibleArea(const TForm1 &window) const;

    std::unique_ptr<OpenWindow> m_open;
    const std::optional<Desktop> m_desktop = entryDesktop();
};

// The window opens on the desktop of the entry, which its one row names; the rows' functions wait
// until it is placed for the real frame.
void TestWindowFit::init()
{
    failOnUnplayableActions();
    m_open = std::make_unique<OpenWindow>();
    if (!QTest::currentDataTag())
        return; // a function that waits for itself
    if (m_desktop) {
        const QScreen *screen = m_open->window.screen();
        QVERIFY2(qFuzzyCompare(screen->devicePixelRatio(), m_desktop->scale) &&
                     screen->geometry().size() == m_desktop->screen / m_desktop->scale,
                 qPrintable(u"the screen is %1 × %2 at %3"_s.arg(screen->geometry().width())
                                .arg(screen->geometry().height())
                                .arg(screen->devicePixelRatio())));
    }
    waitUntilPlaced(*m_open);
}

void TestWindowFit::windowFitsTheFreeArea_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::newRow(m_desktop ? qPrintable(m_desktop->name) : "this desktop") << true;
}

void TestWindowFit::waitUntilPlaced(OpenWindow &open)
{
    // With no window manager nothing makes the window active.
    QVERIFY(QTest::qWaitForWindowExposed(&open.window));
    std::optional<OnScreen> at;
    // The frame is drawn after the window maps; the window is placed again for it.
    const auto placed = [&] {
        at = onScreen(open.window);
        if (!at)
            return false;
        const QSize told = open.window.size() * at->scale;
        return at->available.contains(at->frame) &&
               std::abs(at->client.width() - told.width()) <= 1 &&
               std::abs(at->client.height() - told.height()) <= 1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        placed(),
        qPrintable(at ? u"frame %1 in %2, client %3"_s.arg(
                            describe(at->frame), describe(at->available), describe(at->client))
                      : u"not on the X server"_s),
        10'000);
    QTest::qWait(600); // its own moves played back
    at = onScreen(open.window);
    QVERIFY2(at, "not on the X server");
    QVERIFY2(at->available.contains(at->frame),
             qPrintable(u"frame %1 in %2"_s.arg(describe(at->frame), describe(at->available))));
}

// Where the free area, less the frame, holds the layout, the window is the layout with no bar.
// Otherwise a direction that scrolls fills the free area as far as whole logical pixels allow, and
// one that does not is the layout and the other direction's bar. The frame stays inside the area.
void TestWindowFit::verifyFit(TForm1 &window)
{
    const std::optional<OnScreen> at = onScreen(window);
    QVERIFY(at);
    QVERIFY2(at->available.contains(at->frame),
             qPrintable(u"frame %1 in %2"_s.arg(describe(at->frame), describe(at->available))));
    const auto *area = window.findChild<QScrollArea *>();
    const QScrollBar *across = area->horizontalScrollBar();
    const QScrollBar *down = area->verticalScrollBar();
    const QSize layout = expected::windowSize;
    if (holds(*at, layout)) {
        QTRY_COMPARE(window.size(), layout);
        // In device pixels too: Qt reads a client a device pixel short at 1.5 as the layout.
        const auto client = [&window] {
            const std::optional<OnScreen> now = onScreen(window);
            return now ? now->client.size() : QSize();
        };
        QTRY_COMPARE(client(), layout * at->scale);
        QTRY_VERIFY(!across->isVisible());
        QTRY_VERIFY(!down->isVisible());
        return;
    }
    const int slack = 2 * int(std::ceil(at->scale)) + 1;
    if (across->isVisible())
        QVERIFY2(at->available.width() - at->frame.width() < slack,
                 qPrintable(describe(at->frame)));
    else
        QCOMPARE(window.width(),
                 layout.width() + (down->isVisible() ? down->sizeHint().width() : 0));
    if (down->isVisible())
        QVERIFY2(at->available.height() - at->frame.height() < slack,
                 qPrintable(describe(at->frame)));
    else
        QCOMPARE(window.height(),
                 layout.height() + (across->isVisible() ? across->sizeHint().height() : 0));
}

QRect TestWindowFit::visibleArea(const TForm1 &window) const
{
    const QWidget *viewport = window.findChild<QScrollArea *>()->viewport();
    return {viewport->mapTo(&window, QPoint(0, 0)), viewport->size()};
}

void TestWindowFit::windowFitsTheFreeArea()
{
    TForm1 &window = m_open->window;
    const auto *area = window.findChild<QScrollArea *>();
    const std::optional<OnScreen> at = onScreen(window);
    QVERIFY(at);
    const QMargins frame = at->margins();
    qInfo("frame %d, %d, %d, %d: %s in %s (device pixels), client %dx%d, bars: across %d, down %d",
          frame.left(), frame.right(), frame.top(), frame.bottom(), qPrintable(describe(at->frame)),
          qPrintable(describe(at->available)), window.width(), window.height(),
          area->horizontalScrollBar()->isVisible(), area->verticalScrollBar()->isVisible());
    verifyFit(window);
    // The page opens unscrolled: the first answer shows there.
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    // The frame opens at the layout's own height where the free area has room for it there.
    const int top = qRound(expected::windowPosition.y() * at->scale);
    if (at->available.top() + top + at->frame.height() <= at->available.bottom() + 1)
        QVERIFY2(std::abs(at->frame.top() - at->available.top() - top) <= int(std::ceil(at->scale)),
                 qPrintable(describe(at->frame)));
    // Where nothing scrolls, every answer takes its clicks inside the view (the sixth skills
    // answer once lay under a bar).
    if (!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible()) {
        for (QRadioButton *item : window.findChildren<QRadioButton *>()) {
            const QRect row(item->mapTo(&window, QPoint(0, 0)), item->size());
            QVERIFY2(visibleArea(window).contains(row), qPrintable(item->objectName()));
        }
    }
    if (frame.isNull())
        return; // no window manager to maximise it

    // Maximised, it stays inside the free area (some window managers put a maximised frame's
    // borders outside, and fluxbox lets it grow past its largest size).
    window.showMaximized();
    QTRY_VERIFY(window.windowState() & Qt::WindowMaximized);
    QTest::qWait(300);
    const std::optional<OnScreen> maximised = onScreen(window);
    QVERIFY(maximised);
    QVERIFY2(maximised->available.contains(maximised->client),
             qPrintable(describe(maximised->client)));
}

// The first answer shows when the window opens, and whatever Tab or Shift+Tab reaches shows from
// its start: a radio item its circle and caption, which take its clicks, not the empty end of its
// row; any other control its top-left part, as much of it as the view holds.
void TestWindowFit::focusedControlShowsFromItsStart()
{
    OpenWindow &window = *m_open;
    const auto startOf = [&](QWidget *control) {
        const QPoint corner = control->mapTo(&window.window, QPoint(0, 0));
        if (auto *item = qobject_cast<QRadioButton *>(control)) {
            const QPoint caption = clickPoint(item);
            return QRect(corner, QSize(2 * caption.x() + 1, item->height()));
        }
        return QRect(corner, control->size().boundedTo(visibleArea(window.window).size()));
    };
    QWidget *first = QApplication::focusWidget();
    QCOMPARE(first, window.ui.RadioGroup1Yes);
    for (const auto key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QWidget *control = first;
        int steps = 0;
        do {
            QVERIFY2(visibleArea(window.window).contains(startOf(control)),
                     qPrintable(u"%1 (%2) outside %3"_s.arg(control->objectName(),
                                                            describe(startOf(control)),
                                                            describe(visibleArea(window.window)))));
            QTest::keyClick(control, key);
            control = QApplication::focusWidget();
        } while (control != first && ++steps < 40);
        QCOMPARE(control, first);
    }
}

// On any desktop, at any scale: where the free area, less the frame the window manager draws, holds
// the layout, the window shows it whole with no scroll bar. ctest runs it at scales from 1 to 3 in
// steps of 0.05 on a 3840 × 2160 screen.
void TestWindowFit::layoutShowsWholeWhereTheFreeAreaHoldsIt()
{
    waitUntilPlaced(*m_open);
    if (QTest::currentTestFailed())
        return;
    if (!holds(*onScreen(m_open->window), expected::windowSize))
        QSKIP("the free area does not hold the layout");
    verifyFit(m_open->window);
}

// Going up, an answer out of view shows with its group's caption above it, where the view holds
// both; going down, it lands at the view's foot. Only where the view is shorter than the page.
void TestWindowFit::answerReachedUpwardShowsItsQuestion()
{
    TForm1 &window = m_open->window;
    const auto *area = window.findChild<QScrollArea *>();
    if (!area->verticalScrollBar()->isVisible())
        QSKIP("nothing scrolls up and down here");
    const auto shown = [&](const QWidget *widget, const QRect &part) {
        return visibleArea(window).contains(part.translated(widget->mapTo(&window, QPoint(0, 0))));
    };
    QWidget *first = QApplication::focusWidget();
    QCOMPARE(first, window.findChild<QWidget *>(u"RadioGroup1Yes"_s));
    // Shift+Tab round from the first answer, up through the whole window and back to it.
    QWidget *control = first;
    int steps = 0;
    do {
        QTest::keyClick(control, Qt::Key_Backtab);
        control = QApplication::focusWidget();
        auto *item = qobject_cast<QRadioButton *>(control);
        auto *group = item ? qobject_cast<QGroupBox *>(item->parentWidget()) : nullptr;
        if (!group)
            continue;
        const QRect caption(0, 0, 2 * clickPoint(item).x() + 1,
                            item->mapTo(group, QPoint(0, 0)).y());
        const QRect answer(0, 0, 2 * clickPoint(item).x() + 1, item->height());
        QVERIFY2(shown(item, answer), qPrintable(item->objectName()));
        if (item->mapTo(group, QPoint(0, 0)).y() + item->height() <= visibleArea(window).height())
            QVERIFY2(shown(group, caption), qPrintable(group->objectName()));
    } while (control != first && ++steps < 40);
    QCOMPARE(control, first);
}

namespace {

// Whether the test function that runs was named on the command line: one that changes the
// desktop runs only on a desktop made for it.
bool namedByItsEntry()
{
    return QCoreApplication::arguments().contains(QLatin1StringView(QTest::currentTestFunction()));
}

// What `program` prints, once it has ended; nothing where it fails.
QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The id of a window of `name`'s class, polled: a search that a vanishing window aborts is nothing
// found yet.
QString windowOfClass(const QString &name)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            found = output(u"xdotool"_s, {u"search"_s, u"--classname"_s, u'^' + name + u'$'});
            return !found.isEmpty();
        },
        10'000);
    return found.section(u'\n', -1);
}

} // namespace

// A panel that starts after the window takes its strip off the free area: the window is fitted
// again, inside the smaller area with the bars it now needs. Once the user has resized the window,
// a change of the free area leaves their size alone.
void TestWindowFit::fitsAgainWhenTheFreeAreaChanges()
{
    if (!namedByItsEntry())
        QSKIP("changes the desktop: run where its entry names it");
    TForm1 &window = m_open->window;
    waitUntilPlaced(*m_open);
    if (QTest::currentTestFailed())
        return;
    const OnScreen before = *onScreen(window);
    const int panel = 60;
    const QRect screen = before.available; // the whole screen: no panel yet
    QProcess bar;
    bar.start(u"xmessage"_s,
              {u"-name"_s, u"latepanel"_s, u"-geometry"_s,
               u"%1x%2+0+%3"_s.arg(screen.width()).arg(panel).arg(screen.height() - panel),
               u"panel"_s});
    const QString id = windowOfClass(u"latepanel"_s);
    QVERIFY2(!id.isEmpty(), "the panel did not show");
    QProcess::execute(u"xprop"_s,
                      {u"-id"_s, id, u"-f"_s, u"_NET_WM_STRUT_PARTIAL"_s, u"32c"_s, u"-set"_s,
                       u"_NET_WM_STRUT_PARTIAL"_s,
                       u"0,0,0,%1,0,0,0,0,0,0,0,%2"_s.arg(panel).arg(screen.width() - 1)});
    // The window is read off the X server, which may be moving it meanwhile: it is judged once it
    // has settled.
    const auto freeHeight = [&] {
        const std::optional<OnScreen> at = onScreen(window);
        return at ? at->available.height() : -1;
    };
    const auto frameInside = [&] {
        const std::optional<OnScreen> at = onScreen(window);
        return at && at->available.contains(at->frame);
    };
    QTRY_COMPARE_WITH_TIMEOUT(freeHeight(), screen.height() - panel, 10'000);
    (void)QTest::qWaitFor(frameInside, 5'000);
    QTest::qWait(600);
    QTRY_VERIFY(frameInside());
    verifyFit(window);
    QTRY_VERIFY(window.findChild<QScrollArea *>()->verticalScrollBar()->isVisible());

    // The user makes it smaller; the panel goes, and the window keeps the user's size.
    QProcess::execute(u"xdotool"_s,
                      {u"windowsize"_s, QString::number(window.winId()), u"900"_s, u"500"_s});
    QTRY_COMPARE(window.size(), QSize(900, 500)); // at scale 1
    const QSize chosen = window.size();
    QTest::qWait(300);
    bar.kill();
    bar.waitForFinished();
    QTRY_COMPARE_WITH_TIMEOUT(freeHeight(), screen.height(), 10'000);
    QTest::qWait(800);
    QCOMPARE(window.size(), chosen);
}

// Another window manager takes the window in place of the first, with a frame of its own: the
// window is fitted again for that frame, inside the free area.
void TestWindowFit::fitsAgainUnderAnotherWindowManager()
{
    if (!namedByItsEntry())
        QSKIP("changes the desktop: run where its entry names it");
    const QString home = qEnvironmentVariable("ONXSERVER_HOME");
    if (home.isEmpty() || QStandardPaths::findExecutable(u"icewm"_s).isEmpty())
        QSKIP("needs icewm, on tests/support/onxserver.sh");
    TForm1 &window = m_open->window;
    waitUntilPlaced(*m_open);
    if (QTest::currentTestFailed())
        return;
    const OnScreen before = *onScreen(window);
    QProcess icewm;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home);
    icewm.setProcessEnvironment(environment);
    icewm.start(u"icewm"_s, {u"--replace"_s});
    const auto refitted = [&] {
        const std::optional<OnScreen> at = onScreen(window);
        return at && at->margins() != before.margins() && at->available.contains(at->frame);
    };
    // While the new window manager takes the window over, the frame passes through states that
    // are no fit (reparented, then moved): the window is judged once it has settled.
    (void)QTest::qWaitFor(refitted, 15'000);
    QTest::qWait(600);
    QTRY_VERIFY_WITH_TIMEOUT(refitted(), 5'000);
    verifyFit(window);
    icewm.terminate();
    icewm.waitForFinished();
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
