#include "platform/desktop.h"

// This platform tells nothing beyond Qt's own figures.

std::optional<QMargins> toldFrame(const QWindow &)
{
    return std::nullopt;
}

std::optional<QRect> toldFreeArea(const QScreen &)
{
    return std::nullopt;
}

std::optional<QPoint> toldClientCorner(const QWindow &)
{
    return std::nullopt;
}
