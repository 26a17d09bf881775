#include "widgets/scrollpage.h"

#include <QApplication>
#include <QScrollBar>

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

QSize ScrollPage::barExtents() const
{
    return {verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()};
}

// Tab is shown as any other focus change is. QScrollArea's own handling would centre a control
// wider than the view, so that a radio item's whole-row button would show its empty right end
// instead of its circle and text.
bool ScrollPage::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

// A control shows whole where the view can hold it (a pane, not only its cursor), and from its
// start (a radio item's circle and text, a pane's first lines) where it cannot.
void ScrollPage::showControl(const QWidget *control)
{
    const QRect shown(control->mapTo(widget(), QPoint(0, 0)), control->size());
    QScrollBar *across = horizontalScrollBar();
    QScrollBar *down = verticalScrollBar();
    across->setValue(valueShowing(across->value(), shown.x(), shown.width(), viewport()->width()));
    down->setValue(valueShowing(down->value(), shown.y(), shown.height(), viewport()->height()));
}
