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

// Whether a window that shows `layout` may not fit `screen` on a desktop that tells a window
// neither the strips its panels take nor the frame it draws around it (Wayland's compositors):
// there it opens maximised, and the compositor, which knows both, sizes it to the free area. The
// allowances hold today's desktops: a title bar up to 40 pixels high, drawn by the compositor or
// by Qt, and panels up to 48 pixels thick along any edge.
bool opensMaximisedUntold(QSize layout, QSize screen);

// The screen's free area and the window manager's frame in the pixels they are told in: device
// pixels at `scale` where the window system tells them, Qt's logical ones (scale 1) elsewhere.
struct Desktop
{
    QRect available;
    QMargins frame;
    qreal scale = 1;
    QPoint origin; // the screen's top-left corner, the same in both kinds of pixels
    // The frame in Qt's logical pixels: Qt places a window's client area at its logical frame
    // position plus this, in device pixels, and the window manager draws the frame around it.
    QMargins logicalFrame;
};

// The window's logical client size, its largest size, and its frame's logical top-left corner,
// for a page of `page` with scroll bars of `bars` whose frame would stand at `wanted`: fitPage and
// placeInside worked in the desktop's pixels, with the logical figures rounded to them as Qt rounds
// a window's geometry, so that the frame stays inside the free area and the layout shows whole
// wherever the area holds it.
struct WindowFit
{
    QSize client;
    QSize largest;
    QPoint position;
};
WindowFit fitWindow(QSize page, QSize bars, QPoint wanted, const Desktop &desktop);

// The height a box's text may take on a free area `available` high, with a window manager's
// `frame` around the box and `besides` pixels of the box's own height for all but the text: at
// least a pixel.
int roomForBoxText(int available, const QMargins &frame, int besides);

// The top-left corner of a frame of `framed` centred on `available`.
QPoint centredOn(QSize framed, const QRect &available);
