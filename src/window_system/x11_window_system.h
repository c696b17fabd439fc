#pragma once

#include "window_system.h"
#include "x11_frame_tracker.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include <xcb/xcb.h>

// Window managers on X11 tell a frame late, report a dragged window's place
// late or not at all (openbox, until the drag ends), pull windows back onto
// the screen and forget states on unmap. This asks the X server instead of
// Qt's cache, and takes the panel out of the window manager's hands.
class X11WindowSystem : public QObject, public QAbstractNativeEventFilter, public WindowSystem
{
public:
    // Null unless the program runs on Qt's xcb platform.
    static std::unique_ptr<WindowSystem> connect();

    X11WindowSystem(xcb_connection_t *connection, xcb_window_t root);
    ~X11WindowSystem() override;

    QRect frameGeometry(const QWidget &window) const override;
    QMargins frameMargins(const QWidget &window) const override;
    void moveFrame(QWidget &window, const QPoint &framePosition) override;
    void placeByFrame(QWidget &window, std::function<void()> place) override;
    Qt::WindowFlags panelFlags() const override;
    void dockPanel(QWidget &panel, const QWidget &window) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement {
        QPointer<QWidget> window;
        std::function<void()> place;
        QMargins placedBy;
    };
    struct Dock {
        QPointer<QWidget> panel;
        xcb_window_t window = 0;
    };

    bool supported(xcb_atom_t wanted) const;
    void learnFrameBeforeShowing(xcb_window_t window);
    void placeAgainIfFrameChanged(xcb_window_t window);
    std::optional<QMargins> readFrameExtents(xcb_window_t window) const;
    std::optional<QMargins> frameExtents(xcb_window_t window) const;
    void keepOffTaskbar(xcb_window_t panel) const;
    void restack(const Dock &dock);

    xcb_connection_t *connection_;
    xcb_window_t root_;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t netSupported_ = XCB_ATOM_NONE;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar_ = XCB_ATOM_NONE;
    xcb_atom_t skipPager_ = XCB_ATOM_NONE;
    mutable QHash<xcb_window_t, std::optional<QMargins>> extentsCache_;
    mutable X11FrameTracker frames_;
    QList<Placement> placements_;
    QList<Dock> docks_;
};
