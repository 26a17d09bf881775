// How our widgets present themselves to assistive technology where Qt's own reading would mislead:
// the announcer as a notification, a switched-off field group or question as unavailable, a
// question's answer as its whole row, a value under a caption as itself, a one-line field's text
// as one run of attributes placed where it is drawn, and the program's window as a window named by
// its caption.
#pragma once

class QWidget;

// Installs the interfaces for the whole application, and has the loss of the accessibility bus
// reported once, not once per key press; call it once the application object exists.
void installAccessibleInterfaces();

// Tells assistive technology that `group` now reads as usable or as unavailable, as its controls
// are: a client keeps the states it has read until it is told of a change, and Qt tells it only
// when the widget itself is enabled or disabled.
void reportAvailabilityChanged(QWidget *group);
