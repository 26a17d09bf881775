// The window's multi-line panes: line appends, a paste that cannot crash, and long unbroken runs
// that wrap without freezing the window.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A pane the program appends to and the user may type and paste into. A paste whose data holds
// no text does nothing: Qt 6.4's text control reads the first of the data's formats without
// asking whether there is one, so a paste from a selection or clipboard that nobody owns (whose
// data has no format at all) would crash it.
//
// A line with a run of characters far longer than a line of the pane and no break opportunity in
// it (a pasted million characters with no space) wraps anywhere, as it would anyway: see
// pane.cpp for why Qt's own wrapping of such a run would block the window for seconds.
class Pane : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Pane(QWidget *parent = nullptr);
    ~Pane() override;
    Q_DISABLE_COPY_MOVE(Pane)

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

// Appends each of `lines` on a line of its own at the end of `pane`, in one edit, and scrolls so
// that the last one shows. While the pane's text ends with a line break (or is empty) each line
// is followed by a break; when the user has typed a last line without one, that line is ended
// first, so an appended empty line then only ends it.
void appendToPane(QPlainTextEdit *pane, const QStringList &lines);

// Whether `text` holds a run of more than `longest` characters with no line-break opportunity in
// it: no space, no hyphen, nothing after which a line may end.
bool holdsUnbreakableRun(const QString &text, qsizetype longest);
