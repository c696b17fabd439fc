/*
 * Ties one ungrab to each grab: a move hands the connection on and leaves null behind, which tells
 * the destructor to do nothing.
 */
#include "x11_server_grab.h"

#include <utility>

X11ServerGrab::X11ServerGrab(xcb_connection_t *connection)
    : connection_(connection)
{
    xcb_grab_server(connection_);
    // The hold begins only once the server gets the request.
    xcb_flush(connection_);
}

X11ServerGrab::X11ServerGrab(X11ServerGrab &&other) noexcept
    : connection_(std::exchange(other.connection_, nullptr))
{ }

X11ServerGrab::~X11ServerGrab()
{
    if (!connection_)
        return;
    xcb_ungrab_server(connection_);
    // Left in the buffer, the ungrab would keep the desktop frozen.
    xcb_flush(connection_);
}
