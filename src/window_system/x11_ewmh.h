#pragma once

#include <xcb/xcb_ewmh.h>

// xcb-ewmh's atoms of the window-manager hints, asked for together at start.
class X11Ewmh
{
public:
    explicit X11Ewmh(xcb_connection_t *connection);
    ~X11Ewmh();

    X11Ewmh(const X11Ewmh &) = delete;
    X11Ewmh &operator=(const X11Ewmh &) = delete;

    // xcb-ewmh's calls take the connection unqualified, reading it only.
    xcb_ewmh_connection_t *get() const { return &ewmh_; }
    const xcb_ewmh_connection_t *operator->() const { return &ewmh_; }

private:
    mutable xcb_ewmh_connection_t ewmh_ {};
};
