/*
 * Plays the desktop by keeping its state in lists and calling stored callbacks directly.
 * moveFrame() places a window as the program asks and may clamp it, while moveByWindowManager()
 * skips the clamp and then tells that window's followers. setScreens() likewise tells the watchers
 * before it returns. A window is clamped only after dockPanel() has registered it and
 * keepPanelsOnScreen() has switched this on.
 */
#include "fake_window_system.h"

#include <QWidget>

#include <algorithm>

FakeWindowSystem::FakeWindowSystem(QList<QRect> screens)
    : screens_(std::move(screens))
{ }

void FakeWindowSystem::moveFrame(QWidget &window, const QPoint &framePosition)
{
    WindowSystem::moveFrame(window, keptOnScreen(window, framePosition));
}

// The screen that holds most of the frame, or the first, bounds a kept panel.
QPoint FakeWindowSystem::keptOnScreen(const QWidget &window, const QPoint &framePosition) const
{
    if (!panelsKeptOnScreen_ || screens_.isEmpty() || !panels_.contains(&window))
        return framePosition;
    const QRect frame(framePosition, frameGeometry(window).size());
    const auto shared = [&frame](const QRect &screen) {
        const QRect common = screen.intersected(frame);
        // Widened before multiplying, so a large area does not overflow int. A screen that does
        // not touch the frame scores 0.
        return qint64(common.width()) * common.height();
    };
    const QRect screen = *std::max_element(screens_.cbegin(), screens_.cend(),
                                           [&](const QRect &a, const QRect &b) { return shared(a) < shared(b); });
    // QRect::right() is left + width - 1, hence the + 1: on a screen 1920 wide from 0, a frame 300
    // wide starts at 1620 at most. std::clamp needs ordered bounds, so the frame must fit the
    // screen.
    return QPoint(std::clamp(frame.left(), screen.left(), screen.right() + 1 - frame.width()),
                  std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - frame.height()));
}

void FakeWindowSystem::dockPanel(QWidget &panel, const QWidget &)
{
    panels_.append(&panel);
}

void FakeWindowSystem::followFrame(QWidget &window, std::function<void()> moved)
{
    followers_.append({&window, std::move(moved)});
}

bool FakeWindowSystem::isShaded(const QWidget &window) const
{
    // A window that was never marked gives false, the default value of a bool.
    return shaded_.value(&window);
}

QList<QRect> FakeWindowSystem::screens() const
{
    return screens_;
}

void FakeWindowSystem::onScreensChanged(QObject &context, std::function<void()> changed)
{
    watchers_.append({&context, std::move(changed)});
}

void FakeWindowSystem::moveByWindowManager(QWidget &window, const QPoint &framePosition)
{
    WindowSystem::moveFrame(window, framePosition);
    for (const Follower &follower : std::as_const(followers_)) {
        if (follower.window == &window)
            follower.moved();
    }
}

void FakeWindowSystem::setShaded(const QWidget &window, bool shaded)
{
    shaded_.insert(&window, shaded);
}

void FakeWindowSystem::setScreens(QList<QRect> screens)
{
    screens_ = std::move(screens);
    for (const Watcher &watcher : std::as_const(watchers_)) {
        // The QPointer turns null once its context is destroyed, so that callback is skipped.
        if (watcher.context)
            watcher.changed();
    }
}
