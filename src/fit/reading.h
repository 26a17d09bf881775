// The desktop as a window's fit reads it: one reading for every window of the program.
#pragma once

#include "fit/placement.h"
#include "fit/refit.h"

class QScreen;

// The desktop of `screen` for a window framed by `frame`: Qt's logical free area and that frame;
// where the frame is told in device pixels, the free area the window system tells too, or where it
// tells none, Qt's logical frame `qtFrame` around Qt's free area.
Desktop readDesktop(const QScreen &screen, const FitFrame &frame, QMargins qtFrame);
