// The window's style off Windows: Qt's classic "Windows" style, which draws group captions on the
// frame line as Windows does, made to read right under a dark palette too. There the classic style
// draws a closed control's text over a copy in the palette's light colour, the brightest of a dark
// palette, and a closed answer's circle filled with the button colour, lighter than the base
// colour of an open one, whose shaded edges vanish into the dark background besides.
#pragma once

class QStyle;

// A new classic style that draws closed controls dimmer than open ones, and open answers' circles
// clear of the background, under a dark palette; under a light one it draws exactly as the
// classic style does. The caller owns it.
QStyle *newClassicStyle();
