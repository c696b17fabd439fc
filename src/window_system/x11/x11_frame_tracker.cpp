/*
 * Answers where a client stands from a track kept for each client, so that repeated looks need no
 * round trip. track() fills it from the server when its frame is 0, and handle() keeps it current:
 * a plain move of the frame updates the origin in place, while other changes drop the track or set
 * its frame to 0 for the next look to read afresh.
 */
#include "x11_frame_tracker.h"

#include "x11_reply.h"

X11FrameTracker::X11FrameTracker(xcb_connection_t *connection, xcb_window_t root)
    : connection_(connection)
    , root_(root)
{ }

QPoint X11FrameTracker::clientPosition(xcb_window_t client)
{
    const Track &known = track(client);
    return known.frameOrigin + known.clientOffset;
}

QRect X11FrameTracker::clientGeometry(xcb_window_t client)
{
    const Track &known = track(client);
    return QRect(known.frameOrigin + known.clientOffset, known.clientSize);
}

bool X11FrameTracker::standsBare(xcb_window_t client)
{
    return track(client).bare;
}

// The reference holds only until tracks_ next changes, so callers use it at once.
X11FrameTracker::Track &X11FrameTracker::track(xcb_window_t client)
{
    Track &known = tracks_[client];
    if (known.frame)
        return known;
    const xcb_window_t frame = topLevelAncestor(client);
    // Qt already hears of its own window's changes; a frame's must be asked for.
    if (frame != client) {
        // Asked for before the geometry is read, so that a move after the reading still brings an
        // event.
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, frame, XCB_CW_EVENT_MASK, &events);
    }
    // All four requests go out before the first reply is awaited, which makes one round trip of
    // four.
    const auto geometryCookie = xcb_get_geometry(connection_, frame);
    const auto placeCookie = xcb_translate_coordinates(connection_, client, root_, 0, 0);
    const auto attributesCookie = xcb_get_window_attributes(connection_, client);
    const auto clientCookie = xcb_get_geometry(connection_, client);
    const auto geometry = ownReply(xcb_get_geometry_reply(connection_, geometryCookie, nullptr));
    const auto place = ownReply(xcb_translate_coordinates_reply(connection_, placeCookie, nullptr));
    const auto attributes = ownReply(xcb_get_window_attributes_reply(connection_, attributesCookie, nullptr));
    const auto clientGeometry = ownReply(xcb_get_geometry_reply(connection_, clientCookie, nullptr));
    // A window that has just gone leaves a reply missing: the caller gets the track's earlier or
    // default values, and frame stays 0, so the next look tries again.
    if (!geometry || !place || !attributes || !clientGeometry)
        return known;
    known.clientSize = QSize(clientGeometry->width, clientGeometry->height);
    // A client not yet mapped may also sit directly on the root, so only a viewable one counts as
    // bare.
    known.bare = frame == client && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    known.frame = frame;
    known.frameOrigin = QPoint(geometry->x, geometry->y);
    known.frameSize = QSize(geometry->width, geometry->height);
    // A client at (104, 74) in a frame at (100, 50) has offset (4, 24); once the frame's event
    // says (300, 50), the client is known to be at (304, 74) without asking.
    known.clientOffset = QPoint(place->dst_x, place->dst_y) - known.frameOrigin;
    return known;
}

// Climbs one parent a round trip until the next one up is the root; a failed query ends the climb
// at the window reached so far.
xcb_window_t X11FrameTracker::topLevelAncestor(xcb_window_t window) const
{
    for (;;) {
        const auto tree = ownReply(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree || tree->parent == root_ || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

QList<xcb_window_t> X11FrameTracker::handle(const xcb_generic_event_t &event)
{
    // The top bit marks an event sent by another client; masked off, both kinds take the same
    // case.
    switch (event.response_type & ~0x80) {
    case XCB_CONFIGURE_NOTIFY:
        return handleFrameConfigure(reinterpret_cast<const xcb_configure_notify_event_t &>(event));
    // A new frame, or none: found again at the next look.
    case XCB_REPARENT_NOTIFY:
        tracks_.remove(reinterpret_cast<const xcb_reparent_notify_event_t &>(event).window);
        break;
    case XCB_MAP_NOTIFY:
        tracks_.remove(reinterpret_cast<const xcb_map_notify_event_t &>(event).window);
        break;
    case XCB_UNMAP_NOTIFY:
        tracks_.remove(reinterpret_cast<const xcb_unmap_notify_event_t &>(event).window);
        break;
    default:
        break;
    }
    return {};
}

QList<xcb_window_t> X11FrameTracker::handleFrameConfigure(const xcb_configure_notify_event_t &notify)
{
    // Window managers send the client such events with root coordinates when they move its frame;
    // these do not mean it moved inside the frame.
    const bool synthetic = notify.response_type & 0x80;
    QList<xcb_window_t> changed;
    for (auto entry = tracks_.begin(); entry != tracks_.end(); ++entry) {
        Track &known = entry.value();
        if (!known.frame)
            continue;
        if (notify.window == known.frame) {
            known.frameOrigin = QPoint(notify.x, notify.y);
            // A move alone leaves the client's offset and size as they were. A new size may change
            // both, so the track is read again.
            if (known.frameSize != QSize(notify.width, notify.height))
                known.frame = 0;
            changed.append(entry.key());
        } else if (notify.window == entry.key() && !synthetic) {
            // The client moved inside its frame: a new decoration or theme.
            known.frame = 0;
            changed.append(entry.key());
        }
    }
    return changed;
}
