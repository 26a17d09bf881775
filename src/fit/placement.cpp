#include "fit/placement.h"

#include <QtMath>

#include <algorithm>
#include <optional>

namespace {

int clampStart(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// Qt's own rounding of a logical length to device pixels.
int devicePixels(int logical, qreal scale)
{
    return qRound(logical * scale);
}

// The largest logical length that takes no more than `room` device pixels.
int largestWithin(int room, qreal scale)
{
    int length = int(room / scale) + 1;
    while (length > 0 && devicePixels(length, scale) > room)
        --length;
    return length;
}

// The logical offset nearest to `offset` device pixels whose rounding lands in [low, high], if any.
std::optional<int> logicalAt(int offset, int low, int high, qreal scale)
{
    const int below = qFloor(offset / scale);
    for (const int candidate : {qRound(offset / scale), below, below + 1, below - 1, below + 2})
        if (devicePixels(candidate, scale) >= low && devicePixels(candidate, scale) <= high)
            return candidate;
    return std::nullopt;
}

} // namespace

QPoint placeInside(const QRect &frame, const QRect &available)
{
    if (available.contains(frame))
        return frame.topLeft();
    return {clampStart(frame.x(), frame.width(), available.x(), available.width()),
            clampStart(frame.y(), frame.height(), available.y(), available.height())};
}

bool opensMaximisedUntold(QSize layout, QSize screen)
{
    constexpr int titleBar = 40;
    constexpr int panels = 48;
    return layout.width() + panels > screen.width() ||
           layout.height() + titleBar + panels > screen.height();
}

PageFit fitPage(QSize page, const QMargins &frame, QSize available, QSize bars)
{
    const QSize room = available.shrunkBy(frame);
    // Each bar takes room from the other direction, so a bar in one may call for one in the
    // other; a horizontal bar alone is taken from the height only where the height has it.
    bool wide = page.width() > room.width();
    const bool tall = page.height() + (wide ? bars.height() : 0) > room.height();
    if (tall && page.width() + bars.width() > room.width())
        wide = true;
    const QSize largest(page.width() + (tall ? bars.width() : 0),
                        page.height() + (wide ? bars.height() : 0));
    return {largest.boundedTo(room).expandedTo({1, 1}), largest};
}

WindowFit fitWindow(QSize page, QSize bars, QPoint wanted, const Desktop &desktop)
{
    const qreal scale = desktop.scale;
    const QPoint inset(desktop.frame.left(), desktop.frame.top());
    const QPoint logicalInset(desktop.logicalFrame.left(), desktop.logicalFrame.top());
    const QPoint from = wanted - desktop.origin;
    // Qt places a window only at whole logical pixels: where none of them puts the frame inside
    // the area at the largest size, the window is made a device pixel smaller in that direction.
    QSize spare(0, 0);
    for (;;) {
        const QSize room = desktop.available.size().shrunkBy(desktop.frame) - spare;
        const PageFit fit = fitPage(
            page, {}, {largestWithin(room.width(), scale), largestWithin(room.height(), scale)},
            bars);
        const QSize frame =
            QSize(devicePixels(fit.client.width(), scale), devicePixels(fit.client.height(), scale))
                .grownBy(desktop.frame);
        const QPoint corner =
            placeInside(QRect(desktop.origin + QPoint(devicePixels(from.x(), scale),
                                                      devicePixels(from.y(), scale)),
                              frame),
                        desktop.available) -
            desktop.origin;
        // The client's corner in device pixels, and the least and most it may be.
        const QPoint client = corner + inset;
        const QPoint low = desktop.available.topLeft() - desktop.origin + inset;
        const QPoint high = QPoint(desktop.available.right() + 1 - frame.width(),
                                   desktop.available.bottom() + 1 - frame.height()) -
                            desktop.origin + inset;
        const std::optional<int> x = logicalAt(client.x(), low.x(), high.x(), scale);
        const std::optional<int> y = logicalAt(client.y(), low.y(), high.y(), scale);
        if ((x && y) || spare.width() + spare.height() > 2 * scale + 2) {
            const QPoint placed(x.value_or(qCeil(low.x() / scale)),
                                y.value_or(qCeil(low.y() / scale)));
            return {fit.client, fit.largest, desktop.origin - logicalInset + placed};
        }
        spare += QSize(x ? 0 : 1, y ? 0 : 1);
    }
}

int roomForBoxText(int available, const QMargins &frame, int besides)
{
    return std::max(available - frame.top() - frame.bottom() - besides, 1);
}

QPoint centredOn(QSize framed, const QRect &available)
{
    const QSize room = available.size() - framed;
    return available.topLeft() + QPoint(room.width() / 2, room.height() / 2);
}
