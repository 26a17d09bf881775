#include "widgets/radiogroup.h"

#include "access/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLatin1StringView>

namespace {

// A question: a group box read as Qt reads one (its items labelled by its caption), but
// unavailable while its items are, although its frame and caption keep their enabled look.
class QuestionInterface : public AccessibleReading
{
public:
    explicit QuestionInterface(RadioGroup *group)
        : AccessibleReading(
              group, QAccessible::Grouping, [group] { return group->title(); },
              [group] { return !group->itemsEnabled(); })
    {}

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = AccessibleReading::relations(match);
        if (match & QAccessible::Labelled)
            for (QRadioButton *item : static_cast<RadioGroup *>(widget())->items())
                if (QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(item))
                    related.append({labelled, QAccessible::Labelled});
        return related;
    }
};

// A question's answer, read as Qt reads a radio button (Qt 6.4's QAccessibleButton), but for its
// place: Qt gives the button's circle and text (QAccessibleButton::rect()), while the item takes
// clicks on its whole row, so a tool that follows the pointer finds it where a click chooses it.
class RadioItemInterface : public QAccessibleWidget
{
public:
    explicit RadioItemInterface(QRadioButton *item)
        : QAccessibleWidget(item, QAccessible::RadioButton)
    {
        addControllingSignal(QByteArrayLiteral("toggled(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString shown = withoutMnemonic(item()->text());
            if (!shown.isEmpty())
                return shown;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = item()->isChecked();
        state.pressed = item()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names.append(toggleAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == toggleAction())
            item()->toggle();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QRadioButton *item() const { return static_cast<QRadioButton *>(widget()); }

    // A text as shown: "&&" shows "&", a lone "&" marks the next letter as the shortcut.
    static QString withoutMnemonic(const QString &text)
    {
        QString shown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size())
                ++i;
            shown.append(text[i]);
        }
        return shown;
    }
};

QAccessibleInterface *groupInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1StringView("RadioGroup"))
        return new QuestionInterface(static_cast<RadioGroup *>(object));
    if (className == QLatin1StringView("RadioItem"))
        return new RadioItemInterface(static_cast<QRadioButton *>(object));
    return nullptr;
}

} // namespace

RadioItem::~RadioItem() = default;

bool RadioItem::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
{
    // Before the group or any of its items, all made after it, first reads as anything.
    QAccessible::installFactory(groupInterface);
}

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
