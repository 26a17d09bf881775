#include "platform/desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// The reply to a request, none where the server refused it: a window that has gone is no fault
// here, and is not left to Qt's event loop to report.
template <typename T, typename Cookie>
Reply<T> reply(xcb_connection_t *connection,
               T *(*wait)(xcb_connection_t *, Cookie, xcb_generic_error_t **), Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    Reply<T> answer(wait(connection, cookie, &error));
    std::free(error);
    return answer;
}

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The atoms of the properties read here, asked for together once, and made where the server has
// none yet (Qt makes them all when it connects). Every reply waited for is a round trip to the X
// server while the window first shows: they are asked for before the window is exposed, so that
// their replies are in when it is.
enum Atom { FrameExtents, SupportingWmCheck, WorkArea, CurrentDesktop, AtomCount };

struct Atoms
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> asked{};
    std::array<xcb_atom_t, AtomCount> named{};
    bool sent = false, known = false;
};

Atoms &atoms(xcb_connection_t *connection)
{
    static Atoms atoms;
    if (!atoms.sent) {
        static constexpr std::array<const char *, AtomCount> names{
            "_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA",
            "_NET_CURRENT_DESKTOP"};
        for (std::size_t i = 0; i < names.size(); ++i)
            atoms.asked[i] = xcb_intern_atom(connection, false, std::strlen(names[i]), names[i]);
        atoms.sent = true;
    }
    return atoms;
}

xcb_atom_t atom(xcb_connection_t *connection, Atom which)
{
    Atoms &all = atoms(connection);
    if (!all.known) {
        for (std::size_t i = 0; i < all.asked.size(); ++i) {
            const auto named = reply(connection, xcb_intern_atom_reply, all.asked[i]);
            all.named[i] = named ? named->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        all.known = true;
    }
    return all.named[which];
}

// The request for the 32-bit values of the property `which` on `window`, and their reply: none
// where it is not set.
xcb_get_property_cookie_t askValues(xcb_connection_t *connection, xcb_window_t window, Atom which,
                                    xcb_atom_t type)
{
    return xcb_get_property(connection, false, window, atom(connection, which), type, 0, 64);
}

std::vector<uint32_t> values(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    const auto property = reply(connection, xcb_get_property_reply, cookie);
    if (!property || property->format != 32)
        return {};
    const auto *first = static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
    return {first, first + xcb_get_property_value_length(property.get()) / 4};
}

std::vector<uint32_t> values(xcb_connection_t *connection, xcb_window_t window, Atom which,
                             xcb_atom_t type)
{
    return values(connection, askValues(connection, window, which, type));
}

// Whether a window manager runs, from the root window's check property asked for as `asked`.
bool windowManagerRuns(xcb_connection_t *connection, xcb_get_property_cookie_t asked)
{
    const std::vector<uint32_t> check = values(connection, asked);
    // A window manager that has gone leaves the property behind, naming a window gone with it.
    return !check.empty() &&
           !values(connection, check[0], SupportingWmCheck, XCB_ATOM_WINDOW).empty();
}

// A request whose reply is not wanted after all.
template <typename Cookie> void discard(xcb_connection_t *connection, Cookie cookie)
{
    xcb_discard_reply(connection, cookie.sequence);
}

std::optional<QRect> rootGeometry(xcb_connection_t *connection, xcb_get_geometry_cookie_t asked)
{
    const auto geometry = reply(connection, xcb_get_geometry_reply, asked);
    if (!geometry)
        return std::nullopt;
    const int border = 2 * geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border);
}

} // namespace

std::optional<QMargins> toldFrame(const QWindow &window)
{
    xcb_connection_t *x = connection();
    if (!x)
        return std::nullopt;
    atoms(x);
    // Framed or not, a window is exposed once it is viewable: before that there is nothing to read.
    if (!window.isVisible() || !window.isExposed())
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    // All asked at once, one round trip: what a window manager that tells no extents leaves to
    // read too, the window's parent and whether a window manager runs.
    const xcb_window_t screenRoot = rootWindow(x);
    const xcb_get_window_attributes_cookie_t mapped = xcb_get_window_attributes(x, id);
    const xcb_get_property_cookie_t told = askValues(x, id, FrameExtents, XCB_ATOM_CARDINAL);
    const xcb_query_tree_cookie_t around = xcb_query_tree(x, id);
    xcb_get_property_cookie_t managed =
        askValues(x, screenRoot, SupportingWmCheck, XCB_ATOM_WINDOW);
    const auto attributes = reply(x, xcb_get_window_attributes_reply, mapped);
    const std::vector<uint32_t> extents = values(x, told);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE || extents.size() == 4) {
        discard(x, around);
        discard(x, managed);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return std::nullopt;
        return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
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
            managed = askValues(x, root, SupportingWmCheck, XCB_ATOM_WINDOW);
        if (windowManagerRuns(x, managed))
            return std::nullopt; // not framed yet
        return QMargins();       // mapped as it is: no window manager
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
    const std::optional<QRect> frame = rootGeometry(x, frameAsked);
    const auto own = reply(x, xcb_get_geometry_reply, ownAsked);
    const auto corner = reply(x, xcb_translate_coordinates_reply, cornerAsked);
    if (!frame || !own || !corner)
        return std::nullopt;
    const QRect client(corner->dst_x, corner->dst_y, own->width, own->height);
    return QMargins(client.left() - frame->left(), client.top() - frame->top(),
                    frame->right() - client.right(), frame->bottom() - client.bottom());
}

std::optional<QPoint> toldClientCorner(const QWindow &window)
{
    xcb_connection_t *x = connection();
    if (!x || !window.isVisible())
        return std::nullopt;
    const auto corner =
        reply(x, xcb_translate_coordinates_reply,
              xcb_translate_coordinates(x, xcb_window_t(window.winId()), rootWindow(x), 0, 0));
    if (!corner)
        return std::nullopt;
    return QPoint(corner->dst_x, corner->dst_y);
}

std::optional<QRect> toldFreeArea(const QScreen &screen)
{
    xcb_connection_t *x = connection();
    if (!x)
        return std::nullopt;
    const xcb_window_t root = rootWindow(x);
    // Qt keeps a screen's top-left corner in device pixels and rounds its size; the root window
    // tells the exact size of a lone screen.
    QRect device(screen.geometry().topLeft(), screen.size() * screen.devicePixelRatio());
    // All asked at once: one round trip.
    const bool lone = QGuiApplication::screens().size() == 1;
    const xcb_get_geometry_cookie_t size =
        lone ? xcb_get_geometry(x, root) : xcb_get_geometry_cookie_t{};
    const xcb_get_property_cookie_t areasAsked = askValues(x, root, WorkArea, XCB_ATOM_CARDINAL);
    const xcb_get_property_cookie_t desktopAsked =
        askValues(x, root, CurrentDesktop, XCB_ATOM_CARDINAL);
    const std::optional<QRect> whole = lone ? rootGeometry(x, size) : std::nullopt;
    const std::vector<uint32_t> areas = values(x, areasAsked);
    const std::vector<uint32_t> desktop = values(x, desktopAsked);
    if (lone) {
        if (!whole)
            return std::nullopt;
        device.setSize(whole->size());
    }
    const std::size_t at = 4 * (desktop.empty() ? 0 : desktop[0]);
    if (areas.size() < at + 4)
        return device;
    const QRect area{int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3])};
    const QRect free = area.intersected(device);
    return free.isEmpty() ? device : free;
}
