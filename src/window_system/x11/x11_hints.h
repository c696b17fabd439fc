#pragma once

#include <cstdint>

#include <xcb/xcb.h>

// Where the window manager puts a window's frame: the window gravity of its
// WM_NORMAL_HINTS, read and written with the window's other size hints kept.
namespace x11_hints {

uint32_t gravity(xcb_connection_t *connection, xcb_window_t window);
void setGravity(xcb_connection_t *connection, xcb_window_t window, uint32_t gravity);

} // namespace x11_hints
