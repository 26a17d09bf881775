// How our widgets present themselves to assistive technology where Qt's own reading would mislead:
// the announcer as a notification, a switched-off field group as
// unavailable, a one-line field's text as one run of attributes, and the program's window as a
// window named by its caption.
#pragma once

// Installs the interfaces for the whole application, and has the loss of the accessibility bus
// reported once, not once per key press; call it once the application object exists.
void installAccessibleInterfaces();
