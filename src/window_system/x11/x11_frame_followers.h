#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include <xcb/xcb.h>

// The windows told as soon as their frames move, between the program's own
// looks at them. A drag's moves come faster than the program handles them:
// each window is told once for the moves that came together.
class X11FrameFollowers : public QObject
{
public:
    void follow(QWidget &window, std::function<void()> moved);
    bool isEmpty() const { return followers_.isEmpty(); }
    // Called as the server's events are read; the windows are told later.
    void framesMoved(const QList<xcb_window_t> &clients);

private:
    struct Follower {
        QPointer<QWidget> window;
        std::function<void()> moved;
    };

    void tell();

    QList<Follower> followers_;
    QList<xcb_window_t> moved_;
};
