#include "widgets/pane.h"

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

} // namespace

Pane::Pane(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new PaneLayout(text));
    text->setDefaultFont(font());
    setDocument(text);
}

Pane::~Pane() = default;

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

void appendToPane(QPlainTextEdit *pane, const QStringList &lines)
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

void Pane::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}
