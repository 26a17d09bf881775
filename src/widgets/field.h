// The window's one-line entry fields: a QLineEdit that stays idle while it holds a huge text.
#pragma once

#include <QLineEdit>

// A one-line field that holds any text, of any length, and shows it as QLineEdit does; but while
// its text is huge (longer than it could ever show by far), its cursor is shown steadily instead
// of blinking. Why: Qt 6.4's QLineEdit::paintEvent measures the bounding box of the whole text,
// shaping all of it again, on every paint, and the blink repaints the field twice a second, so a
// field holding 300,000 mixed-script characters kept half a core busy while the window sat idle
// (and screen readers waited on it). For the same reason a key released in it repaints nothing
// then: QLineEdit's release only restarts the blink, showing the cursor that is shown already.
// Every other paint is left to QLineEdit.
class Field : public QLineEdit
{
    Q_OBJECT

public:
    explicit Field(QWidget *parent = nullptr);
    ~Field() override;
    Q_DISABLE_COPY_MOVE(Field)

    // From how many characters (UTF-16 units) on the cursor stops blinking.
    static constexpr qsizetype kSteadyCursorFrom = 5000;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // QLineEdit's inner text control, whose timer blinks the cursor.
    QObject *m_control = nullptr;
    // Whether the blink has the cursor shown now, as far as the field has seen.
    bool m_cursorShown = true;
};
