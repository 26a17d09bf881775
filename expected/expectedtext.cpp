// Prints what the scripts that drive the program from outside need from the tests' expected side,
// in UTF-8:
//
//   expectedtext diplomaQuestion       the question the requests pane asks once a score is accepted
//   expectedtext centre Memo1          "X Y": the middle of a control, in the window's coordinates
//   expectedtext centre RadioGroup3 1  "X Y": the middle of a radio group's item, counted from 0
#include "expected.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const expected::LayoutControl *layoutControl(const char *name)
{
    for (const expected::LayoutControl &control : expected::layout) {
        if (std::strcmp(control.name, name) == 0)
            return &control;
    }
    return nullptr;
}

// A control's place in the window: its own, plus its parents'.
QRect inWindow(const expected::LayoutControl &control)
{
    if (!*control.parent)
        return control.geometry;
    return control.geometry.translated(inWindow(*layoutControl(control.parent)).topLeft());
}

// A radio group's items stand in one column under its caption line, each an equal share of the
// height below it; a radio item takes a click anywhere on its row, as a Windows one does.
QRect item(const expected::LayoutControl &group, int index)
{
    const auto question =
        std::find(expected::questionCaptions.begin(), expected::questionCaptions.end(), group.text);
    if (question == expected::questionCaptions.end())
        return {};
    const int count =
        int(expected::questionItems[question - expected::questionCaptions.begin()].size());
    if (index < 0 || index >= count)
        return {};
    constexpr int captionHeight = 14; // the caption's line at the layout's font
    const QRect rows = inWindow(group).adjusted(0, captionHeight, 0, 0);
    const int top = rows.top() + rows.height() * index / count;
    const int bottom = rows.top() + rows.height() * (index + 1) / count;
    return {rows.left(), top, rows.width(), bottom - top};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "diplomaQuestion") == 0) {
        std::fputs(expected::diplomaQuestion.toUtf8().constData(), stdout);
        return 0;
    }
    const expected::LayoutControl *named =
        (argc == 3 || argc == 4) && std::strcmp(argv[1], "centre") == 0 ? layoutControl(argv[2])
                                                                        : nullptr;
    if (named) {
        const QRect place = argc == 3 ? inWindow(*named)
                            : named->kind == expected::Kind::RadioGroup
                                ? item(*named, std::atoi(argv[3]))
                                : QRect();
        if (place.isValid()) {
            std::printf("%d %d", place.center().x(), place.center().y());
            return 0;
        }
    }
    std::fputs("usage: expectedtext diplomaQuestion | centre CONTROL [ITEM]\n", stderr);
    return 2;
}
