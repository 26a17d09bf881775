// The history of the user's own edits of a pane's text, kept apart from the program's appends.
#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the user did to a text, to take back and make again, among the program's edits of the same
// text, which are never taken back. The text is held as a document holds it: its block breaks as
// U+2029, and its last block's end, which no edit removes, as its last character.
//
// An edit of the user's stays right to undo across the program's appends: the program appends at
// the end, after every place that the user's earlier edits touched, so once the later edits are
// undone, the text before the appended lines is the text that edit left.
class EditHistory
{
public:
    // Who made a change of the text: the user, the program, or the history itself playing an
    // edit back (already in the text by then: undo and redo apply their own step).
    enum class Source { User, Program, History };

    // A change to play on the text: at `at`, `length` characters become `text`, with the cursor
    // then at `cursor`.
    struct Step
    {
        qsizetype at = 0;
        qsizetype length = 0;
        QString text;
        qsizetype cursor = 0;
        bool operator==(const Step &) const = default;
    };

    // An empty document's text: its last block's end alone.
    EditHistory();

    // At `at`, `removed` characters of the text became `added`. False where that does not fit the
    // text; the caller then starts again with restart().
    bool record(qsizetype at, qsizetype removed, const QString &added, Source source);

    // The user's last edit taken back, or the last one taken back made again, already applied to
    // the text: the step to play on what shows it. Nothing where there is none; where the edit no
    // longer fits the text, nothing, and the history is emptied.
    std::optional<Step> undo();
    std::optional<Step> redo();
    bool canUndo() const { return !m_done.isEmpty(); }
    bool canRedo() const { return !m_undone.isEmpty(); }

    // The text replaced by `text`, with nothing to undo or redo.
    void restart(const QString &text);

    const QString &text() const { return m_text; }

private:
    // At `at`, `removed` became `added`.
    struct Edit
    {
        qsizetype at = 0;
        QString removed;
        QString added;
    };

    bool mergeTyping(const Edit &edit);
    std::optional<Step> play(const Edit &edit, bool forward);

    QString m_text;
    QList<Edit> m_done;
    QList<Edit> m_undone;
    bool m_typingGoesOn = false; // the next typed character joins the last edit
};
