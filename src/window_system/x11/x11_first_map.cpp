#include "x11_first_map.h"

#include "x11_answer_wait.h"
#include "x11_hints.h"
#include "x11_server_grab.h"

namespace x11_first_map {

// Qt writes its own gravity as it maps the window, so the server is held from
// before that until the gravity is set again after it. Last before asking for
// the map, Qt merges its states into _NET_WM_STATE, and deletes the property
// when there are none, as for this window: an empty one is set here to see
// that come. A thread of its own lets the server go: on the way back to its
// event loop the main thread may wait for other clients (the accessibility
// bus), which the hold would block.
std::jthread frameRoundCentre(xcb_connection_t *connection, const X11Ewmh &ewmh, xcb_window_t window)
{
    xcb_ewmh_set_wm_state(ewmh.get(), window, 0, nullptr);
    return std::jthread([grab = X11ServerGrab(connection), connection, window, ewmh = ewmh.get()] {
        waitForAnswer([&] {
            xcb_ewmh_get_atoms_reply_t states;
            if (!xcb_ewmh_get_wm_state_reply(ewmh, xcb_ewmh_get_wm_state(ewmh, window), &states, nullptr))
                return true;
            xcb_ewmh_get_atoms_reply_wipe(&states);
            return false;
        });
        x11_hints::setGravity(connection, window, XCB_GRAVITY_CENTER);
    });
}

} // namespace x11_first_map
