#include "widgets/pane.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
