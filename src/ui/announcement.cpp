/*
 * Reads a step's actions without playing them, once to decide when to speak and once to gather the
 * lines to be spoken.
 */
#include "ui/announcement.h"

#include <QStringList>

#include <algorithm>

using namespace consult;

AnnouncementTime announcementTime(const WindowActions &actions)
{
    const bool opensBox = std::ranges::any_of(actions, [](const WindowAction &action) {
        return action.kind == WindowAction::Kind::Message ||
               action.kind == WindowAction::Kind::Error;
    });
    return opensBox ? AnnouncementTime::AfterActions : AnnouncementTime::BeforeActions;
}

QString announcementOf(const WindowActions &actions, std::optional<Control> focus)
{
    QStringList said;
    for (const WindowAction &action : actions) {
        // With no focus the optional is empty and equals no named control, so every pane's lines
        // are kept.
        if (action.kind != WindowAction::Kind::Append || action.control == focus)
            continue;
        for (const QString &line : action.lines)
            if (!line.isEmpty())
                said.append(line);
    }
    return said.join(u'\n');
}
