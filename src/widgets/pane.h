// Line appends to the window's multi-line panes.
#pragma once

#include <QStringList>

class QPlainTextEdit;

// Appends each of `lines` on a line of its own at the end of `pane`, in one edit, and scrolls so
// that the last one shows. While the pane's text ends with a line break (or is empty) each line
// is followed by a break; when the user has typed a last line without one, that line is ended
// first, so an appended empty line then only ends it.
void appendToPane(QPlainTextEdit *pane, const QStringList &lines);
