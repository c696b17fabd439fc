#include "x_watcher.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include <poll.h>

namespace {

// Between the checks that no X event announces (a client mapped inside a frame
// that was mapped first, a frame being painted), wait no longer than this.
constexpr auto kRecheckInterval = std::chrono::microseconds(500);
constexpr auto kPixelPollInterval = std::chrono::microseconds(250);

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

} // namespace

XWatcher::XWatcher()
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("cannot connect to the X server named by DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int k = 0; k < screenNumber; ++k)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    if (screens.data->root_depth != 24 || xcb_get_setup(connection_)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        throw std::runtime_error("the harness reads 24-bit little-endian screens only");

    const char name[] = "_NET_WM_PID";
    const auto atom =
        owned(xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr));
    pidAtom_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);

    watch(root_);
    // Frames that exist already (a window manager's own) are watched too.
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (tree) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k)
            watch(children[k]);
    }
    xcb_flush(connection_);
}

XWatcher::~XWatcher()
{
    xcb_disconnect(connection_);
}

void XWatcher::watch(xcb_window_t window)
{
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
}

std::vector<xcb_window_t> XWatcher::waitForViewable(pid_t pid, std::size_t count, Clock::time_point deadline)
{
    while (true) {
        std::vector<xcb_window_t> windows = viewableWindowsOf(pid);
        if (windows.size() == count || Clock::now() >= deadline)
            return windows;
        watchNewFrames(kRecheckInterval);
    }
}

std::optional<XWatcher::Clock::time_point> XWatcher::waitForRed(xcb_window_t window, Area area,
                                                                Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        if (hasRedPixel(window, area))
            return Clock::now();
        std::this_thread::sleep_for(kPixelPollInterval);
    }
    return std::nullopt;
}

// Waits up to timeout for X events; every window created on the root (a frame
// or an unframed client) gets its children's mapping reported from then on.
void XWatcher::watchNewFrames(std::chrono::microseconds timeout)
{
    pollfd descriptor {xcb_get_file_descriptor(connection_), POLLIN, 0};
    poll(&descriptor, 1, int(std::chrono::ceil<std::chrono::milliseconds>(timeout).count()));
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (created->parent == root_)
                watch(created->window);
        }
        std::free(event);
    }
    xcb_flush(connection_);
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("lost the X server");
}

std::vector<xcb_window_t> XWatcher::viewableWindowsOf(pid_t pid)
{
    std::vector<xcb_window_t> candidates;
    const auto tree = owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *frames = xcb_query_tree_children(tree.get());
    const int frameCount = xcb_query_tree_children_length(tree.get());
    std::vector<xcb_query_tree_cookie_t> subtrees;
    for (int k = 0; k < frameCount; ++k) {
        candidates.push_back(frames[k]);
        subtrees.push_back(xcb_query_tree(connection_, frames[k]));
    }
    for (xcb_query_tree_cookie_t cookie : subtrees) {
        const auto subtree = owned(xcb_query_tree_reply(connection_, cookie, nullptr));
        if (!subtree)
            continue;
        const xcb_window_t *children = xcb_query_tree_children(subtree.get());
        candidates.insert(candidates.end(), children, children + xcb_query_tree_children_length(subtree.get()));
    }

    std::vector<xcb_get_property_cookie_t> pids;
    std::vector<xcb_get_window_attributes_cookie_t> attributes;
    for (xcb_window_t window : candidates) {
        pids.push_back(xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1));
        attributes.push_back(xcb_get_window_attributes(connection_, window));
    }
    std::vector<xcb_window_t> found;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const auto property = owned(xcb_get_property_reply(connection_, pids[k], nullptr));
        const auto state = owned(xcb_get_window_attributes_reply(connection_, attributes[k], nullptr));
        if (!property || !state || xcb_get_property_value_length(property.get()) != 4)
            continue;
        const auto owner = *static_cast<const uint32_t *>(xcb_get_property_value(property.get()));
        if (pid_t(owner) == pid && state->map_state == XCB_MAP_STATE_VIEWABLE)
            found.push_back(candidates[k]);
    }
    return found;
}

// Red as the banner draws it: strong red, hardly any green or blue, which no
// default window or widget colour comes near.
bool XWatcher::hasRedPixel(xcb_window_t window, Area area)
{
    const auto image =
        owned(xcb_get_image_reply(connection_,
                                  xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(area.x),
                                                int16_t(area.y), uint16_t(area.width), uint16_t(area.height), ~0u),
                                  nullptr));
    if (!image || image->depth != 24)
        return false;
    const uint8_t *pixels = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    for (int offset = 0; offset + 3 < length; offset += 4) {
        const uint8_t blue = pixels[offset];
        const uint8_t green = pixels[offset + 1];
        const uint8_t red = pixels[offset + 2];
        if (red >= 0xc0 && green <= 0x40 && blue <= 0x40)
            return true;
    }
    return false;
}
