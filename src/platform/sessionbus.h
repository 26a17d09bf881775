// The session bus, checked before anything of Qt's asks for it. Qt's accessibility connects to the
// session bus the first time a widget asks whether assistive technology listens, on the main
// thread and without a time limit: a bus daemon that accepts the connection and never answers
// would keep the window from ever showing. Checked on Linux (sessionbus_linux.cpp); elsewhere both
// calls do nothing (sessionbus_other.cpp).
#pragma once

// Where the session bus accepts a connection but does not answer its handshake within a second,
// the program runs without it: it warns once, and Qt then finds no session bus and no assistive
// technology. Where no address is given and D-Bus could find no bus either, Qt is told so at once
// instead of searching. Call it before anything of Qt's connects to the session bus: before any
// widget is made, and from Qt 6.8 on before the application object, whose making connects to it.
void passOverUnansweringSessionBus();

// Asks the session bus for its answer in the background, so that passOverUnansweringSessionBus()
// finds it there instead of waiting for it: call it first thing, before the application object
// is made, and Qt's own setting up covers the wait. Without it, the check waits by itself.
void startSessionBusCheck();
