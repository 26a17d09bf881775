// Switching the window's controls on and off and setting their texts, as the window's rules ask.
#pragma once

#include <QString>

class QLabel;
class QWidget;

// Makes `control` usable or not: a radio group greys its items but not its frame, a field group
// switches its fields without greying anything, any other control greys. A control that loses the
// keyboard focus so leaves it on the window itself, not on a neighbour. False for a control that
// cannot be switched (none of the above).
bool setControlUsable(QWidget *control, bool usable);

// Sizes a label to its text, and to at least a line of its font: an empty label would otherwise
// take the height of an empty line, which some fonts make a pixel short of a line of text.
void fitLabelToText(QLabel *label);

// Sets the text of an edit, or of a label, which then sizes itself to it (fitLabelToText). False
// for any other control.
bool setControlText(QWidget *control, const QString &text);
