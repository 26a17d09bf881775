#include "widgets/radiogroup.h"

#include "widgets/accessibility.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>

RadioItem::~RadioItem() = default;

bool RadioItem::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
{}

RadioGroup::~RadioGroup() = default;

void RadioGroup::bindItems()
{
    m_items = findChildren<RadioItem *>(Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(m_items.size() == findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly).size(),
               "RadioGroup::bindItems", "a radio button in the group is not a RadioItem");
    for (int i = 0; i < m_items.size(); ++i) {
        m_buttons->addButton(m_items[i], i);
        m_items[i]->installEventFilter(this);
        connect(m_items[i], &QAbstractButton::released, this, &RadioGroup::keepFocusOnSelection);
    }
    m_lastIndex = itemIndex();
    connect(m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (QGuiApplication::mouseButtons() != Qt::NoButton &&
            m_items.contains(qobject_cast<RadioItem *>(now))) {
            m_focusTakenFrom = old;
            m_pressTookFocus = true;
        }
    });
    updateTabEntry();
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::clearSelection()
{
    // An exclusive group never lets its last checked button go.
    m_buttons->setExclusive(false);
    for (RadioItem *item : m_items)
        item->setChecked(false);
    m_buttons->setExclusive(true);
    m_lastIndex = -1;
    updateTabEntry();
}

void RadioGroup::setItemsEnabled(bool enabled)
{
    m_itemsEnabled = enabled;
    for (RadioItem *item : m_items) {
        if (!enabled && item->hasFocus())
            item->clearFocus(); // the focus stays on the window, not on the next control
        item->setEnabled(enabled);
    }
    reportAvailabilityChanged(this);
}

bool RadioGroup::itemsEnabled() const
{
    return m_itemsEnabled;
}

void RadioGroup::itemClicked(int index)
{
    updateTabEntry();
    if (index == m_lastIndex)
        return;
    m_lastIndex = index;
    Q_EMIT selected(index);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_focusBeforePress =
            m_pressTookFocus ? m_focusTakenFrom.data() : QApplication::focusWidget();
        m_pressTookFocus = false;
    }
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int from = m_items.indexOf(static_cast<RadioItem *>(watched));
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveSelection(from, -1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveSelection(from, +1);
        return true;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
}

// An arrow key selects the neighbouring item, whether or not the focused item is selected, and
// wraps around at either end.
void RadioGroup::moveSelection(int from, int step)
{
    if (from < 0 || m_items.isEmpty())
        return;
    RadioItem *next = m_items[(from + step + m_items.size()) % m_items.size()];
    next->setFocus(Qt::OtherFocusReason);
    next->click();
}

// A press takes the focus before the release decides whether the item is chosen; a press that is
// dragged off the item chooses nothing and hands the focus back: to the chosen answer, or, with
// none chosen, to where it was before the press.
void RadioGroup::keepFocusOnSelection()
{
    auto *focused = qobject_cast<RadioItem *>(QApplication::focusWidget());
    if (!focused || !m_items.contains(focused) || focused->isChecked())
        return;
    if (const int selected = itemIndex(); selected >= 0)
        m_items[selected]->setFocus(Qt::MouseFocusReason);
    else if (m_focusBeforePress && m_focusBeforePress->isEnabled())
        m_focusBeforePress->setFocus(Qt::MouseFocusReason);
    else
        focused->clearFocus();
    // The pressed item took Tab's way into the group when it took the focus (Qt's own rule for
    // exclusive buttons); Tab enters through the chosen or first item again.
    updateTabEntry();
}

void RadioGroup::updateTabEntry()
{
    const int entry = qMax(itemIndex(), 0);
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setFocusPolicy(i == entry ? Qt::StrongFocus : Qt::ClickFocus);
}
