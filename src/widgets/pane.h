// The window's multi-line panes: line appends, and a paste that cannot crash.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A pane the program appends to and the user may type and paste into. A paste whose data holds
// no text does nothing: Qt 6.4's text control reads the first of the data's formats without
// asking whether there is one, so a paste from a selection or clipboard that nobody owns (whose
// data has no format at all) would crash it.
class Pane : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

// Appends each of `lines` on a line of its own at the end of `pane`, in one edit, and scrolls so
// that the last one shows. While the pane's text ends with a line break (or is empty) each line
// is followed by a break; when the user has typed a last line without one, that line is ended
// first, so an appended empty line then only ends it.
void appendToPane(QPlainTextEdit *pane, const QStringList &lines);
