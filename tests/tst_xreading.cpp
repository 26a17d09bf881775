// The desktop read from what an X server answered, without one: the frame from the told extents,
// the window tree or whether a window manager runs, and a screen's free area from the root window
// and the work areas.
#include "platform/xreading.h"

#include <QTest>

// Table-driven checks of plain functions that turn lists of X property values and rectangles into
// frame margins or a free area. Each _data slot fills rows that its namesake slot then fetches by
// column name, once per row, and compares with the expected result. The declarations here let
// these types travel through the test tables, which hold their values by metatype. An empty
// optional as the expected result stands for no answer, as distinct from zero margins or a whole
// screen.
Q_DECLARE_METATYPE(XValues)
Q_DECLARE_METATYPE(std::optional<QMargins>)
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(FreeAreaAnswers)

class TestXReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toldExtents_data();
    void toldExtents();
    void unframedFrame_data();
    void unframedFrame();
    void frameAroundTheClient_data();
    void frameAroundTheClient();
    void freeArea_data();
    void freeArea();
};

void TestXReading::toldExtents_data()
{
    QTest::addColumn<XValues>("extents");
    QTest::addColumn<std::optional<QMargins>>("frame");

    QTest::newRow("none told") << XValues{} << std::optional<QMargins>();
    // Fewer than four values give no frame at all, not a partly filled one.
    QTest::newRow("three told") << XValues{1, 2, 20} << std::optional<QMargins>();
    // The input order differs from that of QMargins, which takes left, top, right, bottom: 1, 2,
    // 20, 5 becomes (1, 20, 2, 5).
    QTest::newRow("left, right, top, bottom")
        << XValues{1, 2, 20, 5} << std::optional<QMargins>(QMargins(1, 20, 2, 5));
}

void TestXReading::toldExtents()
{
    QFETCH(XValues, extents);
    QFETCH(std::optional<QMargins>, frame);
    // The :: is needed: inside the class the bare name finds the slot itself.
    QCOMPARE(::toldExtents(extents), frame);
}

void TestXReading::unframedFrame_data()
{
    QTest::addColumn<XValues>("rootCheck");
    QTest::addColumn<XValues>("itsCheck");
    QTest::addColumn<std::optional<QMargins>>("frame");

    const XValues check{0x200001};
    // Zero margins are a definite answer, no frame, while the empty optional in the next row
    // leaves the frame open.
    QTest::newRow("no window manager") << XValues{} << XValues{} << std::optional(QMargins());
    QTest::newRow("a window manager, not framed yet")
        << check << check << std::optional<QMargins>();
    QTest::newRow("a window manager gone, its check window with it")
        << check << XValues{} << std::optional(QMargins());
}

void TestXReading::unframedFrame()
{
    QFETCH(XValues, rootCheck);
    QFETCH(XValues, itsCheck);
    QFETCH(std::optional<QMargins>, frame);
    QCOMPARE(::unframedFrame(rootCheck, itsCheck), frame);
}

// The outermost window around the client, as its geometry tells it (position, size and border),
// and the client on the root.
void TestXReading::frameAroundTheClient_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("border");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");

    // Right is 100 + 1348 - (101 + 1346) = 1, and bottom is 80 + 724 - (100 + 699) = 5.
    QTest::newRow("a title bar and thin sides")
        << QRect(100, 80, 1348, 724) << 0 << QRect(101, 100, 1346, 699) << QMargins(1, 20, 1, 5);
    // The border counts on both sides, so 1346 x 719 grows to 1348 x 721 with its corner still at
    // (50, 30). That leaves 51 - 30 = 21 on top and 751 - 750 = 1 below.
    QTest::newRow("a border outside the frame window")
        << QRect(50, 30, 1346, 719) << 1 << QRect(51, 51, 1346, 699) << QMargins(1, 21, 1, 1);
    QTest::newRow("the client alone")
        << QRect(0, 0, 640, 480) << 0 << QRect(0, 0, 640, 480) << QMargins();
}

void TestXReading::frameAroundTheClient()
{
    QFETCH(QRect, geometry);
    QFETCH(int, border);
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    const QRect outer =
        outerRect(geometry.x(), geometry.y(), geometry.width(), geometry.height(), border);
    QCOMPARE(frameBetween(outer, client), frame);
}

void TestXReading::freeArea_data()
{
    QTest::addColumn<FreeAreaAnswers>("answers");
    QTest::addColumn<std::optional<QRect>>("free");

    const QRect screen(0, 0, 1920, 1080);
    const auto lone = [&screen](XValues areas, XValues desktop = {}) {
        return FreeAreaAnswers{screen, true, screen, std::move(areas), std::move(desktop)};
    };
    // 1366 device pixels at 1.75 are 780.57 logical ones, which Qt rounds to 781, or 1367 device
    // pixels.
    QTest::newRow("no window manager at 1.75: the root's exact size")
        << FreeAreaAnswers{QRect(0, 0, 1367, 768), true, QRect(0, 0, 1366, 768), {}, {}}
        << std::optional(QRect(0, 0, 1366, 768));
    // The work area alone is not enough here: without the root's size a lone screen gets no
    // answer.
    QTest::newRow("the root's size not told")
        << FreeAreaAnswers{screen, true, std::nullopt, {0, 0, 1920, 1040}, {}}
        << std::optional<QRect>();
    QTest::newRow("no work area") << lone({}) << std::optional(screen);
    QTest::newRow("a panel's strip off")
        << lone({0, 0, 1920, 1040}) << std::optional(QRect(0, 0, 1920, 1040));
    // Areas come in fours, one per desktop counted from 0, so desktop 1 takes the second four
    // values.
    QTest::newRow("the current desktop's area") << lone({0, 0, 1920, 1040, 0, 30, 1920, 1050}, {1})
                                                << std::optional(QRect(0, 30, 1920, 1050));
    // Desktop 1 would need eight values; with four, the whole screen is the result.
    QTest::newRow("no area told for the current desktop")
        << lone({0, 0, 1920, 1040}, {1}) << std::optional(screen);
    // Another screen's device rectangle: the root spans both, so its size is not the screen's.
    const QRect right(1920, 0, 1280, 1024);
    // The area spans both screens and is cut to this one: x from 1920 to 3200, height min(1024,
    // 1000) = 1000.
    QTest::newRow("two screens: the area on this one")
        << FreeAreaAnswers{right, false, std::nullopt, {0, 0, 3200, 1000}, {}}
        << std::optional(QRect(1920, 0, 1280, 1000));
    // The area ends at x = 1920, where this screen begins, so the overlap is empty and the whole
    // screen is kept.
    QTest::newRow("two screens: the area all on the other")
        << FreeAreaAnswers{right, false, std::nullopt, {0, 0, 1920, 1040}, {}}
        << std::optional(right);
}

void TestXReading::freeArea()
{
    QFETCH(FreeAreaAnswers, answers);
    QFETCH(std::optional<QRect>, free);
    QCOMPARE(::freeArea(answers), free);
}

// No application object is created, so the functions tested here must not need one.
QTEST_APPLESS_MAIN(TestXReading)
#include "tst_xreading.moc"
