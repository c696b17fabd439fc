#pragma once

#include <QPoint>
#include <QRect>

class QWidget;
class WindowSystem;

// Keeps the query window and its docked panel usable as the desktop changes
// under them, looked at with every tick: a window left off the monitors that
// remain is moved onto one, a panel the window manager pulls over the window
// makes the window move aside or, with no room for both, goes until there is,
// and a rolled-up window takes the panel off the screen until it is let down
// again.
class DockKeeper
{
public:
    DockKeeper(QWidget &window, WindowSystem &windowSystem);

    // The monitors changed: for a while the window manager's own answer to it
    // is awaited and corrected.
    void screensChanged();
    void keep(QWidget &panel);
    // Shown as the user left it, though off the screen while the window is rolled up.
    bool panelWanted(const QWidget &panel) const;
    void panelToggled() { hiddenWhileShaded_ = hiddenForLackOfRoom_ = false; }

private:
    void followShading(QWidget &panel);
    void moveOntoAScreen(const QWidget &panel);
    void makeRoomFor(QWidget &panel);
    void showOnceThereIsRoom(QWidget &panel);

    QWidget &window_;
    WindowSystem &windowSystem_;
    int ticksAfterScreensChanged_ = 0;
    int movesOntoAScreen_ = 0;
    bool hiddenWhileShaded_ = false;
    bool hiddenForLackOfRoom_ = false;
    QPoint lastDockedPlace_;
};
