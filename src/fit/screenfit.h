// Keeps a window fitted to its screen: the size and place worked out by fitWindow, made again
// whenever what they came from changes (the frame the window manager tells, the free area a panel
// leaves, the screen the window is on), until the user moves or resizes the window: their size then
// stays, and the page's scroll bars follow it.
#pragma once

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
    // The frame in the pixels it is told in, and whether they are device pixels.
    struct Frame
    {
        QMargins margins;
        bool device = false;
        bool operator==(const Frame &) const = default;
    };
    std::optional<Frame> toldFrame(bool orQts) const;
    void fit(const Frame &frame);
    void followScreen();
    void check(bool moved, bool orQtsFrame);
    void fitAgain();
    void checkPlacement();

    QWidget *m_window;
    QScrollArea *m_page;
    QPoint m_position;
    Frame m_frame;       // the frame the window was last fitted to
    bool m_told = false; // whether that frame is the window manager's
    bool m_userPlaced = false;
    QSize m_fittedSize;
    QPoint m_fittedPosition;
    int m_replaced = 0; // times a fit was made again for lying outside
    QTimer m_settled;   // after the window system's own moves of a fit have come in
    QTimer m_recheck;   // a frame told after the move that it causes
    QScreen *m_screen = nullptr;
};
