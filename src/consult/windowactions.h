// What a rule asks the window to do, in order. The rules know the window's controls only by name;
// the window plays each action on the real widget.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

namespace consult {

enum class Control : std::uint8_t {
    RadioGroup1, // the certificates question
    RadioGroup2, // the diploma question
    RadioGroup3, // the work question
    RadioGroup4, // the payment question
    RadioGroup5, // the skills question
    GroupBox1,   // the score entry's two fields
    Edit1,       // the score's whole part
    Edit2,       // the score's fractional part
    Label3,      // the accepted score
    Button4,     // "enter the score"
    Memo1,       // the requests pane: the questions
    Memo2,       // the help pane
    Memo3,       // the conclusions pane
};
inline constexpr int kControlCount = int(Control::Memo3) + 1;

struct WindowAction
{
    enum class Kind : std::uint8_t {
        Append,         // append `lines` to a pane, each on a line of its own
        Clear,          // empty a pane
        Enable,         // make a control usable
        Disable,        // make a control unusable
        ClearSelection, // unselect a radio group without firing its handler
        SetText,        // set the text of an edit or a label to `text`
        Message,        // the modal message box with `text`
        Error,          // the error box with the error message `text`
    };

    Kind kind;
    Control control = Control::Memo1; // unused by Message and Error
    QStringList lines;                // Append only
    QString text;                     // SetText, Message and Error

    bool operator==(const WindowAction &) const = default;
};

using WindowActions = QList<WindowAction>;

inline WindowAction append(Control pane, QStringList lines)
{
    return {WindowAction::Kind::Append, pane, std::move(lines), {}};
}
inline WindowAction clear(Control pane)
{
    return {WindowAction::Kind::Clear, pane, {}, {}};
}
inline WindowAction enable(Control control)
{
    return {WindowAction::Kind::Enable, control, {}, {}};
}
inline WindowAction disable(Control control)
{
    return {WindowAction::Kind::Disable, control, {}, {}};
}
inline WindowAction clearSelection(Control group)
{
    return {WindowAction::Kind::ClearSelection, group, {}, {}};
}
inline WindowAction setText(Control control, QString text)
{
    return {WindowAction::Kind::SetText, control, {}, std::move(text)};
}
inline WindowAction message(QString text)
{
    return {WindowAction::Kind::Message, Control::Memo1, {}, std::move(text)};
}
inline WindowAction error(QString text)
{
    return {WindowAction::Kind::Error, Control::Memo1, {}, std::move(text)};
}

} // namespace consult
