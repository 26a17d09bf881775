// The window's fit to its screen, without a window: the place and size worked out for a desktop,
// and when the fit is made again as the window and its desktop change.
#include "expected.h"
#include "fit/placement.h"
#include "fit/refit.h"

#include <QTest>

#include <functional>

using Cue = RefitFacts::Cue;

namespace {

// A window fitted to the frame the window manager told, in device pixels, and placed as fitted,
// with that frame told again: then `change`d.
RefitFacts fitted(Cue cue, const std::function<void(RefitFacts &)> &change = {})
{
    // Facts not set here keep the defaults of RefitFacts, and several rows below rely on that.
    RefitFacts facts;
    facts.cue = cue;
    facts.fitted = {QMargins(1, 20, 1, 5), true};
    facts.fittedTold = true;
    facts.told = facts.fitted;
    // The window stands exactly on its fit, so a row that moves or resizes it states the whole
    // difference between the two.
    facts.fit = QRect(expected::windowPosition, expected::windowSize);
    facts.window = facts.fit;
    // The default change is an empty std::function, which would throw if called. It runs last so
    // that a row can override any of the facts above.
    if (change)
        change(facts);
    return facts;
}

// Differs from the frame in fitted() on all four sides but carries the same flag, so the margins
// alone make it another frame.
const FitFrame anotherFrame{QMargins(4, 30, 4, 4), true};

} // namespace

Q_DECLARE_METATYPE(RefitFacts)
Q_DECLARE_METATYPE(Refit)

class TestFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void fitPage_data();
    void fitPage();
    void opensMaximisedUntold_data();
    void opensMaximisedUntold();
    void boxPlace_data();
    void boxPlace();
    void refit_data();
    void refit();
};

void TestFit::placement_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("corner");

    // The rows below imply a frame of 1362 × 738: the window's 1346 × 699 with its borders and
    // title bar.
    const QSize frame = expected::windowFrame;
    const QRect layout(expected::windowPosition, frame);
    QTest::newRow("single screen: moved just inside")
        << layout << QRect(0, 0, 1920, 1040) << QPoint(0, 55);
    // The free area runs from -1920 to 1920, so a negative x is a valid place and must not be
    // pulled to zero.
    QTest::newRow("screen reaching left of zero: kept")
        << layout << QRect(-1920, 0, 3840, 1040) << expected::windowPosition;
    // The lowest y that keeps the frame inside is 1040 - 738 = 302; x already fits and stays 100.
    QTest::newRow("too low: moved up")
        << QRect(QPoint(100, 400), frame) << QRect(0, 0, 1920, 1040) << QPoint(100, 302);
    // The furthest x that keeps the frame inside is 1920 - 1362 = 558.
    QTest::newRow("too far right: moved left")
        << QRect(QPoint(800, 55), frame) << QRect(0, 0, 1920, 1040) << QPoint(558, 55);
    // Aligning the far edges would give 1280 - 1362 = -82 and 720 - 738 = -18. The top-left corner
    // wins instead, which keeps the title bar in reach.
    QTest::newRow("larger than the screen: top-left inside")
        << layout << QRect(0, 0, 1280, 720) << QPoint(0, 0);
    QTest::newRow("fits exactly") << QRect(QPoint(0, 0), frame) << QRect(QPoint(0, 0), frame)
                                  << QPoint(0, 0);
}

void TestFit::placement()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, corner);
    QCOMPARE(placeInside(frame, available), corner);
}

void TestFit::fitPage_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("largest");

    // A page of 400 × 300 with a bar down 10 pixels wide and one across 12 high. Each direction
    // scrolls from a pixel short of the page, and from a pixel short of the page and the other
    // direction's bar where that one scrolls: a row on each side of each edge.
    const QSize page(400, 300);
    // The page with both bars beside it: 400 + 10 by 300 + 12.
    const QSize both(410, 312);
    QTest::newRow("the page exactly") << QSize(400, 300) << QMargins() << page << page;
    // The frame takes 1 + 1 across and 20 + 5 down, which leaves exactly 400 × 300.
    QTest::newRow("the page within a frame")
        << QSize(402, 325) << QMargins(1, 20, 1, 5) << page << page;
    // The bar down then leaves the page's width no room: a bar across too.
    QTest::newRow("a pixel low within a frame")
        << QSize(402, 324) << QMargins(1, 20, 1, 5) << QSize(400, 299) << both;
    // Spare room is not used: the client area stops at the page's own size.
    QTest::newRow("the width exactly, room to spare down")
        << QSize(400, 500) << QMargins() << page << page;
    // The bar across takes 12 of the 312 pixels and leaves the page its full 300, so no bar down
    // is needed. The client size includes the bar, and the largest size grows by that bar alone.
    QTest::newRow("a pixel narrow, the bar across fits")
        << QSize(399, 312) << QMargins() << QSize(399, 312) << QSize(400, 312);
    // Now 311 - 12 = 299 is left for a page of 300, so the bar across brings the bar down with it.
    QTest::newRow("a pixel narrow, the bar across a pixel short")
        << QSize(399, 311) << QMargins() << QSize(399, 311) << both;
    QTest::newRow("the height exactly, room to spare across")
        << QSize(500, 300) << QMargins() << page << page;
    // The bar down takes 10 of the 410 pixels and leaves the page its full width of 400.
    QTest::newRow("a pixel low, the bar down fits")
        << QSize(410, 299) << QMargins() << QSize(410, 299) << QSize(410, 300);
    // Here 409 - 10 = 399 is left for a width of 400, so both directions scroll.
    QTest::newRow("a pixel low, the bar down a pixel short")
        << QSize(409, 299) << QMargins() << QSize(409, 299) << both;
    // The client area never comes out empty: it is held to at least one pixel each way.
    QTest::newRow("no room at all") << QSize(0, 0) << QMargins() << QSize(1, 1) << both;
}

void TestFit::fitPage()
{
    QFETCH(QSize, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, client);
    QFETCH(QSize, largest);
    // The :: is needed because the test method of the same name hides the free function. The last
    // argument is the width of the bar down and the height of the bar across.
    const PageFit fit = ::fitPage({400, 300}, frame, available, {10, 12});
    QCOMPARE(fit.client, client);
    QCOMPARE(fit.largest, largest);
}

void TestFit::opensMaximisedUntold_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("maximised");

    // Where neither the panels nor the frame are told, the window keeps 40 pixels for a title bar
    // and 48 for panels along any edge: the layout of 1346 × 699 takes 1394 × 787 to open as
    // itself.
    QTest::newRow("1920 × 1080") << QSize(1920, 1080) << false;
    // The limit itself still counts as room: 1346 + 48 = 1394 and 699 + 40 + 48 = 787.
    QTest::newRow("just room for both") << QSize(1394, 787) << false;
    // One direction short is enough to open maximised; the next row shows the same for the height.
    QTest::newRow("a pixel narrow") << QSize(1393, 787) << true;
    QTest::newRow("a pixel low") << QSize(1394, 786) << true;
    QTest::newRow("1366 × 768, which holds the layout alone") << QSize(1366, 768) << true;
}

void TestFit::opensMaximisedUntold()
{
    QFETCH(QSize, screen);
    QFETCH(bool, maximised);
    QCOMPARE(::opensMaximisedUntold(expected::windowSize, screen), maximised);
}

void TestFit::boxPlace_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("textRoom");
    QTest::addColumn<QPoint>("corner");

    // A box of 300 × 200 of which 60 pixels are the icon's row and OK, framed by 1, 20, 1 and 5.
    const QMargins frame(1, 20, 1, 5);
    // The text gets 1040 - 25 - 60 = 955. The framed box is 302 × 225, so its corner is at (1920 -
    // 302) / 2 = 809 and 40 + (1040 - 225) / 2 = 447, the half pixel dropped.
    QTest::newRow("centred on a free area below a panel")
        << QRect(0, 40, 1920, 1040) << frame << QSize(300, 200) << 955 << QPoint(809, 447);
    // The area's own origin counts: -1366 + (1366 - 302) / 2 = -834.
    QTest::newRow("centred on a screen left of the first")
        << QRect(-1366, 0, 1366, 768) << frame << QSize(300, 200) << 683 << QPoint(-834, 271);
    QTest::newRow("no frame told yet")
        << QRect(0, 0, 800, 600) << QMargins() << QSize(300, 200) << 540 << QPoint(250, 200);
    QTest::newRow("a box as high as the free area, frame and all")
        << QRect(0, 0, 800, 225) << frame << QSize(300, 200) << 140 << QPoint(249, 0);
    // The sum 70 - 25 - 60 = -15 is raised to 1, which makes the box 61 high and 86 with its
    // frame. Centring does not clamp as placeInside() does, so y is (70 - 86) / 2 = -8.
    QTest::newRow("no room for the text: a pixel still")
        << QRect(0, 0, 800, 70) << frame << QSize(300, 61) << 1 << QPoint(249, -8);
}

// The room a box leaves its text, and the box centred with its frame.
void TestFit::boxPlace()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, box);
    QFETCH(int, textRoom);
    QFETCH(QPoint, corner);
    QCOMPARE(roomForBoxText(available.height(), frame, 60), textRoom);
    // The corner is that of the frame, not of the box inside it, so the margins are added before
    // centring.
    QCOMPARE(centredOn(box.grownBy(frame), available), corner);
}

void TestFit::refit_data()
{
    QTest::addColumn<RefitFacts>("facts");
    QTest::addColumn<Refit>("refit");

    // The offset is captured by value because the returned lambda outlives this call.
    const auto movedBy = [](QPoint offset) {
        return [offset](RefitFacts &facts) { facts.window.translate(offset); };
    };
    QTest::newRow("shown as fitted") << fitted(Cue::Shown) << Refit::Nothing;
    QTest::newRow("shown, no frame told yet")
        << fitted(Cue::Shown, [](RefitFacts &f) { f.told.reset(); }) << Refit::Nothing;
    // The window was fitted to a guessed frame. The guess proved right, so there is nothing to
    // correct.
    QTest::newRow("the first frame told is the one assumed")
        << fitted(Cue::Shown, [](RefitFacts &f) { f.fittedTold = false; }) << Refit::Nothing;
    QTest::newRow("the first frame told is another") << fitted(Cue::Shown, [](RefitFacts &f) {
        f.fittedTold = false;
        f.told = anotherFrame;
    }) << Refit::Fit;
    // The first frame told corrects the fit even after the user has placed the window. Once a told
    // frame has been used, the user's placement wins, as in the row for that case below.
    QTest::newRow("the first frame told, after the user maximised the window")
        << fitted(Cue::Shown,
                  [](RefitFacts &f) {
                      f.fittedTold = false;
                      f.userPlaced = true;
                      f.told = anotherFrame;
                  })
        << Refit::Fit;
    QTest::newRow("another frame told later")
        << fitted(Cue::Shown, [](RefitFacts &f) { f.told = anotherFrame; }) << Refit::Fit;
    QTest::newRow("another frame told after the user placed the window")
        << fitted(Cue::Shown,
                  [](RefitFacts &f) {
                      f.told = anotherFrame;
                      f.userPlaced = true;
                  })
        << Refit::Nothing;
    // The new frame is weighed before the move: the same move without it would be taken as the
    // user's.
    QTest::newRow("moved, and another frame told") << fitted(Cue::Moved, [&](RefitFacts &f) {
        f.told = anotherFrame;
        movedBy({40, 0})(f);
    }) << Refit::Fit;
    // The user's window state outranks the cue, so both cues must give the same answer.
    for (const Cue cue : {Cue::Shown, Cue::Moved})
        QTest::addRow("maximised, minimised or full screen (%s)",
                      cue == Cue::Shown ? "shown" : "moved")
            << fitted(cue, [](RefitFacts &f) { f.userState = true; }) << Refit::TakeAsUsers;

    QTest::newRow("moved by the user") << fitted(Cue::Moved, movedBy({2, 1})) << Refit::TakeAsUsers;
    // A change of size gets no tolerance: one pixel is already the user's doing.
    QTest::newRow("resized by the user")
        << fitted(Cue::Moved, [](RefitFacts &f) { f.window.setWidth(f.window.width() - 1); })
        << Refit::TakeAsUsers;
    // An offset of (1, -1) is still taken as rounding, while (2, 1) above is taken as the user's
    // move. The two rows mark the tolerance from either side.
    QTest::newRow("put two pixels off by the window system's rounding")
        << fitted(Cue::Moved, movedBy({1, -1})) << Refit::Nothing;
    QTest::newRow("moved while the fit is played back: the fit's own")
        << fitted(Cue::Moved,
                  [&](RefitFacts &f) {
                      f.settling = true;
                      movedBy({300, 0})(f);
                  })
        << Refit::Nothing;
    // The offset (1, 20) is the frame's left and top margins: the window's content shifts by that
    // much when the frame is put around it.
    QTest::newRow("moved as the first frame is told: the window manager framing it")
        << fitted(Cue::Moved,
                  [&](RefitFacts &f) {
                      f.fittedTold = false;
                      movedBy({1, 20})(f);
                  })
        << Refit::Nothing;
    // Being away from the fit counts as the user's move under the Moved cue, not under Shown.
    QTest::newRow("shown away from the fit, not moved since")
        << fitted(Cue::Shown, movedBy({300, 0})) << Refit::Nothing;

    QTest::newRow("played back over the edge")
        << fitted(Cue::Settled, [](RefitFacts &f) { f.outside = true; }) << Refit::Fit;
    QTest::newRow("played back over the edge, made again once already")
        << fitted(Cue::Settled,
                  [](RefitFacts &f) {
                      f.outside = true;
                      f.refits = 1;
                  })
        << Refit::Fit;
    // Two repeats are the limit. Without one, a window that keeps landing over the edge would be
    // fitted again without end.
    QTest::newRow("played back over the edge, made again twice already")
        << fitted(Cue::Settled,
                  [](RefitFacts &f) {
                      f.outside = true;
                      f.refits = 2;
                  })
        << Refit::Nothing;
    QTest::newRow("played back inside")
        << fitted(Cue::Settled, [](RefitFacts &f) { f.outside = false; }) << Refit::Nothing;
    QTest::newRow("played back where the place is not told")
        << fitted(Cue::Settled) << Refit::Nothing;
    // Over the edge leads to a new fit only where the frame used was in device pixels, was told,
    // and the user has not placed the window since. This row and the next two each break one of
    // these.
    QTest::newRow("played back over the edge, by Qt's own frame")
        << fitted(Cue::Settled,
                  [](RefitFacts &f) {
                      f.outside = true;
                      f.fitted.device = false;
                  })
        << Refit::Nothing;
    QTest::newRow("played back over the edge, no frame told yet")
        << fitted(Cue::Settled,
                  [](RefitFacts &f) {
                      f.outside = true;
                      f.fittedTold = false;
                  })
        << Refit::Nothing;
    QTest::newRow("played back over the edge, placed by the user since")
        << fitted(Cue::Settled,
                  [](RefitFacts &f) {
                      f.outside = true;
                      f.userPlaced = true;
                  })
        << Refit::Nothing;

    QTest::newRow("the free area changed") << fitted(Cue::DesktopChanged) << Refit::Fit;
    // The fit never had a told frame, so it can be made again without one. In the next row it had
    // one that is now gone, and the fit is left alone.
    QTest::newRow("the free area changed before a frame was told")
        << fitted(Cue::DesktopChanged,
                  [](RefitFacts &f) {
                      f.fittedTold = false;
                      f.told.reset();
                  })
        << Refit::Fit;
    QTest::newRow("the free area changed, the frame told no more")
        << fitted(Cue::DesktopChanged, [](RefitFacts &f) { f.told.reset(); }) << Refit::Nothing;
    QTest::newRow("the free area changed after the user placed the window")
        << fitted(Cue::DesktopChanged, [](RefitFacts &f) { f.userPlaced = true; })
        << Refit::Nothing;
}

void TestFit::refit()
{
    QFETCH(RefitFacts, facts);
    QFETCH(Refit, refit);
    // The decision rests on the facts alone, so a new rule can be covered by a new row without a
    // window.
    QCOMPARE(decideRefit(facts), refit);
}

// Runs without a GUI application, so the functions tested here must not come to need a window or a
// screen.
QTEST_GUILESS_MAIN(TestFit)
#include "tst_fit.moc"
