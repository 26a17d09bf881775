#include "platform/ownedwindow.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// _NET_WM_STATE_SKIP_TASKBAR, set as a client sets its states before it maps the window. Qt has
// no setting of its own for it; it keeps a state set this way when it maps the window, since it
// adds its own states to those already there.
void keepOffTaskBars(QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || window->isVisible())
        return;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t states = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskBar = atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (states == XCB_ATOM_NONE || skipTaskBar == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), states,
                        XCB_ATOM_ATOM, 32, 1, &skipTaskBar);
}

} // namespace

void makeOwnedBy(QWindow *window, QWindow *owner)
{
    window->setTransientParent(owner);
    keepOffTaskBars(window);
}
