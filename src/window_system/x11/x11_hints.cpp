/*
 * The window gravity is one field of a property written as a whole, so setting it means reading
 * all the hints, changing that field and writing them back.
 */
#include "x11_hints.h"

#include <xcb/xcb_icccm.h>

namespace x11_hints {

namespace {

// An absent property reads as hints with no flag set.
xcb_size_hints_t readSizeHints(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_size_hints_t hints {};
    if (!xcb_icccm_get_wm_normal_hints_reply(connection, xcb_icccm_get_wm_normal_hints(connection, window), &hints,
                                             nullptr))
        hints = {};
    return hints;
}

} // namespace

uint32_t gravity(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_size_hints_t hints = readSizeHints(connection, window);
    // Without its flag the field means nothing, and ICCCM's default of north-west holds.
    return hints.flags & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY ? hints.win_gravity : uint32_t(XCB_GRAVITY_NORTH_WEST);
}

void setGravity(xcb_connection_t *connection, xcb_window_t window, uint32_t gravity)
{
    xcb_size_hints_t hints = readSizeHints(connection, window);
    // Sets the gravity's flag too, without which the value would be ignored.
    xcb_icccm_size_hints_set_win_gravity(&hints, xcb_gravity_t(gravity));
    // Only queued here; it goes out with the connection's next flush.
    xcb_icccm_set_wm_normal_hints(connection, window, &hints);
}

} // namespace x11_hints
