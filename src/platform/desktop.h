// The desktop as the window system itself tells it, in device pixels: Qt gives a window's frame and
// a screen's free area only in logical pixels, each rounded on its own, so that at a fractional
// scale a frame fitted to them may cross the edge by a pixel or fall a pixel short. Told on X11 (by
// the window manager's properties and the window tree); elsewhere nothing is told, and the window
// goes by Qt's logical figures.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

class QScreen;
class QWindow;

// The frame the window manager draws around `window`, once it is shown: none where no window
// manager runs; nothing while the window manager has not framed the window yet, or where it cannot
// be told.
std::optional<QMargins> toldFrame(const QWindow &window);

// Where the top-left corner of `window`'s client area lies on the screen, once it is shown.
std::optional<QPoint> toldClientCorner(const QWindow &window);

// The part of `screen` that windows may take, less the panels' strips.
std::optional<QRect> toldFreeArea(const QScreen &screen);
