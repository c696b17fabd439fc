#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <xcb/xcb.h>

#include "x11_ewmh.h"

// The panels docked to other windows. Window managers drop client-set states
// when a window is unmapped, let a frameless window be resized, and some
// (openbox, for the iconic request a taskbar sends) minimise a window without
// its transient windows: each panel is told again before every map, and
// follows its window into and out of the minimised state.
class X11PanelDock
{
public:
    X11PanelDock(xcb_connection_t *connection, xcb_window_t root, const X11Ewmh &ewmh);

    void dock(QWidget &panel, const QWidget &window);
    void setRefit(QWidget &panel, std::function<void()> refit);
    bool isPanel(const QWidget &widget) const;

    void prepareMap(const QWidget &panel) const;
    // The frame round window changed, or the window manager let go of it.
    void refitPanelsOf(xcb_window_t window);
    void followMinimised(xcb_window_t window);
    xcb_atom_t wmStateAtom() const { return wmState_; }

private:
    struct Docked {
        QPointer<QWidget> panel;
        QPointer<const QWidget> window;
        std::function<void()> refit;
    };

    Docked &entry(QWidget &panel);
    QList<Docked> dockedTo(xcb_window_t window);
    bool isIconic(xcb_window_t window) const;
    void requestIconic(xcb_window_t panel) const;

    xcb_connection_t *connection_;
    xcb_window_t root_;
    const X11Ewmh &ewmh_;
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    xcb_atom_t changeState_ = XCB_ATOM_NONE;
    xcb_atom_t motifHints_ = XCB_ATOM_NONE;
    QList<Docked> docked_;
};
