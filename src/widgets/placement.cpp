#include "widgets/placement.h"

#include <QtMath>

#include <algorithm>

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

// The logical offset nearest to `offset` device pixels whose rounding lands in [low, high].
int logicalAt(int offset, int low, int high, qreal scale)
{
    const int below = qFloor(offset / scale);
    for (const int candidate : {qRound(offset / scale), below, below + 1})
        if (devicePixels(candidate, scale) >= low && devicePixels(candidate, scale) <= high)
            return candidate;
    return qCeil(low / scale); // a frame larger than the area: its corner inside
}

} // namespace

QPoint placeInside(const QRect &frame, const QRect &available)
{
    if (available.contains(frame))
        return frame.topLeft();
    return {clampStart(frame.x(), frame.width(), available.x(), available.width()),
            clampStart(frame.y(), frame.height(), available.y(), available.height())};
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
    const QSize room = desktop.available.size().shrunkBy(desktop.frame);
    const PageFit fit = fitPage(
        page, {}, {largestWithin(room.width(), scale), largestWithin(room.height(), scale)}, bars);
    const QSize frame =
        QSize(devicePixels(fit.client.width(), scale), devicePixels(fit.client.height(), scale))
            .grownBy(desktop.frame);
    const QPoint from = wanted - desktop.origin;
    const QPoint corner = placeInside(QRect(desktop.origin + QPoint(devicePixels(from.x(), scale),
                                                                    devicePixels(from.y(), scale)),
                                            frame),
                                      desktop.available) -
                          desktop.origin;
    const QPoint low = desktop.available.topLeft() - desktop.origin;
    const QPoint high = QPoint(desktop.available.right() + 1 - frame.width(),
                               desktop.available.bottom() + 1 - frame.height()) -
                        desktop.origin;
    return {fit.client, fit.largest,
            desktop.origin + QPoint(logicalAt(corner.x(), low.x(), high.x(), scale),
                                    logicalAt(corner.y(), low.y(), high.y(), scale))};
}
