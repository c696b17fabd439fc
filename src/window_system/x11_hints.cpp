#include "x11_hints.h"

#include "x11_reply.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace x11_hints {

namespace {

// WM_NORMAL_HINTS: 18 values, the window gravity last, flagged by PWinGravity;
// WM_HINTS: 9 values, the input hint second, flagged by InputHint.
constexpr uint32_t kSizeHintsLength = 18;
constexpr uint32_t kWinGravityFlag = 1u << 9;
constexpr uint32_t kWmHintsLength = 9;
constexpr uint32_t kInputFlag = 1u << 0;

// Missing values read as zero, so an absent property has no flag set.
template <std::size_t Length>
std::array<uint32_t, Length> readHints(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    std::array<uint32_t, Length> hints {};
    const auto reply = ownReply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, property, 0, Length), nullptr));
    if (reply && reply->format == 32) {
        const auto bytes = std::min<std::size_t>(std::size_t(xcb_get_property_value_length(reply.get())), sizeof(hints));
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), bytes);
    }
    return hints;
}

template <std::size_t Length>
void writeHints(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                const std::array<uint32_t, Length> &hints)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, property, 32, Length, hints.data());
}

} // namespace

uint32_t gravity(xcb_connection_t *connection, xcb_window_t window)
{
    const auto hints = readHints<kSizeHintsLength>(connection, window, XCB_ATOM_WM_NORMAL_HINTS);
    return hints.front() & kWinGravityFlag ? hints.back() : uint32_t(XCB_GRAVITY_NORTH_WEST);
}

// The window's other hints stay as Qt set them.
void setGravity(xcb_connection_t *connection, xcb_window_t window, uint32_t gravity)
{
    auto hints = readHints<kSizeHintsLength>(connection, window, XCB_ATOM_WM_NORMAL_HINTS);
    hints.front() |= kWinGravityFlag;
    hints.back() = gravity;
    writeHints(connection, window, XCB_ATOM_WM_NORMAL_HINTS, hints);
}

bool inputHint(xcb_connection_t *connection, xcb_window_t window)
{
    const auto hints = readHints<kWmHintsLength>(connection, window, XCB_ATOM_WM_HINTS);
    return (hints[0] & kInputFlag) && hints[1];
}

void setInputHint(xcb_connection_t *connection, xcb_window_t window, bool input)
{
    auto hints = readHints<kWmHintsLength>(connection, window, XCB_ATOM_WM_HINTS);
    hints[0] |= kInputFlag;
    hints[1] = input;
    writeHints(connection, window, XCB_ATOM_WM_HINTS, hints);
}

} // namespace x11_hints
