#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <sys/types.h>
#include <xcb/xcb.h>

// Watches the X server on $DISPLAY for the top-level windows of one process
// and for what they show. Window-manager frames are looked through: a
// program's window is found by its _NET_WM_PID, whether or not it has been
// reparented.
class XWatcher
{
public:
    using Clock = std::chrono::steady_clock;

    struct Area {
        int x;
        int y;
        int width;
        int height;
    };

    XWatcher();
    ~XWatcher();

    XWatcher(const XWatcher &) = delete;
    XWatcher &operator=(const XWatcher &) = delete;

    // Waits until pid has exactly count viewable (mapped, with every
    // ancestor mapped) top-level windows and returns them, bottom of the
    // stack first; past the deadline, returns what there is.
    std::vector<xcb_window_t> waitForViewable(pid_t pid, std::size_t count, Clock::time_point deadline);

    // Waits until some pixel of area (client coordinates of window) is
    // pure-looking red and returns when it was seen.
    std::optional<Clock::time_point> waitForRed(xcb_window_t window, Area area, Clock::time_point deadline);

private:
    std::vector<xcb_window_t> viewableWindowsOf(pid_t pid);
    bool hasRedPixel(xcb_window_t window, Area area);
    void watchNewFrames(std::chrono::microseconds timeout);
    void watch(xcb_window_t window);

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};
