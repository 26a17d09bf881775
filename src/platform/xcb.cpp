/*
 * Hands out Qt's X connection and its root window, and resolves a fixed set of atoms in two steps.
 * The requests go out together without waiting for replies. The first lookup then collects them
 * all into a static cache, which later lookups read without asking the server.
 */
#include "platform/xcb.h"

#include <QGuiApplication>

#include <array>
#include <cstring>

namespace xcb {

xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

namespace {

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
        // The order must match enum Atom, whose values index these arrays: WorkArea is 2, so
        // names[2] is _NET_WORKAREA.
        static constexpr std::array<const char *, AtomCount> names{
            "_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK",
            "_NET_WORKAREA",      "_NET_CURRENT_DESKTOP",
            "_NET_WM_STATE",      "_NET_WM_STATE_SKIP_TASKBAR"};
        for (std::size_t i = 0; i < names.size(); ++i)
            atoms.asked[i] =
                xcb_intern_atom(connection, false, uint16_t(std::strlen(names[i])), names[i]);
        atoms.sent = true;
    }
    return atoms;
}

} // namespace

void askAtoms(xcb_connection_t *connection)
{
    atoms(connection);
}

xcb_atom_t atom(xcb_connection_t *connection, Atom which)
{
    Atoms &all = atoms(connection);
    if (!all.known) {
        for (std::size_t i = 0; i < all.asked.size(); ++i) {
            // A cookie's reply can be taken only once, hence the known flag; a refused request
            // leaves XCB_ATOM_NONE for good.
            const auto named = reply(connection, xcb_intern_atom_reply, all.asked[i]);
            all.named[i] = named ? named->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        all.known = true;
    }
    return all.named[which];
}

} // namespace xcb
