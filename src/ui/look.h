// The application-wide look the window's layout was measured for.
#pragma once

// Sets the style and the font substitutions for the whole application: captions drawn on the frame
// line of their group, and a narrow family in place of the layout's Windows font where that font
// is missing, so that every caption and item fits its control. Call it once the application object
// exists and before the window is made.
void applyLayoutLook();
