#include "x11_hints.h"

#include "x11_reply.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace x11_hints {

namespace {

// WM_NORMAL_HINTS: 18 values of type WM_SIZE_HINTS, the window gravity last,
// flagged by PWinGravity.
constexpr uint32_t kSizeHintsLength = 18;
constexpr uint32_t kWinGravityFlag = 1u << 9;

using SizeHints = std::array<uint32_t, kSizeHintsLength>;

// Missing values read as zero, so an absent property has no flag set.
SizeHints readSizeHints(xcb_connection_t *connection, xcb_window_t window)
{
    SizeHints hints {};
    const auto reply = ownReply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0,
                         kSizeHintsLength),
        nullptr));
    if (reply && reply->format == 32) {
        const auto bytes = std::min<std::size_t>(std::size_t(xcb_get_property_value_length(reply.get())), sizeof(hints));
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), bytes);
    }
    return hints;
}

} // namespace

uint32_t gravity(xcb_connection_t *connection, xcb_window_t window)
{
    const SizeHints hints = readSizeHints(connection, window);
    return hints.front() & kWinGravityFlag ? hints.back() : uint32_t(XCB_GRAVITY_NORTH_WEST);
}

void setGravity(xcb_connection_t *connection, xcb_window_t window, uint32_t gravity)
{
    SizeHints hints = readSizeHints(connection, window);
    hints.front() |= kWinGravityFlag;
    hints.back() = gravity;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, kSizeHintsLength, hints.data());
}

} // namespace x11_hints
