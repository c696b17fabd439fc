#pragma once

#include <QHash>
#include <QPoint>
#include <QSize>

#include <functional>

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
    // The root's child that holds the client: the frame, or the client itself.
    xcb_window_t frameOf(xcb_window_t client);

    // Called with the client whose frame went to another place in the stack.
    void onRestacked(std::function<void(xcb_window_t)> restacked) { restacked_ = std::move(restacked); }
    void handle(const xcb_generic_event_t &event);

private:
    struct Track {
        xcb_window_t frame = 0;
        QPoint frameOrigin;
        QSize frameSize;
        QPoint clientOffset;
        xcb_window_t frameBelow = 0;
    };

    Track &track(xcb_window_t client);
    xcb_window_t topLevelAncestor(xcb_window_t window) const;
    void handleFrameConfigure(const xcb_configure_notify_event_t &notify);

    xcb_connection_t *connection_;
    xcb_window_t root_;
    QHash<xcb_window_t, Track> tracks_;
    std::function<void(xcb_window_t)> restacked_;
};
