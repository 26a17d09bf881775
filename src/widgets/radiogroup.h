// A framed group of radio items that answers one question. It reports the selected item as an
// index, or -1, and emits `selected` only when the user picks an item that was not selected
// before: with the mouse, Space, or the arrow keys. Loading and `clearSelection` emit nothing.
//
// Tab reaches the group through one item only: the selected one, or the first when nothing is
// selected (focused, not selected), so that a keyboard alone can answer every question.
// Disabling the group greys its items while its frame and caption keep their look; assistive
// technology reads the group as unavailable too, as its items are.
//
// An item takes clicks on its whole row, and no click leaves the focus on an unselected item: a
// press dragged off it hands the focus back to the selected item, or, with nothing selected, to
// where the focus was before the press. So Tab and Space never meet an answer the user did not
// choose.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QRadioButton>

class QButtonGroup;

// One answer of a RadioGroup: its row is all button, not only its circle and text.
class RadioItem : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
    ~RadioItem() override;
    Q_DISABLE_COPY_MOVE(RadioItem)

protected:
    bool hitButton(const QPoint &pos) const override;
};

class RadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit RadioGroup(QWidget *parent = nullptr);
    ~RadioGroup() override;
    Q_DISABLE_COPY_MOVE(RadioGroup)

    // Takes the items laid out inside the group, in the order they were made. Every radio button
    // in the group must be an item (in Designer: promoted to RadioItem).
    void bindItems();

    int itemIndex() const;
    void clearSelection();

    void setItemsEnabled(bool enabled);
    bool itemsEnabled() const;

    QList<RadioItem *> items() const { return m_items; }

Q_SIGNALS:
    void selected(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void itemClicked(int index);
    void moveSelection(int from, int step);
    void keepFocusOnSelection();
    void updateTabEntry();

    QButtonGroup *m_buttons = nullptr;
    QList<RadioItem *> m_items;
    // Where the focus was before the latest press on an item; a press on an item without the focus
    // gives it the focus before the item sees the press.
    QPointer<QWidget> m_focusBeforePress;
    QPointer<QWidget> m_focusTakenFrom;
    bool m_pressTookFocus = false;
    int m_lastIndex = -1;
    bool m_itemsEnabled = true;
};
