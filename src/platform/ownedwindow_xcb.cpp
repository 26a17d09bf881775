#include "platform/ownedwindow.h"

#include "platform/xcb.h"

#include <QWindow>

namespace {

// _NET_WM_STATE_SKIP_TASKBAR, set as a client sets its states before it maps the window. Qt has
// no setting of its own for it; it keeps a state set this way when it maps the window, since it
// adds its own states to those already there.
void keepOffTaskBars(QWindow *window)
{
    xcb_connection_t *connection = xcb::connection();
    if (!connection || window->isVisible())
        return;
    const xcb_atom_t states = xcb::atom(connection, xcb::WmState);
    const xcb_atom_t skipTaskBar = xcb::atom(connection, xcb::WmStateSkipTaskbar);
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
