// What the whole application needs before the window is made.
#pragma once

// Sets the style and the font substitutions the window's layout was measured for (captions drawn
// on the frame line of their group, and a narrow family in place of the layout's Windows font
// where that font is missing, so that every caption and item fits its control), and installs the
// accessible interfaces of our widgets. Call it once the application object exists.
void setUpApplication();
