// Where the window opens, and how large.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a window whose outer frame would be `frame`: the frame's own corner
// when the whole frame fits inside `available`, otherwise moved just enough to lie inside it (a
// frame larger than the area keeps its top-left corner inside).
QPoint placeInside(const QRect &frame, const QRect &available);

// The size of a window that shows a page of `page` and scrolls it where the room inside
// `available`, less the window manager's `frame`, is smaller: the page itself where it fits,
// otherwise as much of the room as the page needs, with a scroll bar (of `bars`: the vertical
// one's width, the horizontal one's height) only in the direction that does not fit.
struct PageFit
{
    QSize client;
    QSize largest; // the largest size that shows nothing but the page and the bars it needs
};
PageFit fitPage(QSize page, const QMargins &frame, QSize available, QSize bars);
