#pragma once

#include <cstdint>

#include <xcb/xcb.h>

// The two ICCCM hints a window's first map depends on, read and written on
// the window itself: where the window manager puts the frame (WM_NORMAL_HINTS'
// window gravity) and whether the window takes the focus (WM_HINTS' input).
namespace x11_hints {

uint32_t gravity(xcb_connection_t *connection, xcb_window_t window);
void setGravity(xcb_connection_t *connection, xcb_window_t window, uint32_t gravity);

bool inputHint(xcb_connection_t *connection, xcb_window_t window);
void setInputHint(xcb_connection_t *connection, xcb_window_t window, bool input);

} // namespace x11_hints
