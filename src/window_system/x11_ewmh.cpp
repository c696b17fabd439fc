#include "x11_ewmh.h"

X11Ewmh::X11Ewmh(xcb_connection_t *connection)
{
    xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection, &ewmh_), nullptr);
}

X11Ewmh::~X11Ewmh()
{
    xcb_ewmh_connection_wipe(&ewmh_);
}
