// What a rule asks the window to do, in order. The rules know the window's controls only by name;
// the window plays each action on the real widget.
#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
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

// The object name of the control's widget in the window's layout. A switch rather than a table in
// the enum's order, so that the compiler names any control left out.
constexpr QLatin1StringView controlName(Control control)
{
    switch (control) {
    case Control::RadioGroup1:
        return QLatin1StringView("RadioGroup1");
    case Control::RadioGroup2:
        return QLatin1StringView("RadioGroup2");
    case Control::RadioGroup3:
        return QLatin1StringView("RadioGroup3");
    case Control::RadioGroup4:
        return QLatin1StringView("RadioGroup4");
    case Control::RadioGroup5:
        return QLatin1StringView("RadioGroup5");
    case Control::GroupBox1:
        return QLatin1StringView("GroupBox1");
    case Control::Edit1:
        return QLatin1StringView("Edit1");
    case Control::Edit2:
        return QLatin1StringView("Edit2");
    case Control::Label3:
        return QLatin1StringView("Label3");
    case Control::Button4:
        return QLatin1StringView("Button4");
    case Control::Memo1:
        return QLatin1StringView("Memo1");
    case Control::Memo2:
        return QLatin1StringView("Memo2");
    case Control::Memo3:
        return QLatin1StringView("Memo3");
    }
    return {};
}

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
    std::optional<Control> control; // none for Message and Error: a box belongs to no control
    QStringList lines;              // Append only
    QString text;                   // SetText, Message and Error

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
    return {WindowAction::Kind::Message, std::nullopt, {}, std::move(text)};
}
inline WindowAction error(QString text)
{
    return {WindowAction::Kind::Error, std::nullopt, {}, std::move(text)};
}

} // namespace consult
