// Where the window opens.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner for a window whose outer frame would be `frame`: the frame's own corner
// when the whole frame fits inside `available`, otherwise moved just enough to lie inside it (a
// frame larger than the area keeps its top-left corner inside).
QPoint placeInside(const QRect &frame, const QRect &available);
