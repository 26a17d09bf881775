#include "fit/refit.h"

namespace {

// How many times a fit that lies outside the free area is made again.
constexpr int kRefits = 2;
// How far, in the Manhattan length of logical pixels, the window system may put a window from
// where it was asked to (its rounding of the frame).
constexpr int kPlaceSlack = 2;

} // namespace

Refit decideRefit(const RefitFacts &facts)
{
    using Cue = RefitFacts::Cue;
    switch (facts.cue) {
    case Cue::DesktopChanged:
        return !facts.userPlaced && (!facts.fittedTold || facts.told) ? Refit::Fit : Refit::Nothing;
    case Cue::Settled:
        // Qt places the window by the frame it knows then: a frame told meanwhile can leave it a
        // pixel or two over the edge.
        return !facts.userPlaced && facts.fittedTold && facts.fitted.device &&
                       facts.refits < kRefits && facts.outside.value_or(false)
                   ? Refit::Fit
                   : Refit::Nothing;
    case Cue::Shown:
    case Cue::Moved:
        break;
    }
    // Maximised, full screen or minimised, the window is the user's to size, and its frame the
    // window manager's state's (a maximised frame has no borders).
    if (facts.userState)
        return Refit::TakeAsUsers;
    // The frame is told only once the window shows, and may change later (another window manager
    // takes the window). The first frame told is fitted to wherever it differs from the one
    // assumed.
    if (!facts.told)
        return Refit::Nothing;
    if (!facts.fittedTold)
        return *facts.told != facts.fitted ? Refit::Fit : Refit::Nothing;
    if (*facts.told != facts.fitted)
        return facts.userPlaced ? Refit::Nothing : Refit::Fit;
    // A move or resize that is not the fit's own, for the frame it was fitted to, is the user's.
    if (facts.cue == Cue::Moved && !facts.settling &&
        (facts.window.size() != facts.fit.size() ||
         (facts.window.topLeft() - facts.fit.topLeft()).manhattanLength() > kPlaceSlack))
        return Refit::TakeAsUsers;
    return Refit::Nothing;
}
