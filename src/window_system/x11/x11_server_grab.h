#pragma once

#include <xcb/xcb.h>

// Holds the X server: while it lives, the server handles no other client's
// requests, the window manager's included, so that nothing comes between the
// requests made under it. It lets go when it ends, on whichever thread that
// is; whoever holds it must end it within a bounded wait (waitForAnswer),
// since a held server freezes the whole desktop.
class X11ServerGrab
{
public:
    explicit X11ServerGrab(xcb_connection_t *connection);
    ~X11ServerGrab();

    X11ServerGrab(X11ServerGrab &&other) noexcept;
    X11ServerGrab(const X11ServerGrab &) = delete;
    X11ServerGrab &operator=(const X11ServerGrab &) = delete;
    X11ServerGrab &operator=(X11ServerGrab &&) = delete;

private:
    xcb_connection_t *connection_;
};
