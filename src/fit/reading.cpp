/*
 * Pairs a free area with a frame in the same pixel unit, so that a fit compares like with like.
 */
#include "fit/reading.h"

#include "platform/desktop.h"

#include <QScreen>

Desktop readDesktop(const QScreen &screen, const FitFrame &frame, QMargins qtFrame)
{
    Desktop desktop{screen.availableGeometry(), frame.margins, 1, screen.geometry().topLeft(),
                    frame.margins};
    if (!frame.device)
        return desktop;
    if (const std::optional<QRect> available = toldFreeArea(screen))
        return {*available, frame.margins, screen.devicePixelRatio(), desktop.origin, qtFrame};
    // The told margins are device pixels, which would not match the logical free area kept here at
    // ratio 1.
    desktop.frame = desktop.logicalFrame = qtFrame;
    return desktop;
}
