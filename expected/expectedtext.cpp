// Prints what the scripts that use the installed program under Wine need from the tests' expected
// side, in UTF-8:
//
//   expectedtext diplomaQuestion     the question the requests pane asks once a score is accepted
//   expectedtext centre Memo1        "X Y": the middle of a control, in the window's coordinates
#include "expected.h"

#include <cstdio>
#include <cstring>

namespace {

// A control's place in the window: its own, plus its parents'.
QRect inWindow(const char *name)
{
    for (const expected::LayoutControl &control : expected::layout) {
        if (std::strcmp(control.name, name) == 0) {
            if (!*control.parent)
                return control.geometry;
            return control.geometry.translated(inWindow(control.parent).topLeft());
        }
    }
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "diplomaQuestion") == 0) {
        std::fputs(expected::diplomaQuestion.toUtf8().constData(), stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "centre") == 0) {
        const QRect control = inWindow(argv[2]);
        if (control.isValid()) {
            std::printf("%d %d", control.center().x(), control.center().y());
            return 0;
        }
    }
    std::fputs("usage: expectedtext diplomaQuestion | centre CONTROL\n", stderr);
    return 2;
}
