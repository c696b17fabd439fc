#pragma once

#include "window_system/window_system.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

// A window manager's doings played offscreen: frames moved by the window
// manager, and told at once as a frame's ConfigureNotify would tell them,
// windows rolled up, monitors that come, go and change size, and (like
// mutter) a frameless window kept wholly on the screen.
class FakeWindowSystem : public WindowSystem
{
public:
    explicit FakeWindowSystem(QList<QRect> screens);

    void moveFrame(QWidget &window, const QPoint &framePosition) override;
    void dockPanel(QWidget &panel, const QWidget &window) override;
    void followFrame(QWidget &window, std::function<void()> moved) override;
    bool isShaded(const QWidget &window) const override;
    QList<QRect> screens() const override;
    void onScreensChanged(QObject &context, std::function<void()> changed) override;

    // What the window manager does, as the user or the desktop asks it.
    void moveByWindowManager(QWidget &window, const QPoint &framePosition);
    void setShaded(const QWidget &window, bool shaded);
    void setScreens(QList<QRect> screens);
    void keepPanelsOnScreen(bool kept) { panelsKeptOnScreen_ = kept; }

private:
    struct Follower {
        QPointer<QWidget> window;
        std::function<void()> moved;
    };
    struct Watcher {
        QPointer<QObject> context;
        std::function<void()> changed;
    };

    QPoint keptOnScreen(const QWidget &window, const QPoint &framePosition) const;

    QList<QRect> screens_;
    QList<QPointer<QWidget>> panels_;
    QList<Follower> followers_;
    QList<Watcher> watchers_;
    QHash<const QWidget *, bool> shaded_;
    bool panelsKeptOnScreen_ = false;
};
