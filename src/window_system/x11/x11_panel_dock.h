#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <xcb/xcb.h>

#include "x11_ewmh.h"

// The panels docked to other windows. Window managers drop client-set states
// when a window is unmapped and let a frameless window be resized: each panel
// is told again before every map, and refitted when its window's frame changes.
class X11PanelDock
{
public:
    X11PanelDock(xcb_connection_t *connection, const X11Ewmh &ewmh);

    void dock(QWidget &panel, const QWidget &window);
    void setRefit(QWidget &panel, std::function<void()> refit);
    bool isPanel(const QWidget &widget) const;
    // The window the panel is docked to; null for any other widget.
    const QWidget *windowOf(const QWidget &panel) const;

    void prepareMap(QWidget &panel);
    // The frame round window changed, or the window manager let go of it.
    void refitPanelsOf(xcb_window_t window);
    // The window went to another workspace, or onto all of them.
    void followDesktop(xcb_window_t window);

private:
    struct Docked {
        QPointer<QWidget> panel;
        QPointer<const QWidget> window;
        std::function<void()> refit;
    };

    Docked &entry(QWidget &panel);
    QList<Docked> dockedTo(xcb_window_t window);

    xcb_connection_t *connection_;
    const X11Ewmh &ewmh_;
    xcb_atom_t motifHints_ = XCB_ATOM_NONE;
    QList<Docked> docked_;
};
