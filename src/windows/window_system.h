#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <Qt>

#include <functional>

class QWidget;

// What top-level windows need from the window system beyond Qt's portable
// calls: where a window's frame really stands, how large the frame is before
// the window is first shown, and how a docked panel is kept exactly where the
// program puts it. This plain version trusts Qt, which is right on Windows and
// offscreen; X11 window managers need more.
class WindowSystem
{
public:
    static WindowSystem &instance();

    virtual ~WindowSystem() = default;

    // The frame's outer rectangle, title bar included.
    QRect frameGeometry(const QWidget &window) const;

    virtual QMargins frameMargins(const QWidget &window) const;
    virtual QPoint framePosition(const QWidget &window) const;
    virtual void moveFrame(QWidget &window, const QPoint &framePosition);

    // Asks for the frame the window will get, so that it can be placed by its
    // outer size before it is first shown.
    virtual void learnFrameBeforeShowing(QWidget &window);
    // Calls changed when the window's frame changes after it was first shown.
    virtual void watchFrame(QWidget &window, std::function<void()> changed);

    // Flags for a frameless panel that nothing but the program may place.
    virtual Qt::WindowFlags panelFlags() const;
    // Keeps the panel off taskbars and pagers, on every showing, and stacked
    // directly above the window it is docked to.
    virtual void dockPanel(QWidget &panel, const QWidget &window);
};
