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
