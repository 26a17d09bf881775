#include "widgets/placement.h"

#include <algorithm>

namespace {

int clampStart(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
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
