// The desktop read from what the X server answered: plain functions of the answers, with no call
// to the server, so that each reading holds without one. desktop_xcb.cpp asks and passes the
// answers in; an answer the server refused (a window that has gone) comes as none, or as no values.
#pragma once

#include <QMargins>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// The 32-bit values of a window's property: none where it is not set or the window has gone.
using XValues = std::vector<std::uint32_t>;

// A window's rectangle on its parent with its border, from its geometry: X counts its position to
// the border's outer corner and its size inside the border.
QRect outerRect(int x, int y, int width, int height, int border);

// The frame of _NET_FRAME_EXTENTS (left, right, top, bottom): none unless all four are told.
std::optional<QMargins> toldExtents(const XValues &extents);

// The frame of a window that the root itself holds: nothing while a window manager runs (it has
// not framed the window yet), no frame where none runs. `rootCheck` is the root's
// _NET_SUPPORTING_WM_CHECK and `itsCheck` that property on the window it names: a window manager
// that has gone leaves the root's behind, naming a window gone with it.
std::optional<QMargins> unframedFrame(const XValues &rootCheck, const XValues &itsCheck);

// The frame between the outermost window around a client, `frame`, and the client, both on the
// root.
QMargins frameBetween(const QRect &frame, const QRect &client);

// The answers the free area of a screen is read from.
struct FreeAreaAnswers
{
    QRect device;              // Qt's screen in device pixels: its size rounded at a scale
    bool lone = true;          // the one screen, of the root window's size
    std::optional<QRect> root; // the root window's rectangle, where asked (for a lone screen)
    XValues workAreas;         // _NET_WORKAREA: x, y, width, height per desktop
    XValues currentDesktop;    // _NET_CURRENT_DESKTOP
};

// The part of the screen that windows may take, less the panels' strips: the current desktop's
// work area on the screen, or the whole screen where none is told; a lone screen as large as the
// root window exactly. Nothing where the root window's size was asked and not told.
std::optional<QRect> freeArea(const FreeAreaAnswers &answers);
