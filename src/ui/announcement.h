// What a screen reader is told of a step: the new lines it would not read by itself, and when in
// the step they are spoken.
#pragma once

#include "consult/windowactions.h"

#include <QString>

#include <cstdint>
#include <optional>

// A screen reader works through a step's accessibility events in order, some 20 ms each: the new
// lines are spoken first, before a restart's burst of emptied panes and answers changing state,
// but after the boxes a step opens, which are read as they show.
enum class AnnouncementTime : std::uint8_t {
    BeforeActions, // spoken before the step's actions are played
    AfterActions,  // spoken once they all are: the step opens a box
};
AnnouncementTime announcementTime(const consult::WindowActions &actions);

// The lines that `actions` append to the panes, in their order, as one announcement of a line
// each: but the empty ones and those of the pane that has the focus (`focus`), whose new text a
// screen reader presents by itself. Empty where nothing is left to say.
QString announcementOf(const consult::WindowActions &actions,
                       std::optional<consult::Control> focus);
