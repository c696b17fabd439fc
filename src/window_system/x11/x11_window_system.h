#pragma once

#include "window_system/window_system.h"
#include "x11_ewmh.h"
#include "x11_frame_followers.h"
#include "x11_frame_tracker.h"
#include "x11_panel_dock.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <thread>

#include <xcb/xcb.h>

// Window managers on X11 tell a frame late, report a dragged window's place
// late or not at all (openbox, until the drag ends), pull windows back onto
// the screen and forget states on unmap. This asks the X server instead of
// Qt's cache, and takes the panel out of the window manager's hands.
class X11WindowSystem : public QObject, public QAbstractNativeEventFilter, public WindowSystem
{
    Q_OBJECT

public:
    // Null unless the program runs on Qt's xcb platform.
    static std::unique_ptr<WindowSystem> createIfOnXcb();

    X11WindowSystem(xcb_connection_t *connection, xcb_window_t root);
    ~X11WindowSystem() override;

    QRect frameGeometry(const QWidget &window) const override;
    QMargins frameMargins(const QWidget &window) const override;
    void moveFrame(QWidget &window, const QPoint &framePosition) override;
    void askForFrame(QWidget &window) override;
    void placeByFrame(QWidget &window, std::function<void()> place) override;
    void dockPanel(QWidget &panel, const QWidget &window) override;
    void refitOnFrameChange(QWidget &panel, std::function<void()> refit) override;
    void followFrame(QWidget &window, std::function<void()> moved) override;
    bool isShaded(const QWidget &window) const override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placement {
        QPointer<QWidget> window;
        std::function<void()> place;
        QMargins placedBy;
        bool mapped = false;
    };

    void waitForAskedFrame(xcb_window_t window);
    void placeAgainIfFrameChanged(xcb_window_t window, bool lastLook);
    void frameExtentsChanged(xcb_window_t window);
    void windowMapped(xcb_window_t window);
    Placement *placementOf(xcb_window_t window);
    void dropPlacement(xcb_window_t window);
    std::optional<QMargins> frameExtents(xcb_window_t window) const;
    std::optional<QRect> nativeFrameDockedTo(const QWidget &panel, const QPoint &framePosition) const;

    xcb_connection_t *connection_;
    X11Ewmh ewmh_;
    mutable QHash<xcb_window_t, std::optional<QMargins>> extentsCache_;
    mutable QHash<xcb_window_t, bool> shadedCache_;
    mutable X11FrameTracker frames_;
    X11PanelDock panels_;
    QList<Placement> placements_;
    QList<xcb_window_t> framesAskedFor_;
    X11FrameFollowers followers_;
    QPointer<QWidget> unframedFirstMap_;
    std::jthread firstMapRelease_;
};
