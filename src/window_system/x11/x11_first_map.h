#pragma once

#include "x11_ewmh.h"

#include <thread>

#include <xcb/xcb.h>

namespace x11_first_map {

// A window manager that tells the frame only after mapping (KWin) puts it
// round the client where the client stands, half a frame off centre. With
// centre gravity on the first map it puts the frame's centre at the client's.
// Called before Qt maps window; returns the thread that lets the server go
// once the gravity is set.
std::jthread frameRoundCentre(xcb_connection_t *connection, const X11Ewmh &ewmh, xcb_window_t window);

} // namespace x11_first_map
