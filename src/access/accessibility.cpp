#include "access/accessibility.h"

#include <QLabel>
#include <QLatin1StringView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

QtMessageHandler previousHandler = nullptr;

// Once the accessibility bus is gone, Qt reports every key event it can no longer hand to
// assistive technology, one line per key press for the rest of the run (Qt 6.4 connects to a new
// bus only at start): the first says so, the rest are dropped.
void reportLostBusOnce(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static bool reported = false;
    if (message.startsWith(QLatin1StringView("QSpiApplication::keyEventError"))) {
        if (std::exchange(reported, true))
            return;
        previousHandler(type, context,
                        message + QLatin1StringView(" (assistive technology no longer reaches the "
                                                    "program; later key events go unreported)"));
        return;
    }
    previousHandler(type, context, message);
}

// Every one-line field, read as Qt reads it but for two things. It stands in for Qt 6.4's
// QAccessibleLineEdit, whose QAccessibleLineEdit::attributes() gives each character a run that
// ends where it starts, so that a screen reader that joins the runs up reads the field without its
// last character ("18" for 185): here the field's text is one run, with no attributes. And
// QAccessibleLineEdit::characterRect() places the characters as if the text never scrolled: here
// they are where the field draws them. Delete it once Qt's own does both.
class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit LineEditInterface(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? field()->text() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // ---- The text
    QString text(int start, int end) const override
    {
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override
    {
        field()->setSelection(start, end - start);
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }

    // Where a character is drawn, on the screen. A text wider than the field scrolls inside it; how
    // far, only the field knows, and it tells where its cursor is drawn, so the characters are
    // placed from there. The text is laid out once for as long as it and the font stay the same:
    // measured again on each call, a field of a million characters would cost a screen reader a
    // third of a second for each character it asks about.
    QRect characterRect(int offset) const override
    {
        const QString shown = field()->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        QStyleOptionFrame option;
        option.initFrom(field());
        option.rect = field()->rect();
        option.lineWidth =
            field()->hasFrame()
                ? field()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field())
                : 0;
        const QRect contents = field()
                                   ->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &option, field())
                                   .marginsRemoved(field()->textMargins());
        const QTextLine line = laidOut(shown).lineAt(0);
        const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int textLeft =
            cursor.left() + kCursorRectLead - qRound(line.cursorToX(field()->cursorPosition()));
        const int from = qRound(line.cursorToX(offset));
        const int to = qRound(line.cursorToX(offset + 1));
        const int height = field()->fontMetrics().height();
        const QRect character(textLeft + qMin(from, to),
                              contents.top() + (contents.height() - height) / 2,
                              qMax(qAbs(to - from), 1), height);
        return character.translated(field()->mapToGlobal(QPoint(0, 0)));
    }

    // ---- Editing
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        field()->setText(field()->text().replace(start, end - start, text));
        field()->setCursorPosition(start + int(text.size()));
    }

private:
    // How far left of the cursor QLineEdit's cursor rectangle starts (QWidgetLineControl::
    // rectForPos() in Qt 6.4).
    static constexpr int kCursorRectLead = 5;

    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    // `text` laid out on one line in the field's font, as it was last time if neither changed.
    const QTextLayout &laidOut(const QString &text) const
    {
        if (!m_layout || m_layout->text() != text || m_layout->font() != field()->font()) {
            m_layout = std::make_unique<QTextLayout>(text, field()->font());
            // As the field lays it out: a space at the end takes its width.
            QTextOption option = m_layout->textOption();
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            m_layout->setTextOption(option);
            m_layout->setCacheEnabled(true);
            m_layout->beginLayout();
            m_layout->createLine();
            m_layout->endLayout();
        }
        return *m_layout;
    }

    mutable std::unique_ptr<QTextLayout> m_layout;
};

// Whether another label names `label` as its buddy: it then shows a value under that caption.
bool isCaptioned(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return false;
    const QList<QLabel *> siblings = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    return std::ranges::any_of(
        siblings, [label](const QLabel *sibling) { return sibling->buddy() == label; });
}

QAccessibleInterface *ourInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1StringView("QLabel") && isCaptioned(static_cast<QLabel *>(widget))) {
        // A value shown under a caption reads as itself, nothing while it is empty: Qt would read
        // an empty one by its caption.
        auto *label = static_cast<QLabel *>(widget);
        return new AccessibleReading(widget, QAccessible::StaticText,
                                     [label] { return label->text(); });
    }
    if (className == QLatin1StringView("QLineEdit") &&
        static_cast<QLineEdit *>(widget)->echoMode() == QLineEdit::Normal)
        return new LineEditInterface(static_cast<QLineEdit *>(widget));
    // A plain widget at the top would read as a filler: it is a window, named by its caption.
    if (className == QLatin1StringView("QWidget") && widget->isWindow())
        return new AccessibleReading(widget, QAccessible::Window,
                                     [widget] { return widget->windowTitle(); });
    return nullptr;
}

} // namespace

AccessibleReading::AccessibleReading(QWidget *widget, QAccessible::Role role,
                                     std::function<QString()> name,
                                     std::function<bool()> unavailable)
    : QAccessibleWidget(widget, role)
    , m_name(std::move(name))
    , m_unavailable(std::move(unavailable))
{}

QString AccessibleReading::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? m_name() : QAccessibleWidget::text(t);
}

QAccessible::State AccessibleReading::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (m_unavailable && m_unavailable())
        state.disabled = true;
    return state;
}

void installAccessibleInterfaces()
{
    QAccessible::installFactory(ourInterface);
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(reportLostBusOnce);
}

void reportAvailabilityChanged(QWidget *group)
{
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(group, changed);
    QAccessible::updateAccessibility(&event);
}
