// The window's multi-line panes: line appends, a paste that cannot crash, and long unbroken runs
// that wrap without freezing the window.
#pragma once

#include "widgets/edithistory.h"

#include <QPlainTextEdit>
#include <QStringList>

// A pane the program appends to and the user may type and paste into. A paste whose data holds
// no text does nothing: Qt 6.4's text control reads the first of the data's formats without
// asking whether there is one, so a paste from a selection or clipboard that nobody owns (whose
// data has no format at all) would crash it.
//
// Undo and redo (the keys and the context menu's entries) reach the user's own edits only: the
// lines the program appends are its output, never undone, and the program's emptying of the pane
// leaves nothing to undo or redo. Qt's own history of the document would take an append back
// like any edit, so the pane keeps its own, an EditHistory.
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

    // The program's own edits: appended lines, the pane emptied, and the pane's text set (the
    // layout's, which hides QPlainTextEdit's own, not virtual, setter).
    void appendLines(const QStringList &lines);
    void clearLines();
    void setPlainText(const QString &text);

    // The user's last edit taken back, or the last one taken back made again; nothing where there
    // is none.
    void undoEdit();
    void redoEdit();

protected:
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The source of the document's changes while it lives: the program's appends, or the
    // history's own edits played back.
    class Changing
    {
    public:
        Changing(Pane *pane, EditHistory::Source source)
            : m_pane(pane)
        {
            pane->m_source = source;
        }
        ~Changing() { m_pane->m_source = EditHistory::Source::User; }
        Q_DISABLE_COPY_MOVE(Changing)

    private:
        Pane *m_pane;
    };

    void recordChange(int from, int charsRemoved, int charsAdded);
    void play(const std::optional<EditHistory::Step> &step);
    // The history started again from the text the pane shows.
    void restartHistory();
    QString documentText(qsizetype from, qsizetype length) const;

    EditHistory m_history;
    EditHistory::Source m_source = EditHistory::Source::User;
};

// Empties `pane` as the program does: nothing of what it held can be brought back by redo.
void clearPane(QPlainTextEdit *pane);

// Appends each of `lines` on a line of its own at the end of `pane`, in one edit, and scrolls so
// that the last one shows. While the pane's text ends with a line break (or is empty) each line
// is followed by a break; when the user has typed a last line without one, that line is ended
// first, so an appended empty line then only ends it. On a Pane the lines are the program's:
// undo passes them by.
void appendToPane(QPlainTextEdit *pane, const QStringList &lines);
