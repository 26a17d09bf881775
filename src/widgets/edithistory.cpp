#include "widgets/edithistory.h"

EditHistory::EditHistory()
    : m_text(QChar::ParagraphSeparator)
{}

bool EditHistory::record(qsizetype at, qsizetype removed, const QString &added, Source source)
{
    if (at < 0 || removed < 0 || at + removed > m_text.size())
        return false;
    if (source == Source::History)
        return true;
    Edit edit{at, m_text.mid(at, removed), added};
    m_text.replace(at, removed, added);
    // A reported change may be wider than what changed in it: only what differs counts.
    qsizetype same = 0;
    while (same < edit.removed.size() && same < edit.added.size() &&
           edit.removed[edit.removed.size() - 1 - same] == edit.added[edit.added.size() - 1 - same])
        ++same;
    edit.removed.chop(same);
    edit.added.chop(same);
    same = 0;
    while (same < edit.removed.size() && same < edit.added.size() &&
           edit.removed[same] == edit.added[same])
        ++same;
    edit.at += same;
    edit.removed.remove(0, same);
    edit.added.remove(0, same);
    if (edit.removed.isEmpty() && edit.added.isEmpty())
        return true;

    if (source == Source::Program) {
        // The user's typing after the appended lines starts an edit of its own.
        m_typingGoesOn = false;
        return true;
    }
    m_undone.clear();
    if (!mergeTyping(edit))
        m_done.append(edit);
    return true;
}

// Typing goes back at once as Qt's own history takes it back: a run of characters typed one
// after another, or removed one after another with Backspace or Delete, on one line.
bool EditHistory::mergeTyping(const Edit &edit)
{
    const bool typed = edit.removed.isEmpty() && edit.added.size() <= 2 &&
                       !edit.added.contains(QChar::ParagraphSeparator);
    const bool erased = edit.added.isEmpty() && edit.removed.size() <= 2 &&
                        !edit.removed.contains(QChar::ParagraphSeparator);
    const bool goesOn = m_typingGoesOn && !m_done.isEmpty();
    m_typingGoesOn = typed || erased;
    if (!goesOn || !m_typingGoesOn)
        return false;
    Edit &last = m_done.last();
    if (typed && last.removed.isEmpty() && edit.at == last.at + last.added.size()) {
        last.added += edit.added;
        return true;
    }
    if (erased && last.added.isEmpty()) {
        if (edit.at == last.at) { // Delete
            last.removed += edit.removed;
            return true;
        }
        if (edit.at + edit.removed.size() == last.at) { // Backspace
            last.at = edit.at;
            last.removed.prepend(edit.removed);
            return true;
        }
    }
    return false;
}

std::optional<EditHistory::Step> EditHistory::play(const Edit &edit, bool forward)
{
    const QString &from = forward ? edit.removed : edit.added;
    const QString &to = forward ? edit.added : edit.removed;
    // The last block's end stays: an edit that would reach it is not this text's, and none is.
    if (edit.at + from.size() >= m_text.size()) {
        m_done.clear();
        m_undone.clear();
        return std::nullopt;
    }
    m_text.replace(edit.at, from.size(), to);
    m_typingGoesOn = false;
    return Step{edit.at, from.size(), to, edit.at + to.size()};
}

std::optional<EditHistory::Step> EditHistory::undo()
{
    if (m_done.isEmpty())
        return std::nullopt;
    const Edit edit = m_done.takeLast();
    std::optional<Step> step = play(edit, false);
    if (step)
        m_undone.append(edit);
    return step;
}

std::optional<EditHistory::Step> EditHistory::redo()
{
    if (m_undone.isEmpty())
        return std::nullopt;
    const Edit edit = m_undone.takeLast();
    std::optional<Step> step = play(edit, true);
    if (step)
        m_done.append(edit);
    return step;
}

void EditHistory::restart(const QString &text)
{
    m_text = text;
    m_done.clear();
    m_undone.clear();
}
