// A window that belongs to another, as a box belongs to the program's window.
#pragma once

class QWindow;

// Makes `window` belong to `owner`: transient for it (X's WM_TRANSIENT_FOR, Windows' owner), so
// that window managers keep it above its owner, and kept off task bars, which list a transient
// window of its own on X where nothing says otherwise (icewm does by default). Call it before
// `window` first shows; where `window` was ever shown, the task-bar part does nothing. That part
// is X's (ownedwindow_xcb.cpp); elsewhere an owned window has no task-bar entry of its own
// (ownedwindow_other.cpp).
void makeOwnedBy(QWindow *window, QWindow *owner);
