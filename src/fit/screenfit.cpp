#include "fit/screenfit.h"

#include "fit/placement.h"
#include "fit/reading.h"
#include "platform/desktop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLatin1StringView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

namespace {

// How long the window system takes to play a fit back: its moves and resizes in that time are the
// fit's own, not the user's.
constexpr int kSettleMs = 500;
// A frame told later than the move it causes (a window manager that starts in place of another
// tells its extents after it has taken the window) is looked for once more after this.
constexpr int kRecheckMs = 250;

// The thickness of each of `page`'s scroll bars: the vertical one's width, the horizontal one's
// height.
QSize barExtents(const QScrollArea &page)
{
    return {page.verticalScrollBar()->sizeHint().width(),
            page.horizontalScrollBar()->sizeHint().height()};
}

// Whether the window system tells a window where the panels are: Wayland's compositors do not, and
// place a window themselves.
bool tellsFreeArea()
{
    return !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland"));
}

} // namespace

ScreenFit::ScreenFit(QWidget *window, QScrollArea *page, QPoint position, QMargins assumedFrame)
    : QObject(window)
    , m_window(window)
    , m_page(page)
    , m_position(position)
{
    m_settled.setSingleShot(true);
    m_settled.setInterval(kSettleMs);
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(kRecheckMs);
    connect(&m_settled, &QTimer::timeout, this, &ScreenFit::checkPlacement);
    connect(&m_recheck, &QTimer::timeout, this, [this] { check(false, false); });
    window->installEventFilter(this);
    fit({assumedFrame, false});
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (watched == m_window && m_window->windowHandle()) {
            QWindow *handle = m_window->windowHandle();
            handle->installEventFilter(this);
            connect(handle, &QWindow::screenChanged, this, &ScreenFit::followScreen,
                    Qt::UniqueConnection);
            followScreen();
        }
        break;
    case QEvent::Expose:
        check(false, false);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_window) {
            check(true, true);
            m_recheck.start();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Qt's own frame is taken as the window manager's only when the window has moved, as a window
// manager moves it to frame it: the offscreen platform tells a frame of its own once the window
// shows, which no window manager draws.
std::optional<FitFrame> ScreenFit::toldFrame(bool orQts) const
{
    const QWindow *handle = m_window->windowHandle();
    if (!handle)
        return std::nullopt;
    if (const std::optional<QMargins> device = ::toldFrame(*handle))
        return FitFrame{*device, true};
    if (orQts && !handle->frameMargins().isNull())
        return FitFrame{handle->frameMargins(), false};
    return std::nullopt;
}

void ScreenFit::fit(const FitFrame &frame)
{
    QScreen *screen = m_window->windowHandle() && m_told ? m_window->screen()
                                                         : QGuiApplication::screenAt(m_position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    m_frame = frame;
    const Desktop desktop = readDesktop(
        *screen, frame, frame.device ? m_window->windowHandle()->frameMargins() : QMargins());
    const WindowFit fit =
        fitWindow(m_page->widget()->size(), barExtents(*m_page), m_position, desktop);
    m_fittedSize = fit.client;
    m_fittedPosition = fit.position;
    m_settled.start();
    m_window->setMaximumSize(fit.largest);
    // Scaled, Qt asks for sizes in steps of a logical pixel rounded to device pixels (2 at 1.5, 3
    // at 2.5) from the base size, and openbox and icewm keep to them: from zero, the layout would
    // be cut short, to 2018 × 1048 device pixels for 2019 × 1049 at 1.5, and at 2.5 to a logical
    // pixel less than itself.
    m_window->setBaseSize(fit.client);
    m_window->resize(fit.client);
    m_window->move(fit.position);
    if (!m_told && !m_window->isVisible() && !tellsFreeArea() &&
        opensMaximisedUntold(m_page->widget()->size(), screen->geometry().size())) {
        // Maximised, as large as the free area, beyond the layout too; the bars follow the size.
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    }
}

void ScreenFit::followScreen()
{
    QScreen *screen = m_window->screen();
    if (screen == m_screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    const bool moved = m_screen != nullptr;
    m_screen = screen;
    if (screen)
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::fitAgain);
    if (moved)
        fitAgain();
}

RefitFacts ScreenFit::facts(RefitFacts::Cue cue) const
{
    RefitFacts facts;
    facts.cue = cue;
    facts.fitted = m_frame;
    facts.fittedTold = m_told;
    facts.userState = m_window->windowState() &
                      (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
    facts.settling = m_settled.isActive();
    facts.userPlaced = m_userPlaced;
    facts.window = {m_window->pos(), m_window->size()};
    facts.fit = {m_fittedPosition, m_fittedSize};
    facts.refits = m_replaced;
    return facts;
}

void ScreenFit::play(const RefitFacts &facts)
{
    switch (decideRefit(facts)) {
    case Refit::Nothing:
        return;
    case Refit::TakeAsUsers:
        m_userPlaced = true;
        return;
    case Refit::Fit:
        if (facts.cue == RefitFacts::Cue::Settled)
            ++m_replaced;
        fit(facts.told.value_or(m_frame));
        return;
    }
}

void ScreenFit::check(bool moved, bool orQtsFrame)
{
    RefitFacts facts = this->facts(moved ? RefitFacts::Cue::Moved : RefitFacts::Cue::Shown);
    if (!facts.userState)
        facts.told = toldFrame(orQtsFrame);
    if (facts.told)
        m_told = true;
    play(facts);
}

void ScreenFit::fitAgain()
{
    RefitFacts facts = this->facts(RefitFacts::Cue::DesktopChanged);
    if (m_told && !m_userPlaced)
        facts.told = toldFrame(true);
    play(facts);
}

// Once the fit has been played back, it is made again where it lies outside the free area.
void ScreenFit::checkPlacement()
{
    RefitFacts facts = this->facts(RefitFacts::Cue::Settled);
    QWindow *handle = m_window->windowHandle();
    if (handle && m_told && m_frame.device) {
        const std::optional<QPoint> corner = ::toldClientCorner(*handle);
        const std::optional<QRect> available = toldFreeArea(*m_window->screen());
        if (corner && available)
            facts.outside =
                !available->contains(QRect(*corner, m_window->size() * m_window->devicePixelRatio())
                                         .marginsAdded(m_frame.margins));
    }
    play(facts);
}
