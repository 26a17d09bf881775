#include "widgets/pane.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace {

// Far more than a line of a pane holds at any scale, so a run this long is broken inside itself
// whichever way the pane wraps.
constexpr qsizetype kLongestWrappedRun = 1000;

// Whether `text` holds a run of more than `longest` characters with no line-break opportunity in
// it: no space, no hyphen, nothing after which a line may end.
bool holdsUnbreakableRun(const QString &text, qsizetype longest)
{
    if (text.size() <= longest)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype runStart = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        if (at - runStart > longest)
            return true;
        runStart = at;
    }
    return false;
}

// The panes' own layout: the plain-text layout of Qt, but a paragraph that holds a run longer
// than kLongestWrappedRun with no break opportunity is laid out with QTextOption::WrapAnywhere.
//
// Why: the panes wrap at word boundaries, or anywhere where a word is longer than a line
// (WrapAtWordBoundaryOrAnywhere). For every line Qt 6.4 first measures the whole rest of the word
// to learn that it does not fit, and only then breaks it where the line is full; so a paragraph
// that is one run of n characters costs n * n / (characters per line): about 20 s for a pasted
// million characters, again on every key or append in that paragraph, as each edit lays the
// paragraph out again. WrapAnywhere breaks the run at the same places, where each line is full,
// in time linear in n. Only such paragraphs change mode (their shorter words, if any, may then
// break inside too); every other paragraph wraps at word boundaries as before.
//
// The mode comes from the document's default text option, which Qt reads as it lays out each
// paragraph, and a paragraph is laid out only in documentChanged() and blockBoundingRect(): the
// option is switched to WrapAnywhere around those two calls for such a paragraph. Setting the
// option calls documentChanged() on the whole document, which would drop every paragraph's
// layout; those calls are our own and are passed over.
class PaneLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        const auto self = const_cast<PaneLayout *>(this);
        const WrapAnywhere scope(self, block.isValid() && block.layout()->lineCount() == 0 &&
                                           holdsLongRun(block));
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        if (m_switchingOption)
            return;
        const WrapAnywhere scope(this, holdsLongRun(document()->findBlock(from)));
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    static bool holdsLongRun(const QTextBlock &block)
    {
        return block.isValid() && block.length() > kLongestWrappedRun &&
               holdsUnbreakableRun(block.text(), kLongestWrappedRun);
    }

    // The document's wrap mode set to WrapAnywhere while it lives, when `on`.
    class WrapAnywhere
    {
    public:
        WrapAnywhere(PaneLayout *layout, bool on)
            : m_layout(on ? layout : nullptr)
        {
            if (m_layout)
                m_mode = m_layout->setWrapMode(QTextOption::WrapAnywhere);
        }
        ~WrapAnywhere()
        {
            if (m_layout)
                m_layout->setWrapMode(m_mode);
        }
        Q_DISABLE_COPY_MOVE(WrapAnywhere)

    private:
        PaneLayout *m_layout;
        QTextOption::WrapMode m_mode = QTextOption::WrapAnywhere;
    };

    // Sets the document's wrap mode without a relayout; returns the mode it had.
    QTextOption::WrapMode setWrapMode(QTextOption::WrapMode mode)
    {
        QTextOption option = document()->defaultTextOption();
        const QTextOption::WrapMode before = option.wrapMode();
        option.setWrapMode(mode);
        m_switchingOption = true;
        document()->setDefaultTextOption(option);
        m_switchingOption = false;
        return before;
    }

    bool m_switchingOption = false;
};

void appendAtEnd(QPlainTextEdit *pane, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    // The text ends with a break exactly when its last block is empty.
    const bool endsWithBreak = pane->document()->lastBlock().length() <= 1;
    QString text = lines.join(u'\n');
    if (endsWithBreak)
        text.append(u'\n');
    else
        text.prepend(u'\n');

    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    pane->setTextCursor(cursor);
    pane->ensureCursorVisible();
}

} // namespace

// The pane's history of the user's edits.
//
// Qt's history of a document holds every edit, the program's appends among them, and has no way
// to leave one out but to switch the history off, which empties it. The document's history is
// therefore off, and the pane records each change in its own, from the document's report of it:
// where it was and how many characters went and came.
Pane::Pane(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new PaneLayout(text));
    text->setDefaultFont(font());
    text->setUndoRedoEnabled(false);
    setDocument(text);
    connect(text, &QTextDocument::contentsChange, this, &Pane::recordChange);
}

QString Pane::documentText(qsizetype from, qsizetype length) const
{
    // A cursor stops before the last block's end, which the document always holds.
    const qsizetype last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(int(qMin(from, last)));
    cursor.setPosition(int(qMin(from + length, last)), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    if (from + length > last)
        text.append(QChar::ParagraphSeparator);
    return text;
}

void Pane::restartHistory()
{
    m_history.restart(documentText(0, document()->characterCount()));
}

void Pane::recordChange(int from, int /*charsRemoved*/, int charsAdded)
{
    if (m_source == EditHistory::Source::History)
        return; // the history's own step, already in its text
    // The document reports at times a change that its length does not bear out (setting a text
    // reports its first block's end as removed, then inserted): what came is what it reports,
    // what went is what makes up the length.
    const qsizetype length = document()->characterCount();
    const qsizetype removed = charsAdded - (length - m_history.text().size());
    // Where that is not the text the history holds, it starts again from what the pane shows.
    if (!m_history.record(from, removed, documentText(from, charsAdded), m_source))
        restartHistory();
}

void Pane::play(const std::optional<EditHistory::Step> &step)
{
    if (!step)
        return;
    QTextCursor cursor(document());
    {
        const Changing changing(this, EditHistory::Source::History);
        cursor.setPosition(int(step->at));
        cursor.setPosition(int(step->at + step->length), QTextCursor::KeepAnchor);
        if (step->text.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(step->text);
    }
    cursor.setPosition(int(step->cursor));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void Pane::undoEdit()
{
    play(m_history.undo());
}

void Pane::redoEdit()
{
    play(m_history.redo());
}

void Pane::appendLines(const QStringList &lines)
{
    const Changing changing(this, EditHistory::Source::Program);
    appendAtEnd(this, lines);
}

void Pane::setPlainText(const QString &text)
{
    {
        const Changing changing(this, EditHistory::Source::Program);
        QPlainTextEdit::setPlainText(text);
    }
    restartHistory();
}

void Pane::clearLines()
{
    {
        const Changing changing(this, EditHistory::Source::Program);
        clear();
    }
    restartHistory();
}

// Undo and redo by key: Qt's, and Ctrl+Y for redo everywhere, as Windows has it.
void Pane::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Redo) ||
        event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        event->keyCombination() ==
            QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
        redoEdit();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt's menu, with its Undo and Redo taken to the pane's own history.
void Pane::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char *, void (Pane::*)()> entries[] = {{"edit-undo", &Pane::undoEdit},
                                                                 {"edit-redo", &Pane::redoEdit}};
    for (const auto &[name, step] : entries) {
        QAction *action = menu->findChild<QAction *>(QLatin1StringView(name));
        if (!action)
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, step);
        action->setEnabled(step == &Pane::undoEdit ? m_history.canUndo() : m_history.canRedo());
    }
    menu->popup(event->globalPos());
}

Pane::~Pane() = default;

void appendToPane(QPlainTextEdit *pane, const QStringList &lines)
{
    if (auto *own = qobject_cast<Pane *>(pane))
        own->appendLines(lines);
    else
        appendAtEnd(pane, lines);
}

void clearPane(QPlainTextEdit *pane)
{
    if (auto *own = qobject_cast<Pane *>(pane))
        own->clearLines();
    else
        pane->clear();
}

void Pane::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}
