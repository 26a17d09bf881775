// Keeps a window fitted to its screen: the size and place worked out by fitWindow, made again
// whenever what they came from changes (the frame the window manager tells, the free area a panel
// leaves, the screen the window is on), until the user moves or resizes the window: their size then
// stays, and the page's scroll bars follow it.
#pragma once

#include "fit/refit.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <optional>

class QScreen;
class QScrollArea;
class QWidget;

class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Fits `window`, which shows `page` and its scroll bars, with its frame's top-left corner at
    // `position` where the free area has room, and `assumedFrame` until the window manager tells
    // its own.
    ScreenFit(QWidget *window, QScrollArea *page, QPoint position, QMargins assumedFrame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<FitFrame> toldFrame(bool orQts) const;
    void fit(const FitFrame &frame);
    void followScreen();
    // What the fit knows of the window, for `cue`.
    RefitFacts facts(RefitFacts::Cue cue) const;
    void play(const RefitFacts &facts);
    void check(bool moved, bool orQtsFrame);
    void fitAgain();
    void checkPlacement();

    QWidget *m_window;
    QScrollArea *m_page;
    QPoint m_position;
    FitFrame m_frame;    // the frame the window was last fitted to
    bool m_told = false; // whether that frame is the window manager's
    bool m_userPlaced = false;
    QSize m_fittedSize;
    QPoint m_fittedPosition;
    int m_replaced = 0; // times a fit was made again for lying outside
    QTimer m_settled;   // after the window system's own moves of a fit have come in
    QTimer m_recheck;   // a frame told after the move that it causes
    QScreen *m_screen = nullptr;
};
