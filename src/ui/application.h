// What the whole application needs before the window is made.
#pragma once

// Starts the check of the session bus, which has the program pass over a bus that does not answer
// (and, before Qt 6.8, lets it run while Qt sets itself up, to be decided by setUpApplication()).
// Call it before the application object is made.
void prepareApplication();

// Sets the style and the font substitutions the window's layout was measured for (captions drawn
// on the frame line of their group, and a narrow family in place of the layout's Windows font
// where that font is missing, so that every caption and item fits its control), and installs the
// accessible interfaces of our widgets, and gives every window the program's icon. Call it once the
// application object exists.
void setUpApplication();

// Loads Qt's own translation for the system's language, so that Qt's texts (the panes' and
// fields' context menus, among them) read as the rest of the window does. It is looked for where
// Qt keeps its translations: Debian's qt6-translations-l10n, or translations\ beside the program
// on Windows. False where there is none to load, English among them; Qt's texts stay English.
bool loadQtTranslations();
