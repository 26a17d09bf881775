#include "platform/desktop.h"

#include "platform/xcb.h"
#include "platform/xreading.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

using xcb::reply;

namespace {

// The request for the 32-bit values of the property `which` on `window`, and their reply: none
// where it is not set.
xcb_get_property_cookie_t askValues(xcb_connection_t *connection, xcb_window_t window,
                                    xcb::Atom which, xcb_atom_t type)
{
    return xcb_get_property(connection, false, window, xcb::atom(connection, which), type, 0, 64);
}

XValues values(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    const auto property = reply(connection, xcb_get_property_reply, cookie);
    if (!property || property->format != 32)
        return {};
    const auto *first = static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
    return {first, first + xcb_get_property_value_length(property.get()) / 4};
}

// A request whose reply is not wanted after all.
template <typename Cookie> void discard(xcb_connection_t *connection, Cookie cookie)
{
    xcb_discard_reply(connection, cookie.sequence);
}

// The rectangle of the window whose geometry was asked for as `asked`: none where it has gone.
std::optional<QRect> outerRectOf(xcb_connection_t *connection, xcb_get_geometry_cookie_t asked)
{
    const auto geometry = reply(connection, xcb_get_geometry_reply, asked);
    if (!geometry)
        return std::nullopt;
    return outerRect(geometry->x, geometry->y, geometry->width, geometry->height,
                     geometry->border_width);
}

} // namespace

std::optional<QMargins> toldFrame(const QWindow &window)
{
    xcb_connection_t *x = xcb::connection();
    if (!x)
        return std::nullopt;
    xcb::askAtoms(x);
    // Framed or not, a window is exposed once it is viewable: before that there is nothing to read.
    if (!window.isVisible() || !window.isExposed())
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    // All asked at once, one round trip: what a window manager that tells no extents leaves to
    // read too, the window's parent and whether a window manager runs.
    const xcb_window_t screenRoot = xcb::rootWindow(x);
    const xcb_get_window_attributes_cookie_t mapped = xcb_get_window_attributes(x, id);
    const xcb_get_property_cookie_t told = askValues(x, id, xcb::FrameExtents, XCB_ATOM_CARDINAL);
    const xcb_query_tree_cookie_t around = xcb_query_tree(x, id);
    xcb_get_property_cookie_t managed =
        askValues(x, screenRoot, xcb::SupportingWmCheck, XCB_ATOM_WINDOW);
    const auto attributes = reply(x, xcb_get_window_attributes_reply, mapped);
    const std::optional<QMargins> extents = toldExtents(values(x, told));
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (!viewable || extents) {
        discard(x, around);
        discard(x, managed);
        return viewable ? extents : std::nullopt;
    }
    // A window manager that tells no extents (twm) still reparents the window into its frame: the
    // frame is the outermost window around it.
    auto tree = reply(x, xcb_query_tree_reply, around);
    const bool unframed = tree && tree->parent == tree->root;
    if (!unframed || tree->root != screenRoot)
        discard(x, managed);
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    if (unframed) {
        if (root != screenRoot) // on another screen, which has a root of its own
            managed = askValues(x, root, xcb::SupportingWmCheck, XCB_ATOM_WINDOW);
        const XValues check = values(x, managed);
        const XValues itsCheck =
            check.empty()
                ? XValues()
                : values(x, askValues(x, check[0], xcb::SupportingWmCheck, XCB_ATOM_WINDOW));
        return unframedFrame(check, itsCheck);
    }
    xcb_window_t outermost = tree->parent;
    for (;;) {
        tree = reply(x, xcb_query_tree_reply, xcb_query_tree(x, outermost));
        if (!tree)
            return std::nullopt;
        if (tree->parent == root)
            break;
        outermost = tree->parent;
    }
    const xcb_get_geometry_cookie_t frameAsked = xcb_get_geometry(x, outermost);
    const xcb_get_geometry_cookie_t ownAsked = xcb_get_geometry(x, id);
    const xcb_translate_coordinates_cookie_t cornerAsked =
        xcb_translate_coordinates(x, id, root, 0, 0);
    const std::optional<QRect> frame = outerRectOf(x, frameAsked);
    const auto own = reply(x, xcb_get_geometry_reply, ownAsked);
    const auto corner = reply(x, xcb_translate_coordinates_reply, cornerAsked);
    if (!frame || !own || !corner)
        return std::nullopt;
    return frameBetween(*frame, QRect(corner->dst_x, corner->dst_y, own->width, own->height));
}

std::optional<QPoint> toldClientCorner(const QWindow &window)
{
    xcb_connection_t *x = xcb::connection();
    if (!x || !window.isVisible())
        return std::nullopt;
    const auto corner =
        reply(x, xcb_translate_coordinates_reply,
              xcb_translate_coordinates(x, xcb_window_t(window.winId()), xcb::rootWindow(x), 0, 0));
    if (!corner)
        return std::nullopt;
    return QPoint(corner->dst_x, corner->dst_y);
}

std::optional<QRect> toldFreeArea(const QScreen &screen)
{
    xcb_connection_t *x = xcb::connection();
    if (!x)
        return std::nullopt;
    const xcb_window_t root = xcb::rootWindow(x);
    FreeAreaAnswers answers;
    answers.device = QRect(screen.geometry().topLeft(), screen.size() * screen.devicePixelRatio());
    answers.lone = QGuiApplication::screens().size() == 1;
    // All asked at once: one round trip.
    const xcb_get_geometry_cookie_t size =
        answers.lone ? xcb_get_geometry(x, root) : xcb_get_geometry_cookie_t{};
    const xcb_get_property_cookie_t areasAsked =
        askValues(x, root, xcb::WorkArea, XCB_ATOM_CARDINAL);
    const xcb_get_property_cookie_t desktopAsked =
        askValues(x, root, xcb::CurrentDesktop, XCB_ATOM_CARDINAL);
    if (answers.lone)
        answers.root = outerRectOf(x, size);
    answers.workAreas = values(x, areasAsked);
    answers.currentDesktop = values(x, desktopAsked);
    return freeArea(answers);
}
