/*
 * Gathers moved clients until the event loop runs, then calls each matching follower once: the
 * first batch queues tell(), and batches before it runs only join the list.
 */
#include "x11_frame_followers.h"

void X11FrameFollowers::follow(QWidget &window, std::function<void()> moved)
{
    followers_.append({&window, std::move(moved)});
}

void X11FrameFollowers::framesMoved(const QList<xcb_window_t> &clients)
{
    const bool told = moved_.isEmpty();
    moved_.append(clients);
    if (told)
        QMetaObject::invokeMethod(
            this, [this] { tell(); }, Qt::QueuedConnection);
}

void X11FrameFollowers::tell()
{
    // Emptied before the callbacks run, so that moves reported meanwhile queue a call of their
    // own.
    const QList<xcb_window_t> moved = std::exchange(moved_, {});
    followers_.removeIf([](const Follower &follower) { return !follower.window; });
    for (const Follower &follower : std::as_const(followers_)) {
        if (moved.contains(xcb_window_t(follower.window->winId())))
            follower.moved();
    }
}
