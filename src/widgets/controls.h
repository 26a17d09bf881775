// Switching the window's controls on and off and setting their texts, as the window's rules ask.
#pragma once

#include <QString>

class QWidget;

// Makes `control` usable or not: a radio group greys its items but not its frame, a field group
// switches its fields without greying anything, any other control greys. A control that loses the
// keyboard focus so leaves it on the window itself, not on a neighbour. False for a control that
// cannot be switched (none of the above).
bool setControlUsable(QWidget *control, bool usable);

// Sets the text of an edit, or of a label, which then sizes itself to it. False for any other
// control.
bool setControlText(QWidget *control, const QString &text);
