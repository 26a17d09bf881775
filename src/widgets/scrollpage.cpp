#include "widgets/scrollpage.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <utility>

namespace {

// The bar's value that shows the span [start, start + length) in a view of `view`: unchanged where
// the span shows whole; the least scroll that shows it whole where it fits; its start otherwise.
int valueShowing(int value, int start, int length, int view)
{
    if (start >= value && start + length <= value + view)
        return value;
    if (length > view || start < value)
        return start;
    return start + length - view;
}

// The bar's value that shows `part` whole along one direction, with `context` before it where the
// view holds both: unchanged where the part shows whole already.
int valueShowing(int value, std::pair<int, int> part, std::pair<int, int> context, int view)
{
    const auto [start, length] = part;
    if (start >= value && start + length <= value + view)
        return value;
    const auto [contextStart, contextLength] = context;
    if (contextLength <= view)
        return valueShowing(value, contextStart, contextLength, view);
    return valueShowing(value, start, length, view);
}

// The part of `control` that must show: a radio item's circle and caption, which take its clicks,
// not the empty rest of its row; any other control whole.
QRect partToShow(const QWidget *control)
{
    if (const auto *item = qobject_cast<const QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(item);
        option.text = item->text();
        const QRect click =
            item->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &option, item);
        return QRect(QPoint(0, 0), QPoint(click.right(), item->height() - 1));
    }
    return control->rect();
}

} // namespace

ScrollPage::ScrollPage(QWidget *page, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidget(page);
    // Whatever takes the keyboard focus, by key, click or program, is scrolled into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget()->isAncestorOf(now))
            showControl(now);
    });
}

// Tab is shown as any other focus change is. QScrollArea's own handling would centre a control
// wider than the view, so that a radio item's whole-row button would show its empty right end
// instead of its circle and text.
bool ScrollPage::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

// A control shows whole where the view can hold it (a pane, not only its cursor), and from its
// start (a pane's first lines) where it cannot; where the view holds its group's caption and frame
// too, from them on, so that an answer reached upward shows under its question. What already shows
// whole stays where it is.
void ScrollPage::showControl(const QWidget *control)
{
    const QRect part = partToShow(control).translated(control->mapTo(widget(), QPoint(0, 0)));
    QRect context = part;
    for (const QWidget *parent = control->parentWidget(); parent && parent != widget();
         parent = parent->parentWidget()) {
        if (qobject_cast<const QGroupBox *>(parent)) {
            context.setTopLeft(parent->mapTo(widget(), QPoint(0, 0)));
            break;
        }
    }
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    across->setValue(valueShowing(across->value(), {part.x(), part.width()},
                                  {context.x(), context.width()}, viewport()->width()));
    down->setValue(valueShowing(down->value(), {part.y(), part.height()},
                                {context.y(), context.height()}, viewport()->height()));
}
