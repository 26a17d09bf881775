// The style the window is drawn in, chosen by platform: its group captions sit on the frame line,
// as the layout was drawn for. Windows' own style draws them there, so on Windows the system's
// style stays (windowstyle_windows.cpp); elsewhere the classic style of classicstyle.h draws them
// (windowstyle_other.cpp). CMake picks the file.
#pragma once

// Gives the application the window's style. Call it once the application object exists.
void setWindowStyle();
