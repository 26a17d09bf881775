// The window in a real Wayland compositor (tests/onwayland.sh starts it, with a panel): however the
// compositor frames it, the window lies wholly inside the free area, shows its whole layout where
// that area holds it, and scrolls only in a direction that does not fit. A Wayland client is told
// neither the panels nor a frame the compositor draws, so the figures are the compositor's own.
#include "ui/application.h"
#include "windowtest.h"

#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <optional>

namespace {

// The window's frame and the free area, as the compositor holds them.
struct Placed
{
    QRect frame;
    QRect available;
};

// KWin 6 tells a box's place in fractions of a pixel where it centres it.
QRect rectOf(const QString &figures)
{
    const QStringList n = figures.split(u',');
    if (n.size() != 4)
        return {};
    const auto at = [&n](int i) { return qRound(n[i].toDouble()); };
    return {at(0), at(1), at(2), at(3)};
}

// The window of `caption` as the compositor holds it; with no caption, the one window that is
// neither `other` nor the panel.
std::optional<Placed> placed(const QString &caption, const QString &other = {})
{
    QProcess ask;
    ask.startCommand(qEnvironmentVariable("ONWAYLAND_FRAMES"));
    if (!ask.waitForFinished(15'000))
        return std::nullopt;
    for (const QString &line : QString::fromUtf8(ask.readAllStandardOutput()).split(u'\n')) {
        const QStringList fields = line.split(u' ');
        if (fields.size() == 3 && (caption.isEmpty() ? fields[0] != other && fields[0] != u"panel"_s
                                                     : fields[0] == caption))
            return Placed{rectOf(fields[1]), rectOf(fields[2])};
    }
    return std::nullopt;
}

QString describe(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestWaylandFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowLiesInsideTheFreeArea();
    void boxLiesInsideTheFreeArea();
};

void TestWaylandFit::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("ONWAYLAND_FRAMES"))
        QSKIP("runs in a compositor that tests/onwayland.sh starts");
    QVERIFY2(QGuiApplication::platformName().startsWith(u"wayland"_s),
             qPrintable(QGuiApplication::platformName()));
    setUpApplication();
}

void TestWaylandFit::windowLiesInsideTheFreeArea()
{
    failOnUnplayableActions();
    OpenWindow open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.window));
    const QString caption = open.window.windowTitle();
    std::optional<Placed> at;
    const auto inside = [&] {
        at = placed(caption);
        return at && at->available.contains(at->frame);
    };
    const auto figures = [&] {
        return at ? u"frame %1 in %2, client %3x%4"_s
                        .arg(describe(at->frame), describe(at->available))
                        .arg(open.window.width())
                        .arg(open.window.height())
                  : u"not in the compositor's list"_s;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(inside(), qPrintable(figures()), 10'000);
    QTest::qWait(600); // the compositor's own moves and resizes played back
    QVERIFY2(inside(), qPrintable(figures()));

    const auto *page = open.window.findChild<QScrollArea *>();
    const QScrollBar *across = page->horizontalScrollBar();
    const QScrollBar *down = page->verticalScrollBar();
    qInfo("%s (%s), on %s: %s, bars across %d, down %d",
          qUtf8Printable(qEnvironmentVariable("ONWAYLAND_COMPOSITOR")),
          qUtf8Printable(QGuiApplication::platformName()),
          qUtf8Printable(qEnvironmentVariable("ONWAYLAND_SCREEN") + u"+panel"_s +
                         qEnvironmentVariable("ONWAYLAND_PANEL")),
          qUtf8Printable(figures()), across->isVisible(), down->isVisible());

    // The room the free area leaves inside the frame, whoever draws it.
    const QSize frame = at->frame.size() - open.window.size();
    const QSize room = at->available.size() - frame;
    const QSize layout = expected::windowSize;
    if (room.width() >= layout.width() && room.height() >= layout.height()) {
        QTRY_VERIFY(!across->isVisible() && !down->isVisible());
        QVERIFY(open.window.width() >= layout.width() && open.window.height() >= layout.height());
        return;
    }
    // A bar shows only where the layout does not fit that way, and then the window fills the free
    // area that way.
    const QSize view = page->viewport()->size();
    if (across->isVisible()) {
        QCOMPARE_LT(view.width(), layout.width());
        QCOMPARE(at->frame.width(), at->available.width());
    }
    if (down->isVisible()) {
        QCOMPARE_LT(view.height(), layout.height());
        QCOMPARE(at->frame.height(), at->available.height());
    }
    QVERIFY2(across->isVisible() || view.width() >= layout.width(), qPrintable(figures()));
    QVERIFY2(down->isVisible() || view.height() >= layout.height(), qPrintable(figures()));
}

// The compositor places a box, as any window there: wherever it puts it, the box lies inside the
// free area, with its own frame.
void TestWaylandFit::boxLiesInsideTheFreeArea()
{
    OpenWindow open;
    QVERIFY(QTest::qWaitForWindowExposed(&open.window));
    setBoxRecorder({}); // the real box
    std::optional<Placed> box;
    std::optional<Placed> window;
    bool shown = false;
    QTimer::singleShot(0, &open.window, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        const auto inside = [&] {
            box = placed({}, open.window.windowTitle());
            return box && box->frame.width() > dialog->width() / 2 &&
                   box->available.contains(box->frame);
        };
        shown = QTest::qWaitFor(inside, 10'000);
        QTest::qWait(300);
        shown = shown && inside();
        window = placed(open.window.windowTitle());
        dialog->close();
    });
    showMessageBox(&open.window, expected::budgetWarning);
    QVERIFY2(box && window, "the box or the window is not in the compositor's list");
    qInfo("%s: box \"%s\" frame %s in %s; the window's frame %s",
          qUtf8Printable(qEnvironmentVariable("ONWAYLAND_COMPOSITOR")),
          qUtf8Printable(applicationTitle()), qUtf8Printable(describe(box->frame)),
          qUtf8Printable(describe(box->available)), qUtf8Printable(describe(window->frame)));
    QVERIFY2(shown, "the box does not lie inside the free area");
}

QTEST_MAIN(TestWaylandFit)
#include "tst_waylandfit.moc"
