#pragma once

#include <QList>
#include <QMargins>

#include <optional>

#include <xcb/xcb_ewmh.h>

// xcb-ewmh's atoms of the window-manager hints, asked for together at start,
// and the hints read afresh from the server.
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

    // What the running window manager supports; empty when none runs.
    QList<xcb_atom_t> supported() const;
    // _NET_FRAME_EXTENTS in the server's pixels, if the window has it.
    std::optional<QMargins> frameExtents(xcb_window_t window) const;
    // _NET_WM_STATE; empty when the window has none.
    QList<xcb_atom_t> states(xcb_window_t window) const;
    // _NET_WM_DESKTOP, if the window has it.
    std::optional<uint32_t> desktop(xcb_window_t window) const;

private:
    mutable xcb_ewmh_connection_t ewmh_ {};
};
