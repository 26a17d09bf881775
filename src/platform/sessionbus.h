// The session bus, checked before anything of Qt's asks for it. Qt connects to the session bus on
// the main thread and without a time limit: its accessibility the first time a widget asks whether
// assistive technology listens, and Qt 6.8's platform services (on X) already while the
// application object is made. A bus daemon that accepts the connection and never answers would
// keep the window from ever showing. Checked on Linux (sessionbus_linux.cpp); elsewhere the call
// does nothing (sessionbus_other.cpp).
#pragma once

// Where the session bus accepts a connection but does not answer its handshake within a second,
// the program runs without it: it warns once, and Qt then finds no session bus and no assistive
// technology. Where no address is given and D-Bus could find no bus either, Qt is told so at once
// instead of searching. Call it first thing, before the application object is made.
void passOverUnansweringSessionBus();
