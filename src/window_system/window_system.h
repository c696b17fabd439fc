#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

#include <functional>

class QObject;
class QWidget;

// What top-level windows need from the window system beyond Qt's portable
// calls: where a window's frame really stands, the frame a window will get
// before it is first shown, and a docked panel kept where the program puts it.
// This plain version trusts Qt, which is right offscreen; main() connects to
// the platform's own (window_system::connectToPlatform) and hands it in.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // The frame's outer rectangle, title bar included.
    virtual QRect frameGeometry(const QWidget &window) const;
    virtual QMargins frameMargins(const QWidget &window) const;
    virtual void moveFrame(QWidget &window, const QPoint &framePosition);

    // Asks, as soon as the native window exists, for the frame it will get,
    // so that the answer comes while the caller builds the rest of it.
    virtual void askForFrame(QWidget &window);
    // Calls place, which places the window by its outer size, before the
    // window is first shown, and once more if its real frame turns out other
    // than the one it was placed by.
    virtual void placeByFrame(QWidget &window, std::function<void()> place);

    // Makes the panel one with the window it is docked to: minimised, on a
    // workspace and stacked with it, and off taskbars and pagers.
    virtual void dockPanel(QWidget &panel, const QWidget &window);
    // Calls refit whenever the frame round the window the panel is docked to
    // changes after the window was placed: a window manager replaced or gone.
    virtual void refitOnFrameChange(QWidget &panel, std::function<void()> refit);
    // Calls moved as soon as the window system tells that the window's frame
    // moved, which may be well before the next look at it.
    virtual void followFrame(QWidget &window, std::function<void()> moved);

    // Rolled up to its title bar by the window manager.
    virtual bool isShaded(const QWidget &window) const;

    // The monitors' rectangles, the primary one first.
    virtual QList<QRect> screens() const;
    // Calls changed, for as long as context lives, whenever a monitor comes,
    // goes or changes its size or place.
    virtual void onScreensChanged(QObject &context, std::function<void()> changed);
};
