/*
 * Each reader sends a request and blocks for its reply, so a call costs a round trip; a failed
 * read becomes an empty list or nullopt.
 */
#include "x11_ewmh.h"

X11Ewmh::X11Ewmh(xcb_connection_t *connection)
{
    // The inner call sends the requests and the outer one collects the replies, so the atoms are
    // filled in before any reader uses them.
    xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection, &ewmh_), nullptr);
}

X11Ewmh::~X11Ewmh()
{
    // Frees what xcb-ewmh allocated inside ewmh_; the connection itself stays open.
    xcb_ewmh_connection_wipe(&ewmh_);
}

QList<xcb_atom_t> X11Ewmh::supported() const
{
    xcb_ewmh_get_atoms_reply_t atoms;
    if (!xcb_ewmh_get_supported_reply(get(), xcb_ewmh_get_supported(get(), 0), &atoms, nullptr))
        return {};
    const QList<xcb_atom_t> supported(atoms.atoms, atoms.atoms + atoms.atoms_len);
    // The list points into the reply this frees, so it is copied out first. A failed read fills
    // nothing and has nothing to wipe.
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
    return supported;
}

std::optional<QMargins> X11Ewmh::frameExtents(xcb_window_t window) const
{
    xcb_ewmh_get_extents_reply_t extents;
    if (!xcb_ewmh_get_frame_extents_reply(get(), xcb_ewmh_get_frame_extents(get(), window), &extents, nullptr))
        return std::nullopt;
    return QMargins(int(extents.left), int(extents.top), int(extents.right), int(extents.bottom));
}

QList<xcb_atom_t> X11Ewmh::states(xcb_window_t window) const
{
    xcb_ewmh_get_atoms_reply_t atoms;
    if (!xcb_ewmh_get_wm_state_reply(get(), xcb_ewmh_get_wm_state(get(), window), &atoms, nullptr))
        return {};
    const QList<xcb_atom_t> states(atoms.atoms, atoms.atoms + atoms.atoms_len);
    xcb_ewmh_get_atoms_reply_wipe(&atoms);
    return states;
}

// A window on all workspaces reads as 0xFFFFFFFF, which is returned like any other number.
std::optional<uint32_t> X11Ewmh::desktop(xcb_window_t window) const
{
    uint32_t desktop = 0;
    if (!xcb_ewmh_get_wm_desktop_reply(get(), xcb_ewmh_get_wm_desktop(get(), window), &desktop, nullptr))
        return std::nullopt;
    return desktop;
}
