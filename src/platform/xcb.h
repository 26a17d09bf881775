// What the X files ask of the X server they share: Qt's connection, the replies they own, and the
// atoms of the properties they read or set, asked for together once.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace xcb {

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

// Qt's connection to the X server; none off X.
xcb_connection_t *connection();

xcb_window_t rootWindow(xcb_connection_t *connection);

enum Atom {
    FrameExtents,
    SupportingWmCheck,
    WorkArea,
    CurrentDesktop,
    WmState,
    WmStateSkipTaskbar,
    AtomCount
};

// Asks for every atom at once, where not asked yet. Every reply waited for is a round trip to the
// X server while the window first shows: the atoms are asked for before the window is exposed, so
// that their replies are in when it is.
void askAtoms(xcb_connection_t *connection);

// The atom `which`, made where the server has none yet (Qt makes most when it connects); the
// first call waits for them all.
xcb_atom_t atom(xcb_connection_t *connection, Atom which);

} // namespace xcb
