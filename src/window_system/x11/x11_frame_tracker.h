#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

// Follows the window manager's frame round a client window from the frame's
// own ConfigureNotify events, which come during a drag too. Qt hears of a
// move only from the events the window manager sends the client, and openbox
// sends them only when a drag ends. Positions are in the server's pixels.
class X11FrameTracker
{
public:
    X11FrameTracker(xcb_connection_t *connection, xcb_window_t root);

    // Where the client's top-left corner stands on the root window now.
    QPoint clientPosition(xcb_window_t client);
    QRect clientGeometry(xcb_window_t client);
    // Shown with no frame round it: no window manager holds it.
    bool standsBare(xcb_window_t client);

    // Returns the clients that the event moved or sized, with their frames.
    QList<xcb_window_t> handle(const xcb_generic_event_t &event);

private:
    struct Track {
        xcb_window_t frame = 0;
        QPoint frameOrigin;
        QSize frameSize;
        QPoint clientOffset;
        QSize clientSize;
        bool bare = false;
    };

    Track &track(xcb_window_t client);
    xcb_window_t topLevelAncestor(xcb_window_t window) const;
    QList<xcb_window_t> handleFrameConfigure(const xcb_configure_notify_event_t &notify);

    xcb_connection_t *connection_;
    xcb_window_t root_;
    QHash<xcb_window_t, Track> tracks_;
};
