// When the window is fitted to its screen again, as what the fit came from changes.
#pragma once

#include <QMargins>
#include <QRect>

#include <optional>

// The window manager's frame in the pixels it is told in, and whether they are device pixels.
struct FitFrame
{
    QMargins margins;
    bool device = false;
    bool operator==(const FitFrame &) const = default;
};

// What the window and its desktop show when something may call for the fit to be made again.
struct RefitFacts
{
    enum class Cue {
        Shown,          // the window shows, or its frame is looked for again
        Moved,          // the window moved or was resized
        Settled,        // the window system has played the last fit back
        DesktopChanged, // the free area changed, or the window went to another screen
    };
    Cue cue = Cue::Shown;
    // The frame told now, if it is told (on DesktopChanged, looked for only once one was told).
    std::optional<FitFrame> told;
    FitFrame fitted;         // the frame the window was last fitted to
    bool fittedTold = false; // whether that frame is the window manager's own
    bool userState = false;  // maximised, full screen or minimised
    bool settling = false;   // the window system may still be playing the last fit back
    bool userPlaced = false; // the user has moved or resized the window
    QRect window;            // the window's place and client size now
    QRect fit;               // the place and client size of the last fit
    // On Settled: whether the framed window lies outside the free area, where both are told.
    std::optional<bool> outside;
    int refits = 0; // fits made again, on Settled, for lying outside
};

enum class Refit {
    Nothing,
    Fit,        // fit again, to the frame told, or where none is, to the one fitted to
    TakeAsUsers // the window's size and place are the user's from now on
};

Refit decideRefit(const RefitFacts &facts);
