#include "dock_keeper.h"

#include "window_system/window_system.h"

#include <QWidget>

#include <algorithm>

namespace {

// Window managers answer a change of monitors by moving windows themselves,
// some of them only after a few hundred milliseconds; a window manager that
// keeps moving the window back is let be after a few tries.
constexpr int kTicksWatchedAfterScreensChanged = 20;
constexpr int kMovesOntoAScreen = 5;

int distance(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const int dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx + dy;
}

// The monitor that holds most of rect, or the nearest one.
QRect nearestScreen(const QList<QRect> &screens, const QRect &rect)
{
    const auto shared = [&rect](const QRect &screen) {
        const QRect common = screen.intersected(rect);
        return qint64(common.width()) * common.height();
    };
    return *std::min_element(screens.cbegin(), screens.cend(), [&](const QRect &a, const QRect &b) {
        return std::pair(-shared(a), distance(a, rect)) < std::pair(-shared(b), distance(b, rect));
    });
}

QPoint movedInto(const QRect &rect, const QRect &screen)
{
    return QPoint(std::clamp(rect.left(), screen.left(), screen.right() + 1 - rect.width()),
                  std::clamp(rect.top(), screen.top(), screen.bottom() + 1 - rect.height()));
}

bool fits(const QRect &rect, const QRect &screen)
{
    return rect.width() <= screen.width() && rect.height() <= screen.height();
}

bool onOneScreen(const QList<QRect> &screens, const QRect &rect)
{
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&rect](const QRect &screen) { return screen.contains(rect); });
}

QPoint centredOn(const QRect &screen, const QSize &size)
{
    return screen.topLeft() + QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}

} // namespace

DockKeeper::DockKeeper(QWidget &window, WindowSystem &windowSystem)
    : window_(window)
    , windowSystem_(windowSystem)
{ }

void DockKeeper::screensChanged()
{
    ticksAfterScreensChanged_ = kTicksWatchedAfterScreensChanged;
    movesOntoAScreen_ = 0;
}

void DockKeeper::keep(QWidget &panel)
{
    followShading(panel);
    if (window_.isMinimized() || windowSystem_.isShaded(window_))
        return;
    if (ticksAfterScreensChanged_ > 0) {
        --ticksAfterScreensChanged_;
        moveOntoAScreen(panel);
    }
    if (panel.isVisible())
        makeRoomFor(panel);
    else if (hiddenForLackOfRoom_)
        showOnceThereIsRoom(panel);
}

bool DockKeeper::panelWanted(const QWidget &panel) const
{
    return panel.isVisible() || hiddenWhileShaded_;
}

// Window managers leave a window's transient windows shown beside it rolled up.
void DockKeeper::followShading(QWidget &panel)
{
    const bool shaded = windowSystem_.isShaded(window_);
    if (shaded && panel.isVisible()) {
        panel.hide();
        hiddenWhileShaded_ = true;
    } else if (!shaded && hiddenWhileShaded_) {
        hiddenWhileShaded_ = false;
        panel.show();
    }
}

// A window that stands wholly on a monitor stays where the user left it;
// one that does not goes onto the nearest, beside its panel where both fit,
// or back to the primary monitor's centre, where it started.
void DockKeeper::moveOntoAScreen(const QWidget &panel)
{
    const QList<QRect> screens = windowSystem_.screens();
    const QRect frame = windowSystem_.frameGeometry(window_);
    if (screens.isEmpty() || onOneScreen(screens, frame))
        return;
    const QRect screen = nearestScreen(screens, frame);
    QPoint place;
    if (const QRect pair = frame.adjusted(0, 0, panel.isVisible() ? windowSystem_.frameGeometry(panel).width() : 0, 0);
        fits(pair, screen))
        place = movedInto(pair, screen);
    else if (fits(frame, screen))
        place = movedInto(frame, screen);
    else
        place = centredOn(screens.first(), frame.size());
    windowSystem_.moveFrame(window_, place);
    // The window manager may yet move it back, as it takes in the change late.
    if (++movesOntoAScreen_ < kMovesOntoAScreen)
        ticksAfterScreensChanged_ = kTicksWatchedAfterScreensChanged;
}

// Some window managers keep a window on the screen, or a strip of it, and
// so pull the panel at the screen's edge over the query window's controls.
// Once the panel has had a tick to come to its place and is over the window
// instead, the window moves aside on its monitor, or if it cannot, the panel
// goes until its docked place is on a monitor again.
void DockKeeper::makeRoomFor(QWidget &panel)
{
    const QRect frame = windowSystem_.frameGeometry(window_);
    const QPoint docked(frame.right() + 1, frame.top());
    const bool settled = docked == lastDockedPlace_;
    lastDockedPlace_ = docked;
    const QRect shown = windowSystem_.frameGeometry(panel);
    if (!settled || shown.topLeft() == docked || !shown.intersects(frame))
        return;
    // Wholly on a monitor, the docked place is one no window manager holds
    // the panel from; it is merely slow to come there (one starting up).
    const QList<QRect> screens = windowSystem_.screens();
    if (onOneScreen(screens, QRect(docked, shown.size())))
        return;
    const int overlap = docked.x() - shown.left();
    const QRect screen = screens.isEmpty() ? frame : nearestScreen(screens, frame);
    if (frame.left() - overlap >= screen.left()) {
        windowSystem_.moveFrame(window_, frame.topLeft() - QPoint(overlap, 0));
    } else {
        panel.hide();
        hiddenForLackOfRoom_ = true;
    }
}

// The window moved, or the screen grew, so that the panel fits beside it.
void DockKeeper::showOnceThereIsRoom(QWidget &panel)
{
    const QRect frame = windowSystem_.frameGeometry(window_);
    const QRect docked(frame.topRight() + QPoint(1, 0), windowSystem_.frameGeometry(panel).size());
    if (!onOneScreen(windowSystem_.screens(), docked))
        return;
    hiddenForLackOfRoom_ = false;
    panel.show();
}
