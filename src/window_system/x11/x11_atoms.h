#pragma once

#include <array>
#include <cstddef>

#include <xcb/xcb.h>

#include "x11_reply.h"

// Asks for every atom together, answered in one round trip; an atom the
// server does not give stays XCB_ATOM_NONE.
template <std::size_t Count>
std::array<xcb_atom_t, Count> internAtoms(xcb_connection_t *connection, const std::array<const char *, Count> &names)
{
    std::array<xcb_intern_atom_cookie_t, Count> cookies {};
    for (std::size_t k = 0; k < Count; ++k)
        cookies[k] = xcb_intern_atom(connection, 0, uint16_t(std::char_traits<char>::length(names[k])), names[k]);
    std::array<xcb_atom_t, Count> atoms {};
    for (std::size_t k = 0; k < Count; ++k) {
        const auto reply = ownReply(xcb_intern_atom_reply(connection, cookies[k], nullptr));
        atoms[k] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}
