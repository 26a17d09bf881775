#include "platform/desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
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

// The 32-bit values of the property `name` on `window`; none where it is not set.
std::vector<uint32_t> values(xcb_connection_t *connection, xcb_window_t window, const char *name,
                             xcb_atom_t type)
{
    // Each name is asked for once: the window is fitted while it first shows.
    static std::map<std::string, xcb_atom_t> atoms;
    auto atom = atoms.find(name);
    if (atom == atoms.end()) {
        const auto named = reply(connection, xcb_intern_atom_reply,
                                 xcb_intern_atom(connection, true, std::strlen(name), name));
        if (!named || named->atom == XCB_ATOM_NONE)
            return {}; // not named yet: asked again next time
        atom = atoms.emplace(name, named->atom).first;
    }
    const auto property =
        reply(connection, xcb_get_property_reply,
              xcb_get_property(connection, false, window, atom->second, type, 0, 64));
    if (!property || property->format != 32)
        return {};
    const auto *first = static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
    return {first, first + xcb_get_property_value_length(property.get()) / 4};
}

bool windowManagerRuns(xcb_connection_t *connection, xcb_window_t root)
{
    const std::vector<uint32_t> check =
        values(connection, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // A window manager that has gone leaves the property behind, naming a window gone with it.
    return !check.empty() &&
           !values(connection, check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty();
}

std::optional<QRect> rootGeometry(xcb_connection_t *connection, xcb_window_t window)
{
    const auto geometry =
        reply(connection, xcb_get_geometry_reply, xcb_get_geometry(connection, window));
    if (!geometry)
        return std::nullopt;
    const int border = 2 * geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border);
}

} // namespace

std::optional<QMargins> toldFrame(const QWindow &window)
{
    xcb_connection_t *x = connection();
    if (!x || !window.isVisible())
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const auto attributes =
        reply(x, xcb_get_window_attributes_reply, xcb_get_window_attributes(x, id));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const std::vector<uint32_t> extents = values(x, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() == 4)
        return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
    // A window manager that tells no extents (twm) still reparents the window into its frame: the
    // frame is the outermost window around it.
    auto tree = reply(x, xcb_query_tree_reply, xcb_query_tree(x, id));
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    if (tree->parent == root) {
        if (windowManagerRuns(x, root))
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
    const std::optional<QRect> frame = rootGeometry(x, outermost);
    const auto own = reply(x, xcb_get_geometry_reply, xcb_get_geometry(x, id));
    const auto corner =
        reply(x, xcb_translate_coordinates_reply, xcb_translate_coordinates(x, id, root, 0, 0));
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
    if (QGuiApplication::screens().size() == 1) {
        const std::optional<QRect> whole = rootGeometry(x, root);
        if (!whole)
            return std::nullopt;
        device.setSize(whole->size());
    }
    const std::vector<uint32_t> areas = values(x, root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    const std::vector<uint32_t> desktop =
        values(x, root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    const std::size_t at = 4 * (desktop.empty() ? 0 : desktop[0]);
    if (areas.size() < at + 4)
        return device;
    const QRect area{int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3])};
    const QRect free = area.intersected(device);
    return free.isEmpty() ? device : free;
}
