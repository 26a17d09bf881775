// The program's entry in the task bar, labelled apart from the window's caption.
#pragma once

class QWidget;

// Labels the task bar's entry of `window` with its icon text while its caption stays its own. X's
// task bars read the icon text already, so elsewhere this does nothing (taskbarentry_other.cpp).
// Windows labels an entry with the caption of the window it belongs to, so there the entry
// belongs to a window of the program's own (taskbarentry_windows.cpp): shown but of no size and
// off the screen, titled with the icon text and carrying the icon, it owns `window`, which then
// has no entry of its own. Minimising either window minimises that one and hides `window`;
// restoring it shows `window` again with the focus. Call it before `window` first shows.
void labelTaskBarEntry(QWidget *window);
