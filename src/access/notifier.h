// New text spoken through the platform's own channel to screen readers, for what Qt's
// accessibility leaves unsaid: on Windows, a UI Automation notification raised on the window
// (notifier_windows.cpp); elsewhere nothing, since Qt hands the announcer itself to AT-SPI
// (notifier_other.cpp). CMake picks the file.
#pragma once

class QString;
class QWidget;

// Has `text` spoken for `window`, the announcer's window, where the platform has such a channel
// and a screen reader listens on it.
void raisePlatformNotification(QWidget *window, const QString &text);
