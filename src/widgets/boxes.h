// The program's two modal boxes and the one seam they pass through. A test installs a recorder;
// the box is then recorded, not shown, and the handler goes on as if the user had pressed OK.
#pragma once

#include <QString>

#include <functional>

class QWidget;

struct ShownBox
{
    enum class Kind { Message, Error };
    Kind kind;
    QString caption;
    QString text;

    bool operator==(const ShownBox &) const = default;
};

using BoxRecorder = std::function<void(const ShownBox &)>;

// Installs `recorder` in place of the real boxes; an empty one brings the real boxes back.
void setBoxRecorder(BoxRecorder recorder);

// The message box: the text wrapped at half the screen's width, no icon, one "OK" that Enter and
// Esc press, centred on the free area of the screen that `window` (the program's window) is on,
// the whole frame inside it. Until the window manager tells the box its own frame, the box takes
// the window's. The box belongs to `window` (it has no task-bar entry of its own) and carries the
// program's icon; Ctrl+C copies the selected part of its text, or all of it where none is.
void showMessageBox(const QWidget *window, const QString &text);

// The error box for an error a handler could not go past: a stop icon and the error's message,
// ended with a full stop unless its last character already sorts at or before one.
void showErrorBox(const QWidget *window, const QString &errorMessage);

// The boxes' caption: the executable's file name up to its first dot, all but the first character
// in lower case.
QString applicationTitle();
