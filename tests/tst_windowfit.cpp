// The window on a real X server with a window manager (openbox): sized for the frame the window
// manager tells, it shows its whole layout where the free area holds it, fills the free area and
// scrolls only in the direction that needs it where not, at any scale; a focused control shows from
// its start. ctest runs it once per desktop below; the rows of other desktops skip. What the window
// must be is worked out from the frame the window manager reports, whose size depends on its theme
// and the font of its title bar.
#include "ui/application.h"
#include "windowtest.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <memory>

namespace {

struct Desktop
{
    const char *name;
    QSize screen; // device pixels
    double scale;
    int panel; // the height of a panel along the bottom
};

// What each shows with openbox's own frame (1, 1, 20 and 5 device pixels around the window, its
// title in DejaVu Sans) is noted beside it; the layout is 1346 × 699, a scroll bar 16 pixels thick.
const Desktop desktops[] = {
    {"1920x1080", {1920, 1080}, 1, 0},
    {"1366x768+panel40", {1366, 768}, 1, 40}, // the layout exactly, above the panel
    {"1280x800", {1280, 800}, 1, 0},          // a bar across only
    {"1280x720", {1280, 720}, 1, 0},          // both bars
    // The layout's height fits, but not with the bar across; its width, but not with the bar down.
    {"1280x732", {1280, 732}, 1, 0},
    {"1350x600", {1350, 600}, 1, 0},
    {"1024x768", {1024, 768}, 1, 0},
    {"800x600", {800, 600}, 1, 0},
    {"1024x768@2", {1024, 768}, 2, 0},
    {"2560x1440@1.5", {2560, 1440}, 1.5, 0},
    {"2560x1440@1.75", {2560, 1440}, 1.75, 0},
    {"3840x2160@1.25", {3840, 2160}, 1.25, 0},
    {"3840x2160@1.5", {3840, 2160}, 1.5, 0},
    {"3840x2160@1.75", {3840, 2160}, 1.75, 0},
    {"3840x2160@1.9", {3840, 2160}, 1.9, 0},
    {"3840x2160@2.25", {3840, 2160}, 2.25, 0},
    {"3840x2160@2.5", {3840, 2160}, 2.5, 0},
    {"3840x2160@2.75", {3840, 2160}, 2.75, 0},
};

// What the window must show, for the frame the window manager reports: the room is the free area
// less that frame. Where the layout fits the room, the window is the layout with no bar. Otherwise
// each direction that does not fit fills the room and scrolls, and a bar takes its thickness from
// the other direction, which then scrolls too where the rest no longer holds the layout.
struct Fit
{
    QSize client;
    bool across;
    bool down;
};

Fit expectedFit(const QWidget &window)
{
    const QSize room =
        window.screen()->availableGeometry().size().shrunkBy(window.windowHandle()->frameMargins());
    const auto *area = window.findChild<QScrollArea *>();
    const int acrossBar = area->horizontalScrollBar()->sizeHint().height();
    const int downBar = area->verticalScrollBar()->sizeHint().width();
    const QSize layout = expected::windowSize;
    bool across = layout.width() > room.width();
    bool down = layout.height() + (across ? acrossBar : 0) > room.height();
    across = across || (down && layout.width() + downBar > room.width());
    return {{across ? room.width() : layout.width() + (down ? downBar : 0),
             down ? room.height() : layout.height() + (across ? acrossBar : 0)},
            across,
            down};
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
    void cleanupTestCase()
    {
        QVERIFY2(m_rowsSeen == 0 || m_rowsRun > 0, "no row is for this desktop");
    }

    void windowFitsTheFreeArea_data();
    void windowFitsTheFreeArea();
    void focusedControlShowsFromItsStart_data() { windowFitsTheFreeArea_data(); }
    void focusedControlShowsFromItsStart();
    void layoutShowsWholeWhereTheFreeAreaHoldsIt();

private:
    // Whether this row is for the desktop the test runs on.
    bool forThisDesktop(const TForm1 &window);
    // Waits until the window is placed for the frame the window manager tells, at this row's size
    // and with its scroll bars.
    void waitUntilPlaced(OpenWindow &open);
    QRect visibleArea(const TForm1 &window) const;

    std::unique_ptr<OpenWindow> m_open;
    int m_rowsSeen = 0;
    int m_rowsRun = 0;
};

// Each row opens the window on its desktop, placed for the real frame; the rows of other desktops
// skip.
void TestWindowFit::init()
{
    failOnUnplayableActions();
    m_open = std::make_unique<OpenWindow>();
    if (!QTest::currentDataTag())
        return; // a test of any desktop
    ++m_rowsSeen;
    if (!forThisDesktop(m_open->window))
        QSKIP("another desktop");
    waitUntilPlaced(*m_open);
}

void TestWindowFit::windowFitsTheFreeArea_data()
{
    QTest::addColumn<int>("row");
    for (const Desktop &desktop : desktops)
        QTest::newRow(desktop.name) << int(&desktop - desktops);
}

bool TestWindowFit::forThisDesktop(const TForm1 &window)
{
    QFETCH(int, row);
    const Desktop &desktop = desktops[row];
    const QScreen *screen = window.screen();
    if (!qFuzzyCompare(screen->devicePixelRatio(), desktop.scale) ||
        screen->geometry().size() != desktop.screen / desktop.scale)
        return false;
    ++m_rowsRun;
    return true;
}

void TestWindowFit::waitUntilPlaced(OpenWindow &open)
{
    const QScreen *screen = open.window.screen();
    QVERIFY(open.ready());
    // The frame is told after the window maps; the window is placed again for it.
    QTRY_VERIFY(!open.window.windowHandle()->frameMargins().isNull());
    QTRY_VERIFY2(screen->availableGeometry().contains(open.window.frameGeometry()),
                 qPrintable(describe(open.window.frameGeometry())));
    const Fit fit = expectedFit(open.window);
    QTRY_COMPARE(open.window.size(), fit.client);
    const auto *area = open.window.findChild<QScrollArea *>();
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), fit.across);
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), fit.down);
}

QRect TestWindowFit::visibleArea(const TForm1 &window) const
{
    const QWidget *viewport = window.findChild<QScrollArea *>()->viewport();
    return {viewport->mapTo(&window, QPoint(0, 0)), viewport->size()};
}

void TestWindowFit::windowFitsTheFreeArea()
{
    OpenWindow &window = *m_open;
    const Fit fit = expectedFit(window.window);
    const auto *area = window.window.findChild<QScrollArea *>();
    const QRect available = window.window.screen()->availableGeometry();
    const QMargins frame = window.window.windowHandle()->frameMargins();
    qInfo("frame %d, %d, %d, %d: %s in %s, client %dx%d, bars: across %d, down %d", frame.left(),
          frame.right(), frame.top(), frame.bottom(),
          qPrintable(describe(window.window.frameGeometry())), qPrintable(describe(available)),
          window.window.width(), window.window.height(), area->horizontalScrollBar()->isVisible(),
          area->verticalScrollBar()->isVisible());
    // Where a direction scrolls, the frame fills the free area in it.
    if (fit.across)
        QCOMPARE(window.window.frameGeometry().width(), available.width());
    if (fit.down)
        QCOMPARE(window.window.frameGeometry().height(), available.height());
    // Where nothing scrolls, every answer takes its clicks inside the view (the sixth skills
    // answer once lay under a bar).
    if (!fit.across && !fit.down) {
        for (QRadioButton *item : window.window.findChildren<QRadioButton *>()) {
            const QRect row(item->mapTo(&window.window, QPoint(0, 0)), item->size());
            QVERIFY2(visibleArea(window.window).contains(row), qPrintable(item->objectName()));
        }
    }

    // Maximised (a frame without borders), the window grows only as far as it has something to
    // show, bars included: in a direction that scrolls it fills the free area, in one that does
    // not it stays the size it opened at.
    window.window.showMaximized();
    QTRY_VERIFY(window.window.windowState() & Qt::WindowMaximized);
    if (fit.across)
        QTRY_COMPARE(window.window.frameGeometry().width(), available.width());
    else
        QTRY_COMPARE(window.window.width(), fit.client.width());
    if (fit.down)
        QTRY_COMPARE(window.window.frameGeometry().height(), available.height());
    else
        QTRY_COMPARE(window.window.height(), fit.client.height());
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible(), fit.across);
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), fit.down);
    QVERIFY2(available.contains(window.window.frameGeometry()),
             qPrintable(describe(window.window.frameGeometry())));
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
    TForm1 &window = m_open->window;
    QVERIFY(m_open->ready());
    QTRY_VERIFY(!window.windowHandle()->frameMargins().isNull());
    const QSize room =
        window.screen()->availableGeometry().size().shrunkBy(window.windowHandle()->frameMargins());
    if (room.width() < expected::windowSize.width() ||
        room.height() < expected::windowSize.height())
        QSKIP("the free area does not hold the layout");
    QTRY_COMPARE(window.size(), expected::windowSize);
    const auto *area = window.findChild<QScrollArea *>();
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
